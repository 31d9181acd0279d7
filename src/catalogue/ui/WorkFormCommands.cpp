#include "catalogue/ui/CatalogueCommands.h"

#include "core/ui/CommandContext.h"

void bindWorkFormCommands(CommandContext& context)
{
    (void)context;
}
