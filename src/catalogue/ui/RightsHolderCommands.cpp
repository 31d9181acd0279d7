#include "catalogue/ui/CatalogueCommands.h"

#include "core/ui/CommandContext.h"

void bindRightsHolderCommands(CommandContext& context)
{
    (void)context;
}
