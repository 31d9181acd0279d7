#include "distributions/ui/DistributionCommands.h"

#include "commerce/ui/TFGesCoListeMvts.h"
#include "core/ui/CommandContext.h"
#include "distributions/ui/TFClotureRururez.h"
#include "distributions/ui/TFImportRururez.h"
#include "distributions/ui/TFImportVentesEuropa.h"

using namespace Qt::StringLiterals;

void bindSalesImportCommands(CommandContext& context)
{
    context.bindList<TFImportVentesEuropa>(u"aImportEuropa"_s, context.db, context.prompter);
    context.bindList<TFClotureRururez>(u"ClotureRururez"_s, context.db, context.prompter);
    ListWindowManager& windows = context.windows;
    Database& db = context.db;
    Prompter& prompter = context.prompter;
    TFGesCoListeMvts::rightsImportOpener() = [&windows, &db, &prompter] {
        windows.showListWindow<TFImportRururez>(db, prompter);
    };
}
