#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// The kinds of value the settings edit, and how a typed text becomes one.
enum class FieldKind { Text, Integer, Real, Boolean, Date };

// The result of reading what a user typed: ok with an empty value when the
// text is blank, not ok when the text is not a value of the kind.
struct ParsedField {
    bool ok = false;
    QVariant value; // null when the text is blank
};

namespace fieldtext {

// Reads a number as French users type it: "1 234,56", "1234.56", "12,5 %",
// "15,00 €". Blank text gives an empty optional with ok set.
ParsedField parseNumber(const QString& text);
// Reads "31/12/2025", "1/2/2025" or "2025-12-31".
ParsedField parseDate(const QString& text);
// Reads a text of the kind; text values longer than maxLength (when > 0) are cut.
ParsedField parse(FieldKind kind, const QString& text, int maxLength = 0);

// A number as it is edited: every significant digit, a decimal comma, no
// thousands separator ("1234,5").
QString editNumber(double value);
// The text an editor starts from for a stored value.
QString editText(FieldKind kind, const QVariant& value);

// A stored value in the one type its kind uses (qlonglong, double, bool,
// QDate, QString), or a null QVariant.
QVariant normalize(FieldKind kind, const QVariant& value);
// Two values are the same when both are empty (null or blank text) or equal.
bool sameValue(const QVariant& a, const QVariant& b);

} // namespace fieldtext
