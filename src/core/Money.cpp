#include "core/Money.h"

#include "core/FixedWidth.h"

#include <algorithm>
#include <cmath>

namespace money {

namespace {

enum class Tie { ToEven, AwayFromZero, Upward };

// The rounding of `value + residual` to an integer, where residual is what a
// product lost in being rounded to `value` (0 when value is exact), and
// `spacing` the distance between neighbouring doubles of the amount, in the
// same units: a value within max(kTieTolerance, spacing / 2) of a half is a
// tie. The residual keeps a product from hiding a tie of a large amount, or
// making one, in its own last bit.
double roundToInteger(double value, double residual, double spacing, Tie tie)
{
    if (!std::isfinite(value))
        return value;
    const double below = std::floor(value);
    // value - below is exact, and so is the rest wherever it is near 0.
    const double fromHalf = (value - below - 0.5) + residual;
    // Doubles half a unit apart or more have no half between them to find.
    const double tolerance = spacing < 0.5 ? std::max(kTieTolerance, spacing / 2) : kTieTolerance;
    if (std::fabs(fromHalf) >= tolerance)
        return fromHalf < 0 ? below : below + 1;
    // A half: below + 0.5 is the value on paper.
    switch (tie) {
    case Tie::ToEven:
        return std::fmod(below, 2.0) == 0.0 ? below : below + 1;
    case Tie::AwayFromZero:
        return below < 0 ? below : below + 1;
    case Tie::Upward:
        break;
    }
    return below + 1;
}

// The distance from |x| to the next double away from zero.
double spacingAt(double x)
{
    const double magnitude = std::fabs(x);
    return std::nextafter(magnitude, INFINITY) - magnitude;
}

// Amount to the cent: x * 100 computed with what the product loses, so that
// the decision stands on the amount itself.
double roundAmountToCents(double amount, Tie tie)
{
    const double scaled = amount * 100.0;
    // Most amounts lie far from a half cent: there neither what the product
    // lost (at most 1/16 of a cent below 10^15 cents) nor the tolerance
    // (below 1/4) can change the side of the half they are on, and the
    // exact product is not needed. Conversions round millions of them.
    if (std::fabs(scaled) < 1e15) {
        const double below = std::floor(scaled);
        const double fromHalf = scaled - below - 0.5;
        if (std::fabs(fromHalf) > 0.25)
            return (fromHalf < 0 ? below : below + 1) / 100.0;
    }
    const double residual = std::fma(amount, 100.0, -scaled);
    return roundToInteger(scaled, residual, spacingAt(amount) * 100.0, tie) / 100.0;
}

} // namespace

double roundTiesToEven(double value)
{
    return roundToInteger(value, 0.0, spacingAt(value), Tie::ToEven);
}

double roundCents(double amount)
{
    return roundAmountToCents(amount, Tie::ToEven);
}

double roundCentsHalfUp(double amount)
{
    return roundAmountToCents(amount, Tie::AwayFromZero);
}

double roundCentsHalfUpward(double amount)
{
    return roundAmountToCents(amount, Tie::Upward);
}

double francsToEuros(double francs)
{
    return roundCents(francs / kFrancsPerEuro + 0.005);
}

void ExactSum::add(double amount)
{
    if (!std::isfinite(amount) || (!m_partials.empty() && !std::isfinite(m_partials.back()))) {
        // Infinities and NaN are not amounts: they spoil the sum as they would a double.
        const double spoilt = (m_partials.empty() ? 0.0 : m_partials.back()) + amount;
        m_partials.assign(1, spoilt);
        return;
    }
    // Each partial takes the rounding error of adding x to it; x goes on
    // with the rounded sum (Shewchuk, "Adaptive precision floating-point
    // arithmetic", 1997).
    double x = amount;
    std::size_t kept = 0;
    for (double y : m_partials) {
        if (std::fabs(x) < std::fabs(y))
            std::swap(x, y);
        const double hi = x + y;
        const double lo = y - (hi - x);
        if (lo != 0.0)
            m_partials[kept++] = lo;
        x = hi;
    }
    m_partials.resize(kept);
    m_partials.push_back(x);
}

double ExactSum::value() const
{
    // From the largest partial down, until the rest cannot change the result;
    // then the half-way case of the last rounding is settled by the sign of
    // what lies below (as math.fsum does).
    std::size_t n = m_partials.size();
    if (n == 0)
        return 0.0;
    double hi = m_partials[--n];
    if (!std::isfinite(hi))
        return hi;
    double lo = 0.0;
    while (n > 0) {
        const double x = hi;
        const double y = m_partials[--n];
        hi = x + y;
        const double yr = hi - x;
        lo = y - yr;
        if (lo != 0.0)
            break;
    }
    if (n > 0 && ((lo < 0 && m_partials[n - 1] < 0) || (lo > 0 && m_partials[n - 1] > 0))) {
        const double y = lo * 2;
        const double x = hi + y;
        const double yr = x - hi;
        if (y == yr)
            hi = x;
    }
    return hi;
}

} // namespace money

QString zeroPad(qint64 value, int width)
{
    return fixedwidth::zeroPadNeverCut(QString::number(value), width);
}
