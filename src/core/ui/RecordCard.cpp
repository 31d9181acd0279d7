/*
 * Runs the card's three ways of closing. accept stores every pending edit, cancelEdits drops them
 * all without asking, and reject asks about each one in turn. All three read the list from
 * pendingEdits, which is empty while the card is not editing, and all end in finish. finish closes
 * the dialog, emits recordClosed, re-reads the open lists of the card's kind and closes the MDI
 * frame holding the card, if there is one. watchEdits connects the fields' change signals to
 * markEdited, so that isEditing becomes true once a field changes.
 */
#include "core/ui/RecordCard.h"

#include "core/Prompter.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

RecordCard::RecordCard(Prompter& prompter, QString kind, const QString& placementKey, QWidget* parent)
    : QDialog(parent)
    , m_prompter(prompter)
    , m_kind(std::move(kind))
    , m_body(new QWidget(this))
    , m_ok(new QPushButton(u"OK"_s, this))
    , m_cancel(new QPushButton(u"Annuler"_s, this))
{
    auto* layout = new QVBoxLayout(this);
    // The body gets stretch factor 1, so any extra height goes to the fields and the buttons stay
    // at the bottom.
    layout->addWidget(m_body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // Enter in a field must not store and close the card behind the user's back.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &RecordCard::accept);
    // "Annuler" goes to cancelEdits rather than reject, so it drops the changes without the close
    // question.
    connect(m_cancel, &QPushButton::clicked, this, &RecordCard::cancelEdits);

    // With an empty key the card keeps no stored placement.
    if (!placementKey.isEmpty())
        WindowPlacement::keep(this, placementKey);
}

QList<RecordCard::PendingEdit> RecordCard::pendingEdits()
{
    if (!isEditing())
        return {};
    // The default single entry sends save and discard to the subclass and has no beforeAsk. An
    // empty list makes the loops in saveAll, confirmClose and cancelEdits run zero times.
    return {{closeQuestion(), [this] { return save(); }, [this] { discard(); }, {}}};
}

void RecordCard::accept()
{
    // A refused save leaves the card open and still editing.
    if (saveAll())
        finish(QDialog::Accepted);
}

void RecordCard::reject()
{
    // Closes that arrive while finish is closing the card are ignored, so the question is not
    // asked a second time.
    if (m_finishing)
        return;
    if (confirmClose())
        finish(QDialog::Rejected);
}

void RecordCard::cancelEdits()
{
    for (const PendingEdit& edit : pendingEdits())
        edit.discard();
    // Editing is cleared even when the list was empty.
    setEditing(false);
    finish(QDialog::Rejected);
}

bool RecordCard::saveAll()
{
    for (const PendingEdit& edit : pendingEdits()) {
        // Stops at the first refusal: earlier sets stay stored, later ones are neither stored nor
        // dropped, and editing stays set.
        if (!edit.save())
            return false;
    }
    setEditing(false);
    return true;
}

bool RecordCard::confirmClose()
{
    for (const PendingEdit& edit : pendingEdits()) {
        if (edit.beforeAsk)
            edit.beforeAsk();
        // Yes is the default answer. Cancel, or any other answer, keeps the card open. With two
        // sets, Yes on the first and Cancel on the second returns false, and the first set stays
        // stored.
        switch (m_prompter.ask(edit.question, Choices::YesNoCancel, Answer::Yes)) {
        case Answer::Yes:
            if (!edit.save())
                return false;
            break;
        case Answer::No:
            edit.discard();
            break;
        default:
            return false;
        }
    }
    // Reached only when every set was stored or dropped.
    setEditing(false);
    return true;
}

void RecordCard::finish(int result)
{
    m_finishing = true;
    // The kind and the frame are read before done, while the dialog is still open. The signal and
    // the refresh then use these copies.
    const QString kind = m_kind;
    // Non-null only when the card sits in an MDI area, whose sub-window is its parent.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QDialog::done(result);
    Q_EMIT recordClosed(kind);
    ListWindowManager::refreshLists(kind);
    // Closing the frame as well keeps an empty frame from staying in the area.
    if (frame)
        frame->close();
    // The flag is cleared only after every step above has run.
    m_finishing = false;
}

void RecordCard::watchEdits(QWidget* root)
{
    // textEdited fires only on typing. Most of the other signals below also fire when the program
    // sets a value.
    for (auto* edit : root->findChildren<QLineEdit*>()) {
        // The line edit inside a spin box or an editable combo box is watched
        // through its owner.
        if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) || qobject_cast<QComboBox*>(edit->parentWidget()))
            continue;
        connect(edit, &QLineEdit::textEdited, this, &RecordCard::markEdited);
    }
    for (auto* button : root->findChildren<QAbstractButton*>()) {
        // Only checkable buttons count, so "OK", "Annuler" and other push buttons never mark the
        // card.
        if (button->isCheckable())
            connect(button, &QAbstractButton::clicked, this, &RecordCard::markEdited);
    }
    for (auto* combo : root->findChildren<QComboBox*>()) {
        // activated fires only when the user picks an item. An editable combo box also reports its
        // typed text.
        connect(combo, &QComboBox::activated, this, &RecordCard::markEdited);
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, &RecordCard::markEdited);
    }
    for (auto* spin : root->findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, &RecordCard::markEdited);
    for (auto* spin : root->findChildren<QDoubleSpinBox*>())
        connect(spin, &QDoubleSpinBox::valueChanged, this, &RecordCard::markEdited);
    for (auto* date : root->findChildren<QDateTimeEdit*>())
        connect(date, &QDateTimeEdit::dateTimeChanged, this, &RecordCard::markEdited);
    for (auto* text : root->findChildren<QPlainTextEdit*>())
        connect(text, &QPlainTextEdit::textChanged, this, &RecordCard::markEdited);
    for (auto* text : root->findChildren<QTextEdit*>())
        connect(text, &QTextEdit::textChanged, this, &RecordCard::markEdited);
}
