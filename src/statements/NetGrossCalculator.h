#pragma once

struct DeductionSettings;

// "Calculette Net -> Brut": the gross amount behind a net one and the net
// behind a gross one, with the deduction rates of the settings. Nothing is
// rounded.
namespace netgross {

// The VAT of 5.5 % less the 4.7 % paid to the treasury for the author.
inline constexpr double kVatKept = 0.008;

struct Result {
    double coefficient = 1; // 1 + 0.008 - the deduction rate
    double brut = 0;        // amount / coefficient
    double net = 0;         // amount x coefficient
};

// The share of the gross the social deductions take.
double deductionRate(const DeductionSettings& settings);
Result convert(double amount, const DeductionSettings& settings);

} // namespace netgross
