#include "partners/ui/PartnerCommands.h"

#include "catalogue/ui/CatalogueNavigator.h"
#include "core/ui/CommandContext.h"
#include "partners/ui/TFCreerCorOe.h"
#include "partners/ui/TFLiradoVersCatShip.h"
#include "partners/ui/TFMakeCorOe.h"

#include <QObject>

using namespace Qt::StringLiterals;

void bindPartnerCommands(CommandContext& context)
{
    context.bindList<TFLiradoVersCatShip>(u"aExportCatShip"_s, context.db, context.prompter);
    context.bindList<TFCreerCorOe>(u"aCreerCodesCorOe"_s, context.db, context.prompter);

    Database& db = context.db;
    Prompter& prompter = context.prompter;
    QWidget* frame = context.frame;
    CatalogueNavigator::instance().makeWorkCorrespondence = [&db, &prompter, frame](const QString& cocv) {
        TFMakeCorOe card(db, prompter, cocv, frame);
        card.exec();
    };
    // The opener holds the main window's connection: it must not outlive it,
    // unless a newer main window has bound its own meanwhile.
    static int binding = 0;
    const int mine = ++binding;
    if (frame) {
        QObject::connect(frame, &QObject::destroyed, [mine] {
            if (mine == binding)
                CatalogueNavigator::instance().makeWorkCorrespondence = nullptr;
        });
    }
}
