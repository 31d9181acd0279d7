/*
 * Registers the four revenue analysis windows as list commands of the main window, each tied to
 * its command name and given the database and prompter from the context.
 */
#include "reports/ui/AnalysisCommands.h"

#include "core/ui/CommandContext.h"
#include "reports/ui/TFAnalyseSegmentation.h"
#include "reports/ui/TFDroitsCollectesParCompte.h"
#include "reports/ui/TFHitParade.h"
#include "reports/ui/TFRecetteOeuPeriode.h"

using namespace Qt::StringLiterals;

void bindAnalysisCommands(CommandContext& context)
{
    // The type named in bindList is the window opened by that command.
    context.bindList<TFHitParade>(u"aHitParade"_s, context.db, context.prompter);
    context.bindList<TFRecetteOeuPeriode>(u"aResumeRecettes"_s, context.db, context.prompter);
    context.bindList<TFAnalyseSegmentation>(u"aAnalyseParPeriodeEtProvenance"_s, context.db, context.prompter);
    context.bindList<TFDroitsCollectesParCompte>(u"aDroitsGeneresParCompte"_s, context.db, context.prompter);
}
