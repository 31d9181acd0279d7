#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Numbers and dates as French readers expect them: decimal comma, a space
// between thousands, day/month/year.
namespace frenchformat {

// Formats a number with a display pattern of the kind the windows and reports
// use: "### ##0.00" (1 234,56), "##0.00 %" (12,50 %), "0.00", "# ##0.00 €",
// "0" and the two-sided ",0.00 €;-,0.00 €" (positive;negative). A space or a
// comma before the digits asks for thousands separators; the count of digits
// after the point is the number of decimals; any text after the digits
// (" %", " €") is kept. The value is rounded to the decimals shown, ties to
// even as every other rounding of the program.
QString number(double value, const QString& pattern);

// 1 234,56 (two decimals, thousands separated).
QString amount(double value);

QString date(const QDate& date);         // 31/12/2025
QString dateTime(const QDateTime& time); // 31/12/2025 14:05

// The thousands separator written between digit groups (a plain space, which
// prints alike in every font and in spreadsheets).
inline QChar thousandsSeparator() { return QLatin1Char(' '); }

} // namespace frenchformat
