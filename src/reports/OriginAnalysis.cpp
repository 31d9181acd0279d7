/*
 * Sums, per work and pair of distributions, what the general-rights and phono lines brought in
 * France and abroad, and lays the result out as a table grouped by work. sql builds a UNION ALL of
 * both sources, flags each line as French through rubriques, and totals per work and distribution.
 * compute folds consecutive distributions n and n + 1 (n even) into one Row, settles each work's
 * title and sorts. report turns the rows into amount and percentage columns, and printed passes
 * that table to the grouped-heading printer.
 */
#include "reports/OriginAnalysis.h"

#include "core/Database.h"
#include "core/NameOrder.h"
#include "reports/GroupedListing.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace originanalysis {

namespace {

// One source's lines, each marked French when its heading is flagged so; a
// heading code standing twice cannot count a line twice.
QString part(const QString& table, const QString& amount, const QString& headingColumn, const QString& worksFilter)
{
    // The EXISTS keeps each line once even when several rubriques rows carry its code.
    // Placeholders appear in this order: the two range bounds, then the group when worksFilter is
    // set.
    return u"SELECT l.cocv, l.numrepart, l.titreoeuvre AS titre, "_s + amount
           + u" AS montant, CASE WHEN EXISTS (SELECT 1 FROM rubriques r WHERE "_s + headingColumn
           + u" = l.rubrique AND COALESCE(r.isfr, FALSE)) THEN 1 ELSE 0 END AS fr FROM "_s + table
           + u" l WHERE l.numrepart BETWEEN ? AND ?"_s + worksFilter;
}

// A total within 1e-9 of zero yields 0 instead of a division. Example: france 30 and etranger 70
// give 30.
double percent(double part, double total)
{
    // Adding 0 turns a negative zero (nothing out of a negative total) into
    // a plain one.
    return std::abs(total) < 1e-9 ? 0 : 100 * part / total + 0.0;
}

} // namespace

QString Row::periode() const
{
    // 576 gives "576-577"; numbers are padded to three digits, so 8 gives "008-009".
    return u"%1-%2"_s.arg(firstOfPeriod, 3, 10, QChar(u'0')).arg(firstOfPeriod + 1, 3, 10, QChar(u'0'));
}

double Row::pctFrance() const
{
    return percent(france, total());
}

double Row::pctEtranger() const
{
    return percent(etranger, total());
}

QString sql(int first, int last, std::optional<int> group, QVariantList& params)
{
    // The same list is bound twice, once per branch of the UNION ALL. Example: first 576, last
    // 579, group 3 give 576, 579, 3, 576, 579, 3.
    const QString worksFilter =
        group ? u" AND EXISTS (SELECT 1 FROM oegroupes g WHERE g.idgr = ? AND g.cocv = l.cocv)"_s : QString();
    QVariantList partParams{first, last};
    if (group)
        partParams << *group;
    params << partParams << partParams;
    const QString lines =
        part(u"repartdg"_s, u"COALESCE(l.montantdep, 0) + COALESCE(l.montantdrm, 0)"_s, u"r.scode"_s, worksFilter)
        + u" UNION ALL "_s + part(u"repartphono"_s, u"COALESCE(l.montant, 0)"_s, u"r.smallscode"_s, worksFilter);
    // MIN picks one imported title per work and distribution. The LEFT JOIN keeps works absent
    // from oeu, and their long title reads as empty. compute depends on the ORDER BY.
    return u"SELECT x.cocv, x.numrepart, x.titre, x.france, x.etranger, o.titrelong FROM ("
           u"SELECT u.cocv, u.numrepart, MIN(u.titre) AS titre, "
           u"SUM(CASE WHEN u.fr = 1 THEN u.montant ELSE 0 END) AS france, "
           u"SUM(CASE WHEN u.fr = 1 THEN 0 ELSE u.montant END) AS etranger FROM ("_s
           + lines + u") u GROUP BY u.cocv, u.numrepart) x LEFT JOIN oeu o ON o.cocv = x.cocv "
                     u"ORDER BY x.cocv, x.numrepart"_s;
}

QList<Row> compute(Database& db, int first, int last, std::optional<int> group)
{
    QVariantList params;
    QSqlQuery q = db.select(sql(first, last, group, params), params);
    QList<Row> rows;
    QHash<QString, QString> titles; // the long title, else the first imported one in order
    while (q.next()) {
        const QString cocv = q.value(0).toString();
        const int number = q.value(1).toInt();
        // 577 gives 576, and 576 stays 576.
        const int pairStart = number - (number & 1); // an even number and the odd one after it
        const QString imported = q.value(2).toString();
        const QString longTitle = q.value(5).toString();
        // A long title always wins. Without one, the title kept is the smallest non-empty imported
        // one seen across all of the work's distributions.
        auto known = titles.find(cocv);
        if (!longTitle.isEmpty())
            titles.insert(cocv, longTitle);
        else if (known == titles.end())
            titles.insert(cocv, imported);
        else if (!imported.isEmpty() && (known->isEmpty() || imported < *known))
            *known = imported;
        // The query gives the lines in work and distribution order: a pair's
        // two distributions follow each other.
        if (rows.isEmpty() || rows.last().cocv != cocv || rows.last().firstOfPeriod != pairStart)
            rows.append(Row{cocv, {}, pairStart, 0, 0});
        rows.last().france += q.value(3).toDouble();
        rows.last().etranger += q.value(4).toDouble();
    }
    // Titles are applied after the loop because a later distribution can still change a work's
    // imported title.
    for (Row& r : rows)
        r.titre = titles.value(r.cocv);
    // The order is title, then work code, then period; the stable sort leaves nothing to chance
    // among equal keys.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.titre != b.titre)
            return nameorder::less(a.titre, b.titre);
        if (a.cocv != b.cocv)
            return a.cocv < b.cocv;
        return a.firstOfPeriod < b.firstOfPeriod;
    });
    return rows;
}

QString scopeText(Database& db, int first, int last, std::optional<int> group)
{
    const QString works =
        group ? u"Groupe "_s + db.scalar(u"SELECT nom FROM groupes WHERE id = ?"_s, {*group}).toString()
              : u"Toutes les oeuvres"_s;
    return works + u" - Répart. "_s + QString::number(first) + u" à "_s + QString::number(last);
}

TableReport report(const QList<Row>& rows, const QString& scopeText)
{
    TableReport table;
    table.title = u"Analyse des oeuvres par période et par provenance"_s;
    table.subtitles << scopeText;
    table.footerText = TableReport::printedOn(QDate::currentDate());
    // Rows are grouped on the work label, and each group gets a "Total " line.
    table.groupColumn = 0;
    table.groupTotalPrefix = u"Total "_s;
    table.addColumn(QString(), 1);
    table.addColumn(u"Période"_s, 22);
    const QString euros = u"### ##0.00 €"_s;
    table.addAmountColumn(u"France"_s, 0, euros);
    table.addAmountColumn(u"Etranger"_s, 0, euros);
    table.addAmountColumn(u"Total"_s, 0, euros);
    table.addColumn(u"% France"_s, 20, Qt::AlignRight, u"##0.00 %"_s);
    table.addColumn(u"% Etranger"_s, 20, Qt::AlignRight, u"##0.00 %"_s);
    table.rows.reserve(rows.size());
    for (const Row& r : rows)
        table.addRow({QString(r.titre + u" ("_s + r.cocv + u')'), r.periode(), r.france, r.etranger, r.total(), r.pctFrance(),
                      r.pctEtranger()});
    return table;
}

Report printed(const QList<Row>& rows, const QString& scopeText)
{
    return printedUnderGroupHeadings(report(rows, scopeText), u"Total"_s);
}

} // namespace originanalysis
