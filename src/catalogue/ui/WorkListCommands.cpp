#include "catalogue/ui/CatalogueCommands.h"

#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFListeOeu.h"
#include "core/ui/CommandContext.h"

using namespace Qt::StringLiterals;

void bindWorkListCommands(CommandContext& context)
{
    context.bindList<TFListeOeu>(u"aListeOeu"_s, context.db, context.prompter);
    CatalogueNavigator::instance().refreshWorkLists = [] { ListWindowManager::refreshLists(u"OEU"_s); };
}
