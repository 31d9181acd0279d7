#pragma once

#include <QString>

// Amounts are doubles in euros. Every rounding of the program goes through
// these helpers so that the same amount always rounds the same way.
namespace money {

// Round to the cent, ties to even (x * 100 to the nearest integer).
double roundCents(double amount);
// Round to the cent, ties away from zero, where a rule asks for "half up".
double roundCentsHalfUp(double amount);
// Round a value to the nearest integer, ties to even.
double roundTiesToEven(double value);

// French francs to euros: Round((x / 6.55957 + 0.005) * 100) / 100.
double francsToEuros(double francs);
inline constexpr double kFrancsPerEuro = 6.55957;

} // namespace money

// An integer in decimal, completed with "0" on the left to the given width.
QString zeroPad(qint64 value, int width);
