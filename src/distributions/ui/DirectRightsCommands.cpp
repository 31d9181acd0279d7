#include "distributions/ui/DistributionCommands.h"

#include "core/ui/CommandContext.h"

void bindDirectRightsCommands(CommandContext& context)
{
    (void)context;
}
