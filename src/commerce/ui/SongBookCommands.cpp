#include "commerce/ui/CommerceCommands.h"

#include "commerce/ui/TFListeRecueils.h"
#include "core/ui/CommandContext.h"

using namespace Qt::StringLiterals;

void bindSongBookCommands(CommandContext& context)
{
    // The cards open beside the list, in the main window's area, so that
    // works can be dragged onto them from the list of works.
    context.bindList<TFListeRecueils>(u"aListeRecueils"_s, context.db, context.prompter, context.windows);
}
