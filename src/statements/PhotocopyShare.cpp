#include "statements/PhotocopyShare.h"

#include "core/Database.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

struct ShareOfSales {
    QString cocv;
    double sales;
    QString codecle;
    double sheetMusicShare;
};

} // namespace

PhotocopyShare PhotocopyShare::compute(Database& db, const PhotocopyPeriod& period)
{
    PhotocopyShare share;
    if (!period.from.isValid() || !period.to.isValid())
        return share;
    QSqlQuery q = db.select(
        u"SELECT s.cocv, s.sales, a.CodeCle, COALESCE(a.QPPartitions, 0) FROM ("
        "SELECT pr.cocv AS cocv, SUM(m.MontantTot) AS sales FROM Mvts m JOIN Produits pr ON pr.id = m.IdProduit "
        "WHERE m.TypeMvt = 1 AND m.datemvt >= ? AND m.datemvt < ? GROUP BY pr.cocv) s "
        "JOIN OAd a ON a.Cocv = s.cocv "
        "WHERE a.CodeCle IN (SELECT h.CodeCle FROM AD h WHERE COALESCE(h.GereParLirado, FALSE) = FALSE)"_s,
        {period.from, period.to.addDays(1)}); // the last day counts whole
    QList<ShareOfSales> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toString(), q.value(3).toDouble()});

    // Σ over works of (sales of the work) × (Σ of its shares) / 100.
    QHash<QString, double> sharesOfWork;
    QHash<QString, double> salesOfWork;
    QStringList works;
    for (const ShareOfSales& row : std::as_const(rows)) {
        if (!salesOfWork.contains(row.cocv)) {
            works.append(row.cocv);
            salesOfWork.insert(row.cocv, row.sales);
        }
        sharesOfWork[row.cocv] += row.sheetMusicShare;
    }
    for (const QString& cocv : std::as_const(works))
        share.total += salesOfWork.value(cocv) * sharesOfWork.value(cocv) / 100;

    share.rate = share.total == 0 ? 0 : period.seamToShare / share.total;
    for (const ShareOfSales& row : std::as_const(rows))
        share.amounts[row.codecle] += row.sales * row.sheetMusicShare / 100 * share.rate;
    return share;
}
