#include "sacem/ui/SacemReturnCommands.h"

#include "core/ui/CommandContext.h"
#include "sacem/ui/TFHrf2OeValides.h"
#include "sacem/ui/TFHrf2VersLirado.h"

using namespace Qt::StringLiterals;

void bindSacemReturnCommands(CommandContext& context)
{
    // Both the catalogue menu and the HRF2 menu bring a return in.
    context.bindModal<TFHrf2VersLirado>(u"AHRF2VersLirado"_s, context.db, context.prompter);
    context.bindModal<TFHrf2VersLirado>(u"aImportHrf2"_s, context.db, context.prompter);
    // The card of the waiting works opens their shares; until it is bound
    // here, the list shows the works without it.
    static TFHrf2OeValides::ShareOpener noShareCard;
    context.bindList<TFHrf2OeValides>(u"AHRF2listeOeSacem"_s, context.db, context.prompter, noShareCard);
}
