#include "catalogue/ui/CatalogueCommands.h"

#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFSaisieOEU.h"
#include "core/ui/CommandContext.h"

void bindWorkFormCommands(CommandContext& context)
{
    Database& db = context.db;
    Prompter& prompter = context.prompter;
    ListWindowManager& windows = context.windows;
    // An empty code asks for a new work; several forms may be open at once.
    CatalogueNavigator::instance().openWork = [&db, &prompter, &windows](const QString& cocv) {
        auto* form = new TFSaisieOEU(db, prompter);
        const bool shown = cocv.isEmpty() ? form->createWork() : form->openWork(cocv);
        if (!shown) {
            delete form;
            return;
        }
        windows.addWindow(form);
    };
}
