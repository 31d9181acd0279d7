#include "distributions/ui/DistributionCommands.h"

#include "core/ui/CommandContext.h"
#include "distributions/ui/TFImpFDG.h"
#include "distributions/ui/TFImpFPhono.h"

using namespace Qt::StringLiterals;

void bindStatementImportCommands(CommandContext& context)
{
    context.bindModal<TFImpFDG>(u"aImportFeuilletDG"_s, context.db, context.prompter);
    context.bindModal<TFImpFPhono>(u"aImportFeuilletPHONO"_s, context.db, context.prompter);
}
