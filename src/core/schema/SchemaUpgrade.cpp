#include "core/schema/SchemaUpgrade.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/Progress.h"
#include "core/schema/SchemaEditor.h"
#include "core/schema/UpgradeSteps.h"

SchemaUpgrade::SchemaUpgrade(Database& db, Progress& progress, Prompter& prompter)
    : m_db(db), m_progress(progress), m_prompter(prompter)
{
}

bool SchemaUpgrade::run()
{
    try {
        m_db.dialect().definePointsVirgules(m_db);
        m_db.dialect().ensureFoldFunction(m_db);

        QList<UpgradeStep> steps = upgradesteps::catalogueAndExchangeSteps();
        steps += upgradesteps::laterSteps();
        steps += upgradesteps::addedSteps();
        SchemaEditor editor(m_db, m_progress);
        for (const UpgradeStep step : steps) {
            // One transaction per step: a refused statement leaves no step
            // half done (both engines roll schema changes back).
            Transaction transaction(m_db);
            step(editor);
            transaction.commit();
        }
        return true;
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
}
