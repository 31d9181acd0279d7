/*
 * Binds the report windows and three listings to the main window's commands. Six windows go
 * through bindList. The works without rights and the two DEP/DRM checks have no inputs, so their
 * openers read the data under a wait cursor and go straight to the print preview; a database
 * failure is told through the prompter and nothing is shown.
 */
#include "reports/ui/ReportCommands.h"

#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/CommandContext.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "reports/CatalogueChecks.h"
#include "reports/DepDrmChecks.h"
#include "reports/ui/TFAnalyseCopiePrivee.h"
#include "reports/ui/TFAttributionsProportionnelles.h"
#include "reports/ui/TFCatalogueOeuvres.h"
#include "reports/ui/TFImprimeCatalogueAd.h"
#include "reports/ui/TFListingSeam.h"
#include "reports/ui/TFRentabiliteOeuvres.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A listing without inputs goes straight to the preview.
void previewWorksWithoutRights(Database& db, Prompter& prompter, QWidget* parent)
{
    // The listing is built inside the try so WaitCursor ends with that block, before the preview
    // opens; the catch returns, so *listing is only read once it holds a value.
    std::optional<TableReport> listing;
    try {
        WaitCursor wait;
        listing = cataloguechecks::worksWithoutRightsReport(cataloguechecks::worksWithoutRights(db));
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
        return;
    }
    ReportPreview::preview(*listing, prompter, parent, u"Oeuvres n'ayant jamais généré de droits SACEM"_s);
}

void previewDepDrmCheck(Database& db, Prompter& prompter, QWidget* parent, depdrmchecks::Kind kind)
{
    // Same shape as the listing above; kind picks both the lines read and the title shown.
    std::optional<TableReport> listing;
    try {
        WaitCursor wait;
        listing = depdrmchecks::report(depdrmchecks::lines(db, kind), kind);
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
        return;
    }
    ReportPreview::preview(*listing, prompter, parent, depdrmchecks::title(kind));
}

} // namespace

void bindReportCommands(CommandContext& context)
{
    context.bindList<TFRentabiliteOeuvres>(u"aCalculRentabiliteOeuvres"_s, context.db, context.prompter);
    context.bindList<TFAttributionsProportionnelles>(u"aAttributionProportionnelles"_s, context.db, context.prompter);
    context.bindList<TFCatalogueOeuvres>(u"aListingOeuvres"_s, context.db, context.prompter);
    context.bindList<TFImprimeCatalogueAd>(u"aListingCatalogueAD"_s, context.db, context.prompter);
    context.bindList<TFListingSeam>(u"aListingSeam"_s, context.db, context.prompter);
    context.bindList<TFAnalyseCopiePrivee>(u"aAnalyseCopiePrivee"_s, context.db, context.prompter);
    // The lambdas capture the database and prompter by reference and the frame pointer by value,
    // so they do not hold on to the context itself.
    Database& db = context.db;
    Prompter& prompter = context.prompter;
    QWidget* frame = context.frame;
    context.commands.setOpener(u"aOeuvresInactives"_s,
                               [&db, &prompter, frame] { previewWorksWithoutRights(db, prompter, frame); });
    // The two DEP/DRM checks share one function; only the kind passed differs.
    context.commands.setOpener(u"aVerifDRMPurs"_s, [&db, &prompter, frame] {
        previewDepDrmCheck(db, prompter, frame, depdrmchecks::Kind::DrmOnly);
    });
    context.commands.setOpener(u"aVerifCoeffDEPDRM"_s, [&db, &prompter, frame] {
        previewDepDrmCheck(db, prompter, frame, depdrmchecks::Kind::Ratio);
    });
}
