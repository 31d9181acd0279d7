#include "distributions/ui/DistributionCommands.h"

#include "core/ui/CommandContext.h"
#include "distributions/ui/TFListeDroitsDirects.h"

using namespace Qt::StringLiterals;

void bindDirectRightsCommands(CommandContext& context)
{
    // The entry forms open beside the list, in the main window's area.
    context.bindList<TFListeDroitsDirects>(u"aDroitsDirects"_s, context.db, context.prompter, context.windows);
}
