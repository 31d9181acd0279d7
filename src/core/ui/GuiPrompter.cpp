/*
 * Implements the prompter with Qt dialogs parented to whatever window is active. inform, warn,
 * error and ask all go through runBox, which adds only the standard buttons for the answers
 * offered, relabels them in French and maps the clicked button back to an Answer. askText uses a
 * text input dialog and returns nothing when it is cancelled.
 */
#include "core/ui/GuiPrompter.h"

#include "core/Version.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Messages are written with "\r\n" line breaks; a plain-text label would draw
// the "\r" as a stray glyph on some platforms.
QString lineBreaks(const QString& text)
{
    QString result = text;
    result.replace(u"\r\n"_s, u"\n"_s);
    return result;
}

// Ties an answer to its standard button and its French caption; the lookups walk this table in
// both directions.
struct ButtonSpec {
    Answer answer;
    QMessageBox::StandardButton standard;
    QString text;
};

// Built once, on first use.
const QList<ButtonSpec>& allButtons()
{
    static const QList<ButtonSpec> buttons{
        {Answer::Yes, QMessageBox::Yes, u"Oui"_s},
        {Answer::No, QMessageBox::No, u"Non"_s},
        {Answer::Ok, QMessageBox::Ok, u"Ok"_s},
        {Answer::Cancel, QMessageBox::Cancel, u"Annuler"_s},
    };
    return buttons;
}

QList<Answer> answersOf(Choices choices)
{
    // Any value not listed falls back to a single Ok.
    switch (choices) {
    case Choices::Ok: return {Answer::Ok};
    case Choices::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Choices::YesNo: return {Answer::Yes, Answer::No};
    case Choices::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Choices::YesCancel: return {Answer::Yes, Answer::Cancel};
    }
    return {Answer::Ok};
}

// Standard buttons keep the platform's order and Escape handling; only their
// texts are made French.
Answer runBox(QMessageBox::Icon icon, const QString& text, const QList<Answer>& answers,
              Answer defaultAnswer)
{
    // With no active window the box has no parent and opens on its own.
    QMessageBox box(icon, lirado::productTitle(), lineBreaks(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Plain text, so angle brackets in messages show as written.
    box.setTextFormat(Qt::PlainText);
    for (const ButtonSpec& entry : allButtons()) {
        if (!answers.contains(entry.answer))
            continue;
        QPushButton* button = box.addButton(entry.standard);
        button->setText(entry.text);
        // A default answer that is not offered leaves the choice of default to the box.
        if (entry.answer == defaultAnswer)
            box.setDefaultButton(button);
    }
    box.exec();
    // Finds the answer of the clicked standard button by walking the same table.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonSpec& entry : allButtons()) {
        if (entry.standard == clicked)
            return entry.answer;
    }
    // Closed without a button (Escape with no cancel-like button): the safest
    // of the offered answers.
    if (answers.contains(Answer::Cancel))
        return Answer::Cancel;
    if (answers.contains(Answer::No))
        return Answer::No;
    // Never reached with an empty list: every caller offers at least Ok.
    return answers.constFirst();
}

} // namespace

void GuiPrompter::inform(const QString& text)
{
    runBox(QMessageBox::Information, text, {Answer::Ok}, Answer::Ok);
}

void GuiPrompter::warn(const QString& text)
{
    runBox(QMessageBox::Warning, text, {Answer::Ok}, Answer::Ok);
}

void GuiPrompter::error(const QString& text)
{
    runBox(QMessageBox::Critical, text, {Answer::Ok}, Answer::Ok);
}

Answer GuiPrompter::ask(const QString& question, Choices choices, Answer defaultAnswer)
{
    // Every question shows the warning icon.
    return runBox(QMessageBox::Warning, question, answersOf(choices), defaultAnswer);
}

std::optional<QString> GuiPrompter::askText(const QString& caption, const QString& prompt,
                                            const QString& proposed)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(lineBreaks(prompt));
    dialog.setTextValue(proposed);
    dialog.setOkButtonText(u"Ok"_s);
    dialog.setCancelButtonText(u"Annuler"_s);
    // Room for a whole database path without scrolling.
    dialog.resize(qMax(dialog.sizeHint().width(), 480), dialog.sizeHint().height());
    // Cancel or closing gives nullopt; an accepted empty text comes back as an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
