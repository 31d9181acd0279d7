#include "core/Money.h"

#include "core/FixedWidth.h"

#include <cmath>

namespace money {

double roundTiesToEven(double value)
{
    const double floorValue = std::floor(value);
    const double fraction = value - floorValue;
    if (fraction > 0.5)
        return floorValue + 1.0;
    if (fraction < 0.5)
        return floorValue;
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

double roundCents(double amount)
{
    return roundTiesToEven(amount * 100.0) / 100.0;
}

double roundCentsHalfUp(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

double francsToEuros(double francs)
{
    return roundTiesToEven((francs / kFrancsPerEuro + 0.005) * 100.0) / 100.0;
}

} // namespace money

QString zeroPad(qint64 value, int width)
{
    return fixedwidth::zeroPadNeverCut(QString::number(value), width);
}
