#include "commerce/ui/CommerceCommands.h"

#include "core/ui/CommandContext.h"

void bindSongBookCommands(CommandContext& context)
{
    (void)context;
}
