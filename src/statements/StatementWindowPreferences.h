#pragma once

#include "statements/StatementOptions.h"

// The fields of the statement window that the user keeps from one use to the
// next (section ImpDecomptes of the preferences). The batch program keeps the
// range and dates of its last calculation there too, so that a statement
// printed afterwards reads the same sales dates as the window would.
namespace statementwindowpreferences {

QString section();

CalculationRange range();
void setRange(const CalculationRange& range);

} // namespace statementwindowpreferences
