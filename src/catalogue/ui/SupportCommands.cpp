#include "catalogue/ui/CatalogueCommands.h"

#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFFicheSupport.h"
#include "catalogue/ui/TFListeDis.h"
#include "catalogue/ui/TFListeFilms.h"
#include "catalogue/ui/TFListeGroupesDisques.h"
#include "catalogue/ui/TFVerifFilm.h"
#include "catalogue/ui/TFrechercheOePerdues.h"
#include "core/ui/CommandContext.h"

using namespace Qt::StringLiterals;

void bindSupportCommands(CommandContext& context)
{
    context.bindList<TFListeDis>(u"aListeDIS"_s, context.db, context.prompter, context.windows);
    context.bindList<TFListeGroupesDisques>(u"aGroupesDisques"_s, context.db, context.prompter, context.windows);
    context.bindList<TFListeFilms>(u"aListeFILM"_s, context.db, context.prompter, context.windows);

    Database& db = context.db;
    Prompter& prompter = context.prompter;
    ListWindowManager& windows = context.windows;
    QWidget* frame = context.frame;
    CatalogueNavigator& navigator = CatalogueNavigator::instance();
    navigator.openSupport = [&db, &prompter, &windows](const QString& prefix, const QString& suffix) {
        TFFicheSupport::open(windows, db, prompter, {prefix, suffix});
    };
    navigator.openWorkCheck = [&db, &prompter, &windows](const QString& cocv, int origin) {
        windows.showNewWindow<TFVerifOeuDG>(db, prompter, cocv, origin);
    };
    navigator.openLostWorks = [&db, &prompter, frame] {
        TFrechercheOePerdues window(db, prompter, frame);
        window.exec();
    };
    // The openers hold the main window's connection and area: they must not
    // outlive them, unless a newer main window has bound its own meanwhile.
    static int binding = 0;
    const int mine = ++binding;
    if (frame) {
        QObject::connect(frame, &QObject::destroyed, [mine] {
            if (mine != binding)
                return;
            CatalogueNavigator& current = CatalogueNavigator::instance();
            current.openSupport = nullptr;
            current.openWorkCheck = nullptr;
            current.openLostWorks = nullptr;
        });
    }
}
