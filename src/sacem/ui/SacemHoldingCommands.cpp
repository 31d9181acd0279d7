#include "sacem/ui/SacemHoldingCommands.h"

#include "core/ui/CommandContext.h"
#include "sacem/ui/TFExtListeImports.h"
#include "sacem/ui/TFHrf2ExtAd.h"
#include "sacem/ui/TFHrf2Extoe.h"
#include "sacem/ui/TFImportsChoix.h"

using namespace Qt::StringLiterals;

void bindSacemHoldingCommands(CommandContext& context)
{
    context.bindModal<TFImportsChoix>(u"aImportsExt"_s, context.db, context.prompter);
    context.bindList<TFExtListeImports>(u"aHRF2ListeImports"_s, context.db, context.prompter);
    // The cards of the works open beside the list, in the main window's area.
    context.bindList<TFHrf2Extoe>(u"aHRF2ListeOeuvres"_s, context.db, context.prompter, context.windows,
                                  context.commands);
    context.bindList<TFHrf2ExtAd>(u"aHRF2ExtAd"_s, context.db, context.prompter, context.windows);
}
