#include "distributions/ui/DistributionCommands.h"

#include "core/ui/CommandContext.h"

void bindStatementImportCommands(CommandContext& context)
{
    (void)context;
}
