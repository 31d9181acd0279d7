#include "distributions/ui/DistributionCommands.h"

#include "core/ui/CommandContext.h"

void bindDistributionToolCommands(CommandContext& context)
{
    (void)context;
}
