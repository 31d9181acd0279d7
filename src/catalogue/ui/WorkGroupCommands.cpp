#include "catalogue/ui/CatalogueCommands.h"

#include "core/ui/CommandContext.h"

void bindWorkGroupCommands(CommandContext& context)
{
    (void)context;
}
