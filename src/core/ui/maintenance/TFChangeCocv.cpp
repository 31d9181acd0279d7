/*
 * Gives a work a new code through KeyChanger. The base dialog gathers the current and new codes
 * and calls change, which emits workCodeChanged only when the change is Done.
 */
#include "core/ui/maintenance/TFChangeCocv.h"

#include "core/maintenance/KeyChanger.h"

using namespace Qt::StringLiterals;

TFChangeCocv::TFChangeCocv(Database& db, Prompter& prompter, const QString& currentCode, QWidget* parent)
    : CodeChangeDialog({u"Changement de code oeuvre"_s, u"Cocv actuel"_s, u"Nouveau cocv"_s, QString()},
                       currentCode, parent)
    , m_db(db)
    , m_prompter(prompter)
{
}

bool TFChangeCocv::change(const QString& currentCode, const QString& newCode)
{
    // Every other outcome returns false with no signal, so the open work lists are not told to
    // read themselves again.
    if (KeyChanger(m_db, m_prompter).changeWorkCode(currentCode, newCode) != KeyChangeOutcome::Done)
        return false;
    Q_EMIT workCodeChanged();
    return true;
}
