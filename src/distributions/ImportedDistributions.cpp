/*
 * Lists the imported distributions by grouping the lines of RepartPhono and RepartDG per signature
 * file and distribution number, pairing the files of both kinds that share a number. It also lays
 * that list out as a printed table report, followed by a rule and a total count of rows.
 */
#include "distributions/ImportedDistributions.h"

#include "core/Database.h"
#include "core/FrenchFormat.h"
#include "core/report/TableReport.h"

using namespace Qt::StringLiterals;

namespace importeddistributions {

QList<ImportedPair> list(Database& db)
{
    // A full outer join on the number, written as a left join and the phono
    // files left over, which every engine runs alike.
    QSqlQuery q = db.select(
        u"WITH p AS (SELECT signnomfic, numrepart, COUNT(*) AS n FROM repartphono GROUP BY signnomfic, numrepart), "
        u"d AS (SELECT signnomfic, numrepart, COUNT(*) AS n FROM repartdg GROUP BY signnomfic, numrepart) "
        u"SELECT d.numrepart AS numrepart, p.signnomfic AS phonofile, d.signnomfic AS dgfile, "
        u"p.n AS phonolines, d.n AS dglines "
        u"FROM d LEFT JOIN p ON p.numrepart = d.numrepart "
        u"UNION ALL "
        u"SELECT p.numrepart, p.signnomfic, NULL, p.n, NULL FROM p "
        u"WHERE NOT EXISTS (SELECT 1 FROM d WHERE d.numrepart = p.numrepart) "
        u"ORDER BY 1, 2, 3"_s);
    QList<ImportedPair> pairs;
    while (q.next()) {
        ImportedPair pair;
        // A NULL number, from lines stored without one, leaves the optional empty.
        if (!q.value(0).isNull())
            pair.number = q.value(0).toInt();
        // A NULL file name or count, from the side with no file, becomes an empty string or 0.
        pair.phonoFile = q.value(1).toString();
        pair.generalRightsFile = q.value(2).toString();
        pair.phonoLines = q.value(3).toLongLong();
        pair.generalRightsLines = q.value(4).toLongLong();
        pairs.append(pair);
    }
    return pairs;
}

Report report(const QList<ImportedPair>& pairs, const QDate& printed)
{
    TableReport table;
    table.title = u"LISTE DES REPARTITIONS IMPORTEES"_s;
    table.footerText = u"Imprimée le "_s + frenchformat::date(printed);
    table.addColumn(u"Répartition n°"_s, 40, Qt::AlignRight, u"0"_s);
    table.addColumn(u"Nb lignes droits phono"_s, 50, Qt::AlignRight, u"# ##0"_s);
    table.addColumn(u"Nb lignes droits généraux"_s, 50, Qt::AlignRight, u"# ##0"_s);
    for (const ImportedPair& pair : pairs)
        table.addRow({pair.number ? QVariant(*pair.number) : QVariant(), pair.phonoLines, pair.generalRightsLines});

    Report report = table.toReport();
    // The rule and the total label span this same width.
    const qreal width = 140;
    // An empty band comes first, as a gap between the table and the total.
    report.bands.summaries.append(ReportBand(2));
    ReportBand total(6);
    total.add(ReportElement::line({0, 0.3}, {width, 0.3}, 0.35).colored(QColor(90, 90, 90)));
    // The total counts rows of the listing, one per pair, and not the statement lines in them.
    total.add(ReportElement::label({1.2, 0.8, width, 5}, u"Total lignes: "_s + QString::number(pairs.size())).bold());
    report.bands.summaries.append(total);
    return report;
}

} // namespace importeddistributions
