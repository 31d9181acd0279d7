#include "catalogue/ShareRules.h"

#include "core/NameOrder.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace sharerules {

TotalState totalState(std::optional<double> sum)
{
    if (!sum)
        return TotalState::NoShares;
    const double s = *sum;
    if (s < 99.0 || s >= 101.0)
        return TotalState::Wrong;
    // A small margin keeps sums such as 33.33 + 33.33 + 33.34 complete
    // despite binary rounding.
    if (std::fabs(s - 100.0) >= 0.01 - 1e-9)
        return TotalState::Close;
    return TotalState::Complete;
}

bool invalidInReport(double sum)
{
    const double gap = 100.0 - sum;
    return gap >= 1.0 || gap <= -1.0;
}

QList<bool> managingShares(const QList<ShareHolder>& shares)
{
    QList<bool> managing;
    managing.reserve(shares.size());
    for (const ShareHolder& share : shares) {
        bool otherMarked = false;
        for (const ShareHolder& other : shares)
            if (other.codeCle != share.codeCle && other.estGestionnaire)
                otherMarked = true;
        managing << (share.estGestionnaire || (share.gereParLirado && !otherMarked));
    }
    return managing;
}

double phonoSacemPercent(double qp, double montant, double montantOeuvre)
{
    const double base = qp * montantOeuvre;
    if (base == 0.0 || montant <= 1.0)
        return 0.0;
    return 100.0 - 10000.0 * montant / base;
}

SqlSelect invalidSharesQuery(std::optional<std::pair<int, int>> distributionRange)
{
    SqlSelect select{u"SELECT o.cocv, o.titrelong, SUM(l.qpdep) AS dep, SUM(l.qpdrm) AS drm, SUM(l.qpphono) AS phono "
                     u"FROM oeu o, oad l WHERE o.cocv = l.cocv "_s,
                     {}};
    if (distributionRange) {
        select.sql += u"AND (o.cocv IN (SELECT DISTINCT cocv FROM repartdg WHERE numrepart >= ? AND numrepart <= ?) "
                      u"OR o.cocv IN (SELECT DISTINCT cocv FROM repartphono WHERE numrepart >= ? AND numrepart <= ?)) "_s;
        select.params << distributionRange->first << distributionRange->second << distributionRange->first
                      << distributionRange->second;
    }
    select.sql += u"GROUP BY o.cocv, o.titrelong ORDER BY "_s + nameorder::sqlOrder(u"o.titrelong"_s) + u", o.cocv"_s;
    return select;
}

} // namespace sharerules
