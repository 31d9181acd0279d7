#include "sacem/ui/SacemReturnCommands.h"

#include "core/ui/CommandContext.h"
#include "sacem/ui/TFHrf2OAD.h"
#include "sacem/ui/TFHrf2OeValides.h"
#include "sacem/ui/TFHrf2VersLirado.h"

using namespace Qt::StringLiterals;

void bindSacemReturnCommands(CommandContext& context)
{
    // Both the catalogue menu and the HRF2 menu bring a return in.
    context.bindModal<TFHrf2VersLirado>(u"AHRF2VersLirado"_s, context.db, context.prompter);
    context.bindModal<TFHrf2VersLirado>(u"aImportHrf2"_s, context.db, context.prompter);
    // The shares of a returned work open in the card of the waiting works.
    // One opener for the program's one main window: a newer main window
    // (the tests make several) takes it over.
    static TFHrf2OeValides::ShareOpener openShares;
    ListWindowManager& windows = context.windows;
    Database& db = context.db;
    Prompter& prompter = context.prompter;
    openShares = [&windows, &db, &prompter](int extOeId) { TFHrf2OAD::open(windows, db, prompter, extOeId); };
    context.bindList<TFHrf2OeValides>(u"AHRF2listeOeSacem"_s, context.db, context.prompter, openShares);
}
