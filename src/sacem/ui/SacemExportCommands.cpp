#include "sacem/ui/SacemExportCommands.h"

#include "core/ui/CommandContext.h"
#include "sacem/ui/TFHrf2ExportSacem.h"
#include "sacem/ui/TFHrf2GestionExports.h"
#include "sacem/ui/TFHrf2Simulation.h"

using namespace Qt::StringLiterals;

void bindSacemExportCommands(CommandContext& context)
{
    context.bindModal<TFHrf2Simulation>(u"AHRF2SimulExport"_s, context.db, context.prompter);
    context.bindModal<TFHrf2ExportSacem>(u"aExportHRF2"_s, context.db, context.prompter);
    context.bindList<TFHrf2GestionExports>(u"AHRF2GestionExports"_s, context.db, context.prompter);
}
