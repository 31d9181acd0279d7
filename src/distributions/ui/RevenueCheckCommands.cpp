#include "distributions/ui/DistributionCommands.h"

#include "core/ui/CommandContext.h"
#include "distributions/ui/TFPrepareOeuFilms.h"

using namespace Qt::StringLiterals;

void bindRevenueCheckCommands(CommandContext& context)
{
    context.bindModal<TFPrepareOeuFilms>(u"aListeOeuDEPpurs"_s, context.db, context.prompter);
}
