#include "statements/ui/StatementCommands.h"

#include "core/ui/CommandContext.h"

void bindAccountToolCommands(CommandContext& context)
{
    (void)context;
}
