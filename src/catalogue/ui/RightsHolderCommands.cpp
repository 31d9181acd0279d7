#include "catalogue/ui/CatalogueCommands.h"

#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFListeAD.h"
#include "catalogue/ui/TFSaisieAD.h"
#include "core/ui/CommandContext.h"

using namespace Qt::StringLiterals;

void bindRightsHolderCommands(CommandContext& context)
{
    context.bindList<TFListeAD>(u"aListeAD"_s, context.db, context.prompter);

    // An empty key opens the card on a new rights holder ("Créer un ayant droit").
    Database& db = context.db;
    Prompter& prompter = context.prompter;
    ListWindowManager& windows = context.windows;
    CatalogueNavigator::instance().openRightsHolder = [&windows, &db, &prompter](const QString& codeCle) {
        TFSaisieAD::open(windows, db, prompter, codeCle);
    };
}
