/*
 * Shares out a period's SEAM amount among rights holders. The period's sales are summed per work;
 * each holder's sales are his QPPartitions percentage of each work's sales; and the amount is
 * split in proportion to those holder sales. Every sum goes through money::ExactSum, so the result
 * does not depend on the database's summing order. Names come from a third query, and the lines
 * sort by name then code. report() prints the period, the amount to share and the total sales
 * above one line per holder.
 */
#include "reports/SeamListing.h"

#include "core/Database.h"
#include "core/Money.h"
#include "core/NameOrder.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace seamlisting {

Listing compute(Database& db, const accountperiods::Period& period)
{
    Listing listing;
    listing.period = period;
    // A period missing either bound yields an empty listing, and no query is run.
    if (!period.datemin.isValid() || !period.datemax.isValid())
        return listing;
    // The same sales as the statement's photocopy share: its last day counts
    // whole, the next period starting the day after.
    const QVariantList dates{period.datemin, period.datemax.addDays(1)};
    const QString sold = u"FROM mvts m JOIN produits pr ON pr.id = m.idproduit "
                         u"WHERE m.typemvt = 1 AND m.datemvt >= ? AND m.datemvt < ?"_s;
    // Sums taken exactly: SUM adds in an order of its own on each engine.
    QHash<QString, money::ExactSum> salesOfWork;
    {
        QSqlQuery q = db.select(u"SELECT pr.cocv, COALESCE(m.montanttot, 0) "_s + sold, dates);
        while (q.next())
            salesOfWork[q.value(0).toString()].add(q.value(1).toDouble());
    }
    QHash<QString, money::ExactSum> salesOfHolder;
    money::ExactSum total;
    {
        // The IN skips works with no sale in the period. The EXISTS drops holders flagged
        // gereparlirado without multiplying an oad line when a code appears twice in ad.
        QSqlQuery q = db.select(u"SELECT a.codecle, a.cocv, COALESCE(a.qppartitions, 0) FROM oad a "
                                u"WHERE a.cocv IN (SELECT pr.cocv "_s
                                    + sold
                                    + u") AND EXISTS (SELECT 1 FROM ad h WHERE h.codecle = a.codecle "
                                      u"AND COALESCE(h.gereparlirado, FALSE) = FALSE)"_s,
                                dates);
        while (q.next()) {
            // A work with 200.00 of sales and a share of 25 gives 200.00 × 25 / 100 = 50.00 to
            // that holder, added both to his total and to the overall one.
            const double weighted = salesOfWork.value(q.value(1).toString()).value() * q.value(2).toDouble() / 100.0;
            salesOfHolder[q.value(0).toString()].add(weighted);
            total.add(weighted);
        }
    }
    listing.totalVentes = total.value();
    // With SEAM 1000 and total sales 4000 the ratio is 0.25, so a holder with 50 of sales gets
    // 12.50. A zero total gives 0 rather than dividing by zero.
    const double prorata = listing.totalVentes != 0 ? period.seamARepartir / listing.totalVentes : 0.0;

    QHash<QString, QString> names;
    {
        // MIN gives one name per code when a code is written more than once.
        QSqlQuery q = db.select(u"SELECT codecle, MIN(COALESCE(nom, '')) FROM ad GROUP BY codecle"_s);
        while (q.next())
            names.insert(q.value(0).toString(), q.value(1).toString());
    }
    for (auto sum = salesOfHolder.cbegin(); sum != salesOfHolder.cend(); ++sum) {
        Line line;
        line.codecle = sum.key();
        line.nom = names.value(sum.key());
        line.ventes = sum->value();
        line.partSeam = line.ventes * prorata;
        listing.lines.append(line);
    }
    std::sort(listing.lines.begin(), listing.lines.end(), [](const Line& a, const Line& b) {
        return a.nom != b.nom ? nameorder::less(a.nom, b.nom) : a.codecle < b.codecle;
    });
    return listing;
}

TableReport report(const Listing& listing)
{
    TableReport table;
    table.title = u"Décompte SEAM par auteur"_s;
    // The period is the trimmed label; failing that, the year when it is nonzero; otherwise no
    // period subtitle is added.
    const QString period = !listing.period.libelle.trimmed().isEmpty() ? listing.period.libelle.trimmed()
                           : listing.period.annee != 0               ? QString::number(listing.period.annee)
                                                                     : QString();
    if (!period.isEmpty())
        table.subtitles << u"Période : "_s + period;
    table.subtitles << u"SEAM à répartir : "_s + reportformat::text(listing.seamARepartir(), u"# ##0.00 €"_s)
                    << u"Total ventes : "_s + reportformat::text(listing.totalVentes, u"# ##0.00 €"_s);
    table.footerText = TableReport::printedOn(QDate::currentDate());
    table.grandTotalCaption = u"Totaux"_s;
    table.addColumn(u"Code clé"_s, 26);
    table.addColumn(u"Auteur"_s);
    table.addAmountColumn(u"Ventes"_s, 30, u"# ##0.00"_s);
    table.addAmountColumn(u"Part SEAM"_s, 30, u"# ##0.00"_s);
    for (const Line& l : listing.lines)
        table.addRow({l.codecle, l.nom, l.ventes, l.partSeam});
    return table;
}

} // namespace seamlisting
