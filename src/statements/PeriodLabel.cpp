#include "statements/PeriodLabel.h"

#include "core/DistributionNumbers.h"

QString periodLabel(const QString& stored, bool realPeriod)
{
    if (!realPeriod)
        return stored;
    bool isNumber = false;
    const int number = stored.trimmed().toInt(&isNumber);
    // Sales lines carry the year of the sale, which is no distribution number
    // (2005 would read as a quarter of 2359), and the numbers 150 to 500 name
    // no quarter: both are shown as they stand.
    constexpr int kLastDistributionNumber = 999;
    if (!isNumber || number > kLastDistributionNumber)
        return stored;
    const QString label = distribution::quarterLabel(number);
    return label.isEmpty() ? stored : label;
}
