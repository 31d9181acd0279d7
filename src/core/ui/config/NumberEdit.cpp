#include "core/ui/config/NumberEdit.h"

#include "core/FrenchFormat.h"
#include "core/settings/FieldText.h"

#include <QValidator>

using namespace Qt::StringLiterals;

namespace {

// Lets through only what can be part of a number; whether the number is
// taken is the field's decision.
class NumberCharacters final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input) {
            if (!(c.isDigit() || c.isSpace() || c == u',' || c == u'.' || c == u'-' || c == u'€' || c == u'%'))
                return Invalid;
        }
        return Acceptable;
    }
};

} // namespace

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberCharacters(this));
    connect(this, &QLineEdit::returnPressed, this, &NumberEdit::finishEditing);
}

void NumberEdit::setDisplayPattern(const QString& pattern)
{
    m_pattern = pattern;
    showValue();
}

void NumberEdit::setAcceptance(std::function<bool(double)> accepts)
{
    m_accepts = std::move(accepts);
}

void NumberEdit::setValue(const QVariant& value)
{
    m_value = value.isNull() ? QVariant() : QVariant(value.toDouble());
    showValue();
}

bool NumberEdit::takes(const QString& text, QVariant* value) const
{
    const ParsedField parsed = fieldtext::parseNumber(text);
    if (!parsed.ok)
        return false;
    if (!parsed.value.isNull() && m_accepts && !m_accepts(parsed.value.toDouble()))
        return false;
    *value = parsed.value;
    return true;
}

void NumberEdit::finishEditing()
{
    QVariant taken;
    if (!takes(text(), &taken)) {
        const QString refused = text();
        showValue();
        Q_EMIT valueRefused(refused);
        return;
    }
    const bool changed = !fieldtext::sameValue(taken, m_value);
    m_value = taken;
    showValue();
    if (changed)
        Q_EMIT valueEdited(m_value);
}

void NumberEdit::showValue()
{
    if (m_value.isNull()) {
        setText(QString());
        return;
    }
    const double v = m_value.toDouble();
    if (hasFocus() || m_pattern.isEmpty())
        setText(fieldtext::editNumber(v));
    else
        setText(frenchformat::number(v, m_pattern));
}

void NumberEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    showValue();
    selectAll();
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    finishEditing();
    QLineEdit::focusOutEvent(event);
    showValue();
}
