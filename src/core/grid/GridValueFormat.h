#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// How a grid shows one raw value with its column's display format.
namespace gridformat {

// "dd/MM/yyyy", "dd/MM/yyyy hh:mm"...: a pattern of date letters, as opposed
// to a number pattern made of "#" and "0".
bool isDateFormat(const QString& displayFormat);

// A date held as a date, a date-time or an ISO text ("2025-01-31",
// "2025-01-31 10:00:00", as the embedded engine returns them); invalid otherwise.
QDateTime toDateTime(const QVariant& value);

// The text of a cell: numbers through the French number patterns, dates
// through the date letters, anything else as it is. Nulls show as nothing.
QString display(const QVariant& value, const QString& displayFormat);

// True for values a sum or an average can use.
bool isNumber(const QVariant& value);

} // namespace gridformat
