#pragma once

#include "core/spreadsheet/SheetCell.h"

#include <QDate>
#include <optional>

// How the sales imports read the cells of a partner's workbook.
namespace salescells {

// A reference or a depot code as typed: an integral number without
// decimals ("12345", never "12345.0"), a date as jj/mm/aaaa.
QString text(const SheetCell& cell);

// The number a cell holds, a number typed as text included: spaces and
// non-breaking spaces between thousands are dropped, "," or "." is the
// decimal separator ("1 234,50" -> 1234.5).
std::optional<double> number(const SheetCell& cell);

// A date column: a date cell, a serial day number (1904 system when the
// workbook says so) or a "jj/mm/aaaa" text.
struct DateCell {
    enum class State { Empty, Valid, Invalid };
    State state = State::Empty;
    QDate date;
};
// Empty for no value and for the serial numbers below 100 that a blank date
// reads as; Invalid for any other text that is no date.
DateCell date(const SheetCell& cell, bool dates1904);

// What is left of a reference once its leading characters that are not
// digits are dropped ("LIV-0042" -> "0042").
QString fromFirstDigit(const QString& reference);

} // namespace salescells
