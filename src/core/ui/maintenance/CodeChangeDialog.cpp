/*
 * Base of a modal dialog that asks for a current code and a new one, each at most ten characters
 * long. A subclass supplies the texts and change(). OK is the default button and leads to accept,
 * which closes the dialog only when change returns true. A refused change therefore leaves the
 * dialog open, with the typed values kept.
 */
#include "core/ui/maintenance/CodeChangeDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Work codes and rights-holder keys are ten characters at most.
constexpr int codeWidth = 10;

} // namespace

CodeChangeDialog::CodeChangeDialog(const Texts& texts, const QString& currentCode, QWidget* parent)
    : QDialog(parent)
    , m_current(new QLineEdit(currentCode, this))
    , m_new(new QLineEdit(this))
    , BAnnuler(new QPushButton(u"Annuler"_s, this))
    , BOk(new QPushButton(u"OK"_s, this))
{
    setWindowTitle(texts.title);
    setModal(true);
    setMinimumWidth(340);

    for (QLineEdit* field : {m_current, m_new}) {
        field->setMaxLength(codeWidth);
        // Each field is twelve 'W' widths wide: room for a full ten-character code plus two more.
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(u'W') * (codeWidth + 2));
    }

    auto* form = new QFormLayout;
    form->addRow(texts.currentLabel, m_current);
    form->addRow(texts.newLabel, m_new);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    if (!texts.note.isEmpty()) {
        auto* note = new QLabel(texts.note, this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    BOk->setDefault(true);
    // With auto-default off, Annuler does not become the default button when it has focus, so
    // Enter still goes to OK.
    BAnnuler->setAutoDefault(false);
    connect(BOk, &QPushButton::clicked, this, &CodeChangeDialog::accept);
    connect(BAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BAnnuler);
    buttons->addWidget(BOk);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // With a known current code the cursor starts in the new-code field. Otherwise the current
    // code must be typed first.
    if (currentCode.isEmpty())
        m_current->setFocus();
    else
        m_new->setFocus();
}

void CodeChangeDialog::accept()
{
    if (change(m_current->text(), m_new->text()))
        QDialog::accept();
}
