#pragma once

#include <QString>
#include <QVarLengthArray>
#include <QVariantList>

// The values of one run of a statement, kept without a QVariant each: a text
// is only looked at where it lies, never copied nor shared, so the texts must
// outlive the run (a temporary cannot be given). Statements run once per
// record of a large file bind this way; each value becomes what the QVariant
// of the same type would.
class SqlValues {
public:
    enum class Kind { Null, Text, TextOrEmpty, Bool, Int, LongLong, Double };
    struct Value {
        Kind kind = Kind::Null;
        const QString* text = nullptr;
        qint64 integer = 0;
        double real = 0;
    };

    // A null text is bound as NULL, as a null QString variant is.
    SqlValues& operator<<(const QString& text) { return add({Kind::Text, &text, 0, 0}); }
    SqlValues& operator<<(QString&&) = delete; // would be gone before the run
    SqlValues& operator<<(bool value) { return add({Kind::Bool, nullptr, value ? 1 : 0, 0}); }
    SqlValues& operator<<(int value) { return add({Kind::Int, nullptr, value, 0}); }
    SqlValues& operator<<(qint64 value) { return add({Kind::LongLong, nullptr, value, 0}); }
    SqlValues& operator<<(double value) { return add({Kind::Double, nullptr, 0, value}); }
    // A text bound as '' when it is null: a key column never holds NULL.
    SqlValues& orEmpty(const QString& text) { return add({Kind::TextOrEmpty, &text, 0, 0}); }
    SqlValues& orEmpty(QString&&) = delete;
    SqlValues& null() { return add({}); }

    qsizetype size() const { return values_.size(); }
    const Value& at(qsizetype i) const { return values_[i]; }
    // The same values as variants, for the server's driver and for lists of rows.
    QVariantList toVariants() const;

private:
    SqlValues& add(const Value& value)
    {
        values_.append(value);
        return *this;
    }

    QVarLengthArray<Value, 40> values_;
};
