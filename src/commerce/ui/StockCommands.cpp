#include "commerce/ui/CommerceCommands.h"

#include "commerce/ui/InPlaceListWindow.h"
#include "commerce/ui/TFGesCoListeMvts.h"
#include "commerce/ui/TFGesCoListeProduits.h"
#include "core/ui/CommandContext.h"

using namespace Qt::StringLiterals;

void bindStockCommands(CommandContext& context)
{
    context.bindList<TFGesCoListeDepots>(u"AListeDepots"_s, context.db, context.prompter);
    context.bindList<TFGesCoListeTypesMvts>(u"AListeTypeMvts"_s, context.db, context.prompter);
    context.bindList<TFGesCoListeProduits>(u"AListeProduits"_s, context.db, context.prompter, context.windows);
    context.bindList<TFGesCoListeMvts>(u"AListeMvts"_s, context.db, context.prompter, context.windows);
}
