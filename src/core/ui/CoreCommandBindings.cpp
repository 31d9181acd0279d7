/*
 * Binds the commands of core/ui windows, one by hand through setOpener and the rest through the
 * context's list, new and modal helpers.
 */
#include "core/DataModule.h"
#include "core/ui/CommandContext.h"
#include "core/ui/config/TFConfiguration.h"
#include "core/ui/maintenance/TFAbout.h"
#include "core/ui/maintenance/TFInformationsFichiers.h"
#include "core/ui/maintenance/TFNormaliser.h"
#include "core/ui/maintenance/TFQuickSql.h"
#include "core/ui/maintenance/TFViderFichiers.h"

using namespace Qt::StringLiterals;

void bindCoreCommands(CommandContext& context)
{
    TDM& dm = context.dm;
    Database& db = context.db;
    Prompter& prompter = context.prompter;
    QWidget* frame = context.frame;
    // Modal on the stack; once exec returns, however the window was closed, the data module
    // reloads its settings.
    context.commands.setOpener(u"aConfiguration"_s, [&dm, &db, &prompter, frame] {
        TFConfiguration window(db, prompter, frame);
        window.exec();
        // The statements take the deduction rates from the data module's
        // copy of the settings, not from the table.
        dm.reloadSettings();
    });

    // The helpers hold these arguments by reference, so each must outlive the registry.
    context.bindList<TFQuickSql>(u"aQuickSql"_s, context.db);
    context.bindModal<TFViderFichiers>(u"aViderFichiers"_s, context.db, context.prompter);
    context.bindNew<TFInformationsFichiers>(u"aInformationFichiers"_s, context.db);
    context.bindModal<TFNormaliser>(u"aNormaliserFiches"_s, context.db);
    context.bindList<TFAbout>(u"aAPropos"_s, context.dm);
}
