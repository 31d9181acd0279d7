#include "distributions/ui/DistributionCommands.h"

#include "core/ui/CommandContext.h"
#include "distributions/ui/TFListeRepartImport.h"
#include "distributions/ui/TFRepartDG.h"
#include "distributions/ui/TFRepartPhono.h"
#include "distributions/ui/TFcumulrepart.h"
#include "distributions/ui/TFsupprimerepart.h"

using namespace Qt::StringLiterals;

void bindDistributionToolCommands(CommandContext& context)
{
    context.bindList<TFRepartDG>(u"aVisuRepartDG"_s, context.db, context.prompter);
    context.bindList<TFRepartPhono>(u"aVisuRepartPhono"_s, context.db, context.prompter);
    context.bindList<TFcumulrepart>(u"aCumulRepart"_s, context.db, context.prompter);
    context.bindList<TFsupprimerepart>(u"aSupprimerRepart"_s, context.db, context.prompter);

    // The list is a report and nothing else: no window stays open behind it.
    Database& db = context.db;
    Prompter& prompter = context.prompter;
    QWidget* frame = context.frame;
    context.commands.setOpener(u"aListeRepart"_s, [&db, &prompter, frame] {
        TFListeRepartImport(db, prompter, frame).exec();
    });
}
