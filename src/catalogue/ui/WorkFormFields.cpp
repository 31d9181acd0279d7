#include "catalogue/ui/WorkFormFields.h"

#include "catalogue/RecordValues.h"
#include "core/FrenchFormat.h"
#include "core/Prompter.h"
#include "core/settings/FieldText.h"
#include "core/ui/config/NumberEdit.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

DateField::DateField(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_calendar(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_calendar);
    m_edit->setPlaceholderText(u"jj/mm/aaaa"_s);
    m_edit->setMaxLength(10);
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(u"00/00/00000"_s) + 12);
    m_calendar->setText(u"…"_s);
    m_calendar->setToolTip(u"Choisir la date dans le calendrier"_s);
    m_calendar->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);
    setMaximumWidth(160);
    connect(m_edit, &QLineEdit::editingFinished, this, &DateField::finishEditing);
    connect(m_calendar, &QToolButton::clicked, this, &DateField::chooseInCalendar);
}

void DateField::setDate(const std::optional<QDate>& date)
{
    m_date = date;
    showDate();
}

void DateField::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_calendar->setEnabled(!readOnly);
}

void DateField::showDate()
{
    m_edit->setText(m_date ? frenchformat::date(*m_date) : QString());
}

void DateField::finishEditing()
{
    const QString text = m_edit->text();
    const ParsedField parsed = fieldtext::parseDate(text);
    if (!parsed.ok) {
        showDate();
        Q_EMIT refused(text);
        return;
    }
    std::optional<QDate> typed;
    if (!parsed.value.isNull())
        typed = parsed.value.toDate();
    const bool changed = typed != m_date;
    m_date = typed;
    showDate();
    if (changed)
        Q_EMIT edited();
}

void DateField::chooseInCalendar()
{
    QMenu menu(this);
    auto* calendar = new QCalendarWidget(&menu);
    calendar->setSelectedDate(m_date.value_or(QDate::currentDate()));
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(calendar);
    menu.addAction(action);
    connect(calendar, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate& chosen) {
        menu.close();
        const bool changed = m_date != chosen;
        m_date = chosen;
        showDate();
        if (changed)
            Q_EMIT edited();
    });
    menu.exec(m_calendar->mapToGlobal(QPoint(0, m_calendar->height())));
}

RecordFieldBinder::RecordFieldBinder(Prompter& prompter, QObject* parent) : QObject(parent), m_prompter(prompter) {}

void RecordFieldBinder::add(const QString& field, Binding binding)
{
    m_bindings.append({field, std::move(binding)});
}

void RecordFieldBinder::userEdit()
{
    if (!m_loading)
        Q_EMIT edited();
}

void RecordFieldBinder::bind(const QString& field, QLineEdit* edit)
{
    connect(edit, &QLineEdit::textEdited, this, &RecordFieldBinder::userEdit);
    add(field, {[edit](const QVariant& v) { edit->setText(v.toString()); }, [edit] { return QVariant(edit->text()); },
                [edit](int width) { edit->setMaxLength(width); }});
}

void RecordFieldBinder::bind(const QString& field, QPlainTextEdit* edit)
{
    connect(edit, &QPlainTextEdit::textChanged, this, &RecordFieldBinder::userEdit);
    add(field, {[edit](const QVariant& v) { edit->setPlainText(v.toString()); },
                [edit] { return QVariant(edit->toPlainText()); }, {}});
}

void RecordFieldBinder::bind(const QString& field, QComboBox* combo)
{
    connect(combo, &QComboBox::activated, this, &RecordFieldBinder::userEdit);
    if (combo->isEditable()) {
        connect(combo, &QComboBox::editTextChanged, this, &RecordFieldBinder::userEdit);
        add(field, {[combo](const QVariant& v) { combo->setEditText(v.toString()); },
                    [combo] { return QVariant(combo->currentText()); },
                    [combo](int width) { combo->lineEdit()->setMaxLength(width); }});
        return;
    }
    add(field, {[combo](const QVariant& v) {
                    if (v.isNull()) {
                        combo->setCurrentIndex(combo->findData(QVariant()) >= 0 ? combo->findData(QVariant()) : -1);
                        return;
                    }
                    int index = combo->findData(v);
                    if (index < 0) {
                        combo->addItem(v.toString(), v);
                        index = combo->count() - 1;
                    }
                    combo->setCurrentIndex(index);
                },
                [combo] { return combo->currentIndex() < 0 ? QVariant() : combo->currentData(); }, {}});
}

void RecordFieldBinder::bind(const QString& field, QCheckBox* box)
{
    connect(box, &QCheckBox::clicked, this, &RecordFieldBinder::userEdit);
    add(field, {[box](const QVariant& v) { box->setChecked(v.toBool()); }, [box] { return QVariant(box->isChecked()); },
                {}});
}

void RecordFieldBinder::bind(const QString& field, DateField* date)
{
    connect(date, &DateField::edited, this, &RecordFieldBinder::userEdit);
    connect(date->lineEdit(), &QLineEdit::textEdited, this, &RecordFieldBinder::userEdit);
    connect(date, &DateField::refused, this, [this](const QString& text) {
        m_prompter.error(u"« "_s + text + u" » n'est pas une date correcte (jj/mm/aaaa)."_s);
    });
    add(field, {[date](const QVariant& v) {
                    date->setDate(v.isNull() ? std::nullopt : std::optional<QDate>(v.toDate()));
                },
                [date] {
                    // A date being typed counts even before the field is left.
                    const ParsedField typed = fieldtext::parseDate(date->lineEdit()->text());
                    if (typed.ok)
                        return typed.value;
                    return date->date() ? QVariant(*date->date()) : QVariant();
                },
                {}});
}

void RecordFieldBinder::bind(const QString& field, NumberEdit* number)
{
    connect(number, &NumberEdit::valueEdited, this, &RecordFieldBinder::userEdit);
    connect(number, &QLineEdit::textEdited, this, &RecordFieldBinder::userEdit);
    connect(number, &NumberEdit::valueRefused, this, [this](const QString& text) {
        m_prompter.error(u"« "_s + text + u" » n'est pas un nombre correct."_s);
    });
    add(field, {[number](const QVariant& v) { number->setValue(v); },
                [number] {
                    // Out of focus the field shows its display format; in
                    // focus, the number being typed counts before it is left.
                    if (number->hasFocus()) {
                        const ParsedField typed = fieldtext::parseNumber(number->text());
                        if (typed.ok)
                            return typed.value;
                    }
                    return number->value();
                },
                {}});
}

void RecordFieldBinder::bind(const QString& field, QButtonGroup* group)
{
    connect(group, &QButtonGroup::idClicked, this, &RecordFieldBinder::userEdit);
    add(field, {[group](const QVariant& v) {
                    QAbstractButton* button = v.isNull() ? nullptr : group->button(v.toInt());
                    if (button) {
                        button->setChecked(true);
                        return;
                    }
                    // No choice stored: no button is ticked.
                    const bool exclusive = group->exclusive();
                    group->setExclusive(false);
                    for (QAbstractButton* b : group->buttons())
                        b->setChecked(false);
                    group->setExclusive(exclusive);
                },
                [group] { return group->checkedId() == -1 ? QVariant() : QVariant(group->checkedId()); }, {}});
}

void RecordFieldBinder::load(const RecordValues& record)
{
    m_loading = true;
    for (const auto& [field, binding] : m_bindings)
        binding.show(record.value(field));
    m_loading = false;
}

void RecordFieldBinder::store(RecordValues& record) const
{
    for (const auto& [field, binding] : m_bindings)
        record.setValue(field, binding.value());
}

void RecordFieldBinder::applyWidths(const RecordValues& record)
{
    for (const auto& [name, binding] : m_bindings) {
        const RecordField* f = record.field(name);
        if (binding.limit && f && f->kind == FieldKind::Text && f->width > 0)
            binding.limit(f->width);
    }
}
