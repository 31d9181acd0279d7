#pragma once

#include <QString>
#include <vector>

// Amounts are doubles in euros. Every rounding of the program goes through
// these helpers so that the same amount always rounds the same way.
//
// A half cent is decided on the decimal value, not on its binary noise: an
// amount such as 22.71 × 50 % is 11.355 on paper, but as a double, or as a
// sum of lines added in one order or another, it is 11.354999… or
// 11.355000…1. A value that lies closer to a half than kTieTolerance (in
// units of the rounding step: a millionth of a cent) is taken as exactly the
// half and rounded by the rule of its helper; for a large amount, whose
// doubles are further apart than that, the double nearest to the half is
// taken as the half, and its neighbours are not. Everything else rounds to
// the nearest as before.
namespace money {

inline constexpr double kTieTolerance = 1e-6;

// Round to the cent, ties to even (x * 100 to the nearest integer).
double roundCents(double amount);
// Round to the cent, ties away from zero, where a rule asks for "half up".
double roundCentsHalfUp(double amount);
// Round to the cent, ties toward +∞: floor(x * 100 + 0.5) / 100, as the
// estimate of the statements rounds.
double roundCentsHalfUpward(double amount);
// Round a value to the nearest integer, ties to even.
double roundTiesToEven(double value);

// French francs to euros: Round((x / 6.55957 + 0.005) * 100) / 100.
double francsToEuros(double francs);
inline constexpr double kFrancsPerEuro = 6.55957;

// The sum of many amounts, whatever the order they are added in: kept exactly
// (as a few doubles that do not overlap, Shewchuk's algorithm, as Python's
// math.fsum) and given as the double nearest to the exact sum. Rows that the
// embedded engine and the server return in different orders thus give the
// same total, where a running double sum (or SQL's SUM) may differ in its
// last bit and so in its cent on a half cent.
class ExactSum {
public:
    void add(double amount);
    ExactSum& operator+=(double amount)
    {
        add(amount);
        return *this;
    }
    double value() const;

private:
    std::vector<double> m_partials; // increasing magnitude, non-overlapping
};

// The exact sum of a list of amounts, rounded once to a double.
template <typename Range>
double exactSum(const Range& amounts)
{
    ExactSum sum;
    for (double amount : amounts)
        sum.add(amount);
    return sum.value();
}

} // namespace money

// An integer in decimal, completed with "0" on the left to the given width.
QString zeroPad(qint64 value, int width);
