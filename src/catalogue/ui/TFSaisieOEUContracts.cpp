// "Créer les contrats" of the work form.
#include "catalogue/ui/TFContratsAuto.h"
#include "catalogue/ui/TFSaisieOEU.h"
#include "core/Prompter.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

void TFSaisieOEU::createContracts()
{
    if (m_cocv.isEmpty())
        return;
    // The documents are made from the stored work.
    if (isEditing()) {
        const Answer answer =
            m_prompter.ask(u"Enregistrer les changements effectués sur la fiche oeuvre avant de lancer les contrats ?"_s,
                           Choices::YesNoCancel, Answer::Yes);
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes && !validate())
            return;
        if (answer == Answer::No)
            cancelChanges();
    }
    TFContratsAuto window(m_db, m_prompter, m_cocv,
                          ContractGenerator::besideProgram(QCoreApplication::applicationDirPath()), this);
    if (window.generate())
        window.exec();
}
