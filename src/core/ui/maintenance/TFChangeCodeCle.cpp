/*
 * Gives a rights holder a new key. CodeChangeDialog gathers the current and new keys, and change
 * hands them to KeyChanger. The change counts as a success only when KeyChanger answers Done.
 */
#include "core/ui/maintenance/TFChangeCodeCle.h"

#include "core/maintenance/KeyChanger.h"

using namespace Qt::StringLiterals;

// The fourth text carries the note about 'SA...' and 'NS...' keys; the work-code dialog passes an
// empty one there.
TFChangeCodeCle::TFChangeCodeCle(Database& db, Prompter& prompter, const QString& currentKey, QWidget* parent)
    : CodeChangeDialog({u"Changement de code clé"_s, u"Code clé actuel"_s, u"Nouveau code clé"_s,
                        u"Note : les codes clé qui commencent par 'SA...' sont attribués par la SACEM. Ceux qui "
                        u"sont attribués par vous-même commencent par 'NS...'"_s},
                       currentKey, parent)
    , m_db(db)
    , m_prompter(prompter)
{
}

bool TFChangeCodeCle::change(const QString& currentCode, const QString& newCode)
{
    return KeyChanger(m_db, m_prompter).changeRightsHolderKey(currentCode, newCode) == KeyChangeOutcome::Done;
}
