/*
 * Converts between gross and net with one coefficient, 1.008 less the deduction rate: at a rate of
 * 0.108, an amount of 100 gives a gross of 111.11 and a net of 90.
 */
#include "statements/NetGrossCalculator.h"

#include "core/DataModule.h"

namespace netgross {

double deductionRate(const DeductionSettings& s)
{
    return (s.DecCSGI * s.DecAssCsgI + s.DecCSGNI * s.DecAssCsgNI + s.DecRDS * s.DecAssRds) / 10000.0
        + s.DecAgessa / 100.0;
}

Result convert(double amount, const DeductionSettings& settings)
{
    Result r;
    r.coefficient = 1.0 + kVatKept - deductionRate(settings);
    r.brut = amount / r.coefficient;
    r.net = amount * r.coefficient;
    return r;
}

} // namespace netgross
