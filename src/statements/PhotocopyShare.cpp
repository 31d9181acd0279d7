#include "statements/PhotocopyShare.h"

#include "core/Database.h"
#include "core/Money.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

PhotocopyShare PhotocopyShare::compute(Database& db, const PhotocopyPeriod& period)
{
    PhotocopyShare share;
    if (!period.from.isValid() || !period.to.isValid())
        return share;
    // Every sum is taken here, exactly: SUM adds in an order of its own, which
    // differs between the embedded engine and the server.
    // The period's last day counts whole: the next period starts the day after.
    const QDate lastDayIncluded = period.to.addDays(1);
    const QString sold = u"FROM Mvts m JOIN Produits pr ON pr.id = m.IdProduit "
                         "WHERE m.TypeMvt = 1 AND m.datemvt >= ? AND m.datemvt < ?"_s;
    QHash<QString, money::ExactSum> salesOfWork;
    {
        QSqlQuery q = db.select(u"SELECT pr.cocv, m.MontantTot "_s + sold, {period.from, lastDayIncluded});
        while (q.next())
            salesOfWork[q.value(0).toString()].add(q.value(1).toDouble());
    }
    struct ShareOfSales {
        double sales;
        QString codecle;
        double sheetMusicShare;
    };
    QList<ShareOfSales> rows;
    QHash<QString, money::ExactSum> sharesOfWork;
    {
        QSqlQuery q = db.select(
            u"SELECT a.Cocv, a.CodeCle, COALESCE(a.QPPartitions, 0) FROM OAd a "
            "WHERE a.Cocv IN (SELECT pr.cocv "_s
                + sold
                + u") AND a.CodeCle IN (SELECT h.CodeCle FROM AD h WHERE COALESCE(h.GereParLirado, FALSE) = FALSE)"_s,
            {period.from, lastDayIncluded});
        while (q.next()) {
            const QString cocv = q.value(0).toString();
            const double sheetMusicShare = q.value(2).toDouble();
            rows.append({salesOfWork.value(cocv).value(), q.value(1).toString(), sheetMusicShare});
            sharesOfWork[cocv].add(sheetMusicShare);
        }
    }

    // Σ over works of (sales of the work) × (Σ of its shares) / 100.
    money::ExactSum total;
    for (auto work = sharesOfWork.cbegin(); work != sharesOfWork.cend(); ++work)
        total.add(salesOfWork.value(work.key()).value() * work->value() / 100);
    share.total = total.value();

    share.rate = share.total == 0 ? 0 : period.seamToShare / share.total;
    QHash<QString, money::ExactSum> amounts;
    for (const ShareOfSales& row : std::as_const(rows))
        amounts[row.codecle].add(row.sales * row.sheetMusicShare / 100 * share.rate);
    for (auto amount = amounts.cbegin(); amount != amounts.cend(); ++amount)
        share.amounts.insert(amount.key(), amount->value());
    return share;
}
