#include "catalogue/ui/CatalogueCommands.h"

#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFFicheGroupe.h"
#include "catalogue/ui/TFGroupesOe.h"
#include "core/ui/CommandContext.h"

using namespace Qt::StringLiterals;

void bindWorkGroupCommands(CommandContext& context)
{
    context.bindList<TFGroupesOe>(u"aGroupesOeuvres"_s, context.db, context.prompter);

    // The card is no modal window: works are dragged onto it from the list of
    // works. A group already on a card is brought forward rather than shown twice.
    Database& db = context.db;
    Prompter& prompter = context.prompter;
    ListWindowManager& windows = context.windows;
    static int binding = 0;
    const int mine = ++binding;
    CatalogueNavigator::instance().openWorkGroup = [&db, &prompter, &windows](int groupId) {
        for (QWidget* window : windows.windows()) {
            auto* card = qobject_cast<TFFicheGroupe*>(window);
            if (card && card->groupId() == groupId) {
                windows.activate(card);
                return;
            }
        }
        windows.showNewWindow<TFFicheGroupe>(db, prompter, groupId);
    };
    // The opener holds the main window's connection and area: it must not
    // outlive them, unless a newer main window has bound its own meanwhile.
    if (context.frame) {
        QObject::connect(context.frame, &QObject::destroyed, [mine] {
            if (mine == binding)
                CatalogueNavigator::instance().openWorkGroup = nullptr;
        });
    }
}
