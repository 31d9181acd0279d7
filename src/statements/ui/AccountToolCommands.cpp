/*
 * Binds the account tool commands. Five list windows are opened with the database and prompter,
 * and the repartition calculator is opened without them. A sixth command converts prior balances
 * from francs to euros directly, with no window.
 */
#include "statements/ui/StatementCommands.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/ui/CommandContext.h"
#include "core/ui/WaitCursor.h"
#include "statements/PriorBalanceConversion.h"
#include "statements/ui/TFCalcNetBrut.h"
#include "statements/ui/TFCalcRepart.h"
#include "statements/ui/TFImprimeBalance.h"
#include "statements/ui/TFImprimeRembAvance.h"
#include "statements/ui/TFListeAnteriorites.h"
#include "statements/ui/TFSaisieAnteriorites.h"
#include "statements/ui/TFVerifReversements.h"

using namespace Qt::StringLiterals;

namespace {

// On a database error, the message is shown and the function returns before any list is refreshed
// or any count is reported. On success, open prior-balance lists are refreshed so they show
// converted amounts.
void convertPriorBalances(Database& db, Prompter& prompter)
{
    int converted = 0;
    try {
        // The wait cursor and progress live only inside this block, so the cursor is restored
        // before either message box appears.
        WaitCursor wait;
        SilentProgress progress;
        converted = priorbalances::convertFrancsToEuros(db, progress);
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
        return;
    }
    ListWindowManager::refreshLists(TFSaisieAnteriorites::kKind());
    prompter.inform(u"Antériorités converties en euros : "_s + QString::number(converted));
}

} // namespace

void bindAccountToolCommands(CommandContext& context)
{
    context.bindList<TFListeAnteriorites>(u"aSaisieAnteriorites"_s, context.db, context.prompter);
    context.bindList<TFImprimeBalance>(u"aImprimerBalance"_s, context.db, context.prompter);
    context.bindList<TFVerifReversements>(u"aVerifReversements"_s, context.db, context.prompter);
    context.bindList<TFImprimeRembAvance>(u"aRebAvance"_s, context.db, context.prompter);
    context.bindList<TFCalcNetBrut>(u"aCalculetteNetBrut"_s, context.db, context.prompter);
    context.bindList<TFCalcRepart>(u"aCalculetteRepart"_s);

    Database& db = context.db;
    Prompter& prompter = context.prompter;
    // The lambda keeps references to the context's database and prompter, so both must outlive the
    // bound command.
    context.commands.setOpener(u"AFrancsEurosAnt"_s, [&db, &prompter] { convertPriorBalances(db, prompter); });
}
