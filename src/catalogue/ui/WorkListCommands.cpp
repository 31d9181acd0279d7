#include "catalogue/ui/CatalogueCommands.h"

#include "core/ui/CommandContext.h"

void bindWorkListCommands(CommandContext& context)
{
    (void)context;
}
