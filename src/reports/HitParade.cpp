/*
 * Ranks works by the rights they generated under an analysis Selection. sql builds one aggregate
 * subquery per source the rights type reads, appending each filter's parameters to params in the
 * order of the subqueries. It then unions them, sums per work and takes the catalogue's title
 * where it has one. compute runs the query and numbers the rows; report lays them out for print,
 * spreadsheet for a file.
 */
#include "reports/HitParade.h"

#include "core/Database.h"
#include "core/NameOrder.h"

#include <QDate>

using namespace Qt::StringLiterals;
using namespace analysis;

namespace hitparade {

namespace {

// General lines have no quantity, work amount or rate; their zero columns give both parts the same
// shape for UNION ALL.
QString generalPart(const Selection& selection, QVariantList& params)
{
    const LineFilter filter = lineFilter(selection, Part::General);
    params << filter.params;
    return u"SELECT l.cocv, MIN(l.titreoeuvre) AS titre, SUM("_s + generalAmount(selection.type)
           + u") AS montant, 0 AS qte, 0 AS montantoeuvre, 0 AS taux, 0 AS n "
             u"FROM repartdg l WHERE "_s
           + filter.where + u" GROUP BY l.cocv"_s;
}

// The management rate of a line: 100 - 10000 * montant / (qp * montantoeuvre),
// 0 where the product is 0; summed here, averaged over the lines below.
QString phonoPart(const Selection& selection, QVariantList& params)
{
    const LineFilter filter = lineFilter(selection, Part::Phono);
    params << filter.params;
    // A refund line counts its quantity as negative. Rate example: montant 10, qp 50,
    // montantoeuvre 40 gives 100 - 10000 × 10 / 2000 = 50.
    return u"SELECT l.cocv, MIN(l.titreoeuvre) AS titre, SUM(COALESCE(l.montant, 0)) AS montant, "
           u"SUM(CASE WHEN COALESCE(l.remboursement, FALSE) THEN -COALESCE(l.qte, 0) ELSE COALESCE(l.qte, 0) END) "
           u"AS qte, SUM(COALESCE(l.montantoeuvre, 0)) AS montantoeuvre, "
           u"SUM(CASE WHEN COALESCE(l.qp, 0) * COALESCE(l.montantoeuvre, 0) = 0 THEN 0 "
           u"ELSE 100 - 10000 * COALESCE(l.montant, 0) / (l.qp * l.montantoeuvre) END) AS taux, COUNT(*) AS n "
           u"FROM repartphono l WHERE "_s
           + filter.where + u" GROUP BY l.cocv"_s;
}

QString orderBy(Sort sort)
{
    switch (sort) {
    case Sort::Title:
        // Titles in the order nameorder gives; the code settles equal titles.
        return nameorder::sqlOrder(u"h.titre"_s) + u", h.cocv"_s;
    case Sort::Code:
        return u"h.cocv"_s;
    case Sort::Amount:
        break;
    }
    // Amount is the default order: largest first, then by code.
    return u"h.montant DESC, h.cocv"_s;
}

} // namespace

QString sql(const Selection& selection, Sort sort, QVariantList& params)
{
    QStringList parts;
    // The general part is built first because its parameters must come before the phono ones, as
    // its SQL does.
    if (hasPart(selection.type, Part::General))
        parts << generalPart(selection, params);
    if (hasPart(selection.type, Part::Phono))
        parts << phonoPart(selection, params);
    // Each source is summed per work before the works are joined, and the
    // title is the catalogue's (long, else society's), else one imported:
    // a work whose lines carry several titles stays one work.
    return u"SELECT h.cocv, h.titre, h.montant, h.qte, h.montantoeuvre, h.tauxgestion FROM ("
           u"SELECT t.cocv, COALESCE(NULLIF(o.titrelong, ''), NULLIF(o.titresacem, ''), t.titre, '') AS titre, "
           u"t.montant, t.qte, t.montantoeuvre, CASE WHEN t.n > 0 THEN t.taux / t.n ELSE 0 END AS tauxgestion "
           u"FROM (SELECT u.cocv, MIN(u.titre) AS titre, SUM(u.montant) AS montant, CAST(SUM(u.qte) AS BIGINT) AS qte, "
           u"SUM(u.montantoeuvre) AS montantoeuvre, SUM(u.taux) AS taux, SUM(u.n) AS n FROM ("_s
           + parts.join(u" UNION ALL "_s)
           + u") u GROUP BY u.cocv) t LEFT JOIN oeu o ON o.cocv = t.cocv) h ORDER BY "_s + orderBy(sort);
}

// tauxgestion is the summed rate divided by n, the number of phono lines; with no phono line n is
// 0 and the rate is 0.
QList<Row> compute(Database& db, const Selection& selection, Sort sort)
{
    QVariantList params;
    QSqlQuery q = db.select(sql(selection, sort, params), params);
    // Only PHONO and item 7 keep the computed rate; every other type puts 0 in the row.
    const bool withRate = selection.type == RightsType::Phono || selection.type == RightsType::Heading;
    QList<Row> rows;
    while (q.next()) {
        Row r;
        // The rank follows the query's order, so it ranks by amount only under Sort::Amount;
        // sorted by title, rank 1 is the first title.
        r.rang = int(rows.size()) + 1;
        r.cocv = q.value(0).toString();
        r.titre = q.value(1).toString();
        r.montant = q.value(2).toDouble();
        r.qte = q.value(3).toLongLong();
        r.montantOeuvre = q.value(4).toDouble();
        r.tauxGestion = withRate ? q.value(5).toDouble() : 0;
        rows.append(r);
    }
    return rows;
}

TableReport report(const QList<Row>& rows, const QString& scopeText, const QString& typeText)
{
    TableReport table;
    table.title = u"HIT PARADE"_s;
    table.subtitles << scopeText << typeText;
    table.footerText = TableReport::printedOn(QDate::currentDate());
    table.grandTotalCaption = u"Total : "_s;
    table.addColumn(u"Rang"_s, 12, Qt::AlignRight, u"0"_s);
    table.addColumn(u"Titre"_s);
    table.addColumn(u"Cocv"_s, 24);
    table.addAmountColumn(u"Droits générés"_s, 32, u"### ### ##0.00 €"_s);
    // The quantity prints as a whole number, thousands grouped.
    table.addColumn(u"Quantités"_s, 20, Qt::AlignRight, u"# ##0"_s);
    table.rows.reserve(rows.size());
    for (const Row& r : rows)
        table.addRow({r.rang, r.titre, r.cocv, r.montant, r.qte});
    return table;
}

TableReport spreadsheet(const QList<Row>& rows, const QString& rangeText, const QString& headingLabel)
{
    TableReport table;
    table.title = u"HIT PARADE"_s;
    table.addColumn(u"Titre"_s, 80);
    table.addColumn(u"Cocv"_s, 22);
    table.addColumn(u"Montant"_s, 24);
    table.addColumn(u"Qte"_s, 14);
    // Periode repeats the same range text, such as "669-999", on every row, as Rubrique repeats
    // the heading label.
    table.addColumn(u"Periode"_s, 16);
    table.addColumn(u"MontantOeuvre"_s, 26);
    table.addColumn(u"TauxGestion"_s, 22);
    table.addColumn(u"Rubrique"_s, 40);
    table.rows.reserve(rows.size());
    for (const Row& r : rows)
        table.addRow({r.titre, r.cocv, r.montant, r.qte, rangeText, r.montantOeuvre, r.tauxGestion, headingLabel});
    return table;
}

} // namespace hitparade
