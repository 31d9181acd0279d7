#pragma once

#include <QLineEdit>
#include <QVariant>
#include <functional>

// A number of the settings form. Out of focus it shows its display format
// ("98,25 %", "15,00 €"); in focus the plain number. The typed value is
// taken when the field is left (or on Enter); a text that is no number the
// field accepts gives the field its value back, and valueRefused tells the
// form so that it can say why.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    // A frenchformat::number pattern; empty shows the plain number.
    void setDisplayPattern(const QString& pattern);
    // Which numbers the field takes (all when unset).
    void setAcceptance(std::function<bool(double)> accepts);

    // A double, or null for an empty field.
    QVariant value() const { return m_value; }
    void setValue(const QVariant& value);

Q_SIGNALS:
    void valueEdited(const QVariant& value);
    void valueRefused(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool takes(const QString& text, QVariant* value) const;
    void finishEditing();
    void showValue();

    QString m_pattern;
    std::function<bool(double)> m_accepts;
    QVariant m_value;
};
