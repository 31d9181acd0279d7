#pragma once

#include <QString>

// Numbers written in French words, as contracts spell out their percentages:
// traditional spelling with hyphens ("vingt et un", "quatre-vingts",
// "deux cent un", "mille", "un million", "moins douze"). The value is
// rounded to hundredths; non-zero hundredths follow "virgule" as two digits
// read as a number, a leading zero said as "zéro" ("douze virgule zéro cinq").
namespace frenchwords {

QString number(double value);

} // namespace frenchwords
