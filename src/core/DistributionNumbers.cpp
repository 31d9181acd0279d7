#include "core/DistributionNumbers.h"

#include "core/Money.h"

using namespace Qt::StringLiterals;

namespace distribution {

namespace {

struct Quarter {
    int quarter;
    int year;
};

Quarter quarterOf(int number)
{
    const int offset = number - kFirstQuarterNumber;
    return {offset % 4 + 1, 1983 + offset / 4};
}

} // namespace

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

QString quarterLabel(int number)
{
    if (number < kBeforeProgramLimit)
        return u"Anté."_s;
    if (number < kFirstQuarterNumber)
        return {};
    const Quarter q = quarterOf(number);
    return zeroPad(q.quarter, 2) + u'/' + QString::number(q.year);
}

QDate quarterFirstDay(int number)
{
    if (number < kBeforeProgramLimit)
        return dayZero();
    if (number < kFirstQuarterNumber)
        return {};
    const Quarter q = quarterOf(number);
    return QDate(q.year, 3 * q.quarter - 2, 1);
}

QDate quarterLastDay(int number)
{
    if (number < kBeforeProgramLimit)
        return dayZero();
    if (number < kFirstQuarterNumber)
        return {};
    const Quarter q = quarterOf(number);
    const QDate firstOfLastMonth(q.year, 3 * q.quarter, 1);
    return QDate(q.year, 3 * q.quarter, firstOfLastMonth.daysInMonth());
}

} // namespace distribution
