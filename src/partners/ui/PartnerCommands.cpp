#include "partners/ui/PartnerCommands.h"

#include "core/ui/CommandContext.h"
#include "partners/ui/TFLiradoVersCatShip.h"

using namespace Qt::StringLiterals;

void bindPartnerCommands(CommandContext& context)
{
    context.bindList<TFLiradoVersCatShip>(u"aExportCatShip"_s, context.db, context.prompter);
}
