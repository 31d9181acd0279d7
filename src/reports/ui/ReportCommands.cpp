#include "reports/ui/ReportCommands.h"

#include "core/ui/CommandContext.h"
#include "reports/ui/TFRentabiliteOeuvres.h"

using namespace Qt::StringLiterals;

void bindReportCommands(CommandContext& context)
{
    context.bindList<TFRentabiliteOeuvres>(u"aCalculRentabiliteOeuvres"_s, context.db, context.prompter);
}
