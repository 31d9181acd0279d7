/*
 * Maps a distribution number to its quarter's label and first and last days. The days are shown as
 * French dates, or as empty text when the number has no day.
 */
#include "statements/RepartCalculator.h"

#include "core/DistributionNumbers.h"
#include "core/FrenchFormat.h"

namespace repartcalculator {

namespace {

// An invalid date, as for numbers 150 to 500, gives empty text.
QString dayText(const QDate& day)
{
    return day.isValid() ? frenchformat::date(day) : QString();
}

} // namespace

QString Quarter::firstDayText() const
{
    return dayText(firstDay);
}

QString Quarter::lastDayText() const
{
    return dayText(lastDay);
}

Quarter quarterOf(int number)
{
    return {distribution::quarterLabel(number), distribution::quarterFirstDay(number),
            distribution::quarterLastDay(number)};
}

} // namespace repartcalculator
