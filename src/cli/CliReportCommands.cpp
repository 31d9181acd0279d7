// Commands of the analyses and listings: the rows as CSV, the printed report
// on request.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "core/report/ReportRenderer.h"
#include "reports/CatalogueChecks.h"
#include "reports/WorkProfitability.h"

using namespace Qt::StringLiterals;

namespace cli {

namespace {

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The PDF of a report when --pdf names a file; false (with a message) when
// it could not be written.
bool writePdfIfAsked(const CommandOptions& options, const Report& report)
{
    const QString path = options.values.value(u"--pdf"_s);
    if (path.isEmpty())
        return true;
    QString error;
    if (ReportRenderer::writePdf(report, path, &error))
        return true;
    printError(error.isEmpty() ? u"Impossible d'écrire le fichier "_s + path + u'.' : error);
    return false;
}

} // namespace

int workProfitability(Context& context)
{
    const auto options = parseOptions(context.commandArguments,
                                      {u"--from"_s, u"--to"_s, u"--company"_s, u"--group"_s, u"--pdf"_s}, {},
                                      u"work-profitability"_s);
    if (!options)
        return 2;
    const std::optional<int> first = wholeNumber(options->values.value(u"--from"_s));
    const std::optional<int> last = wholeNumber(options->values.value(u"--to"_s));
    const bool byCompany = options->values.contains(u"--company"_s);
    const bool byGroup = options->values.contains(u"--group"_s);
    const std::optional<int> id =
        wholeNumber(options->values.value(byCompany ? u"--company"_s : u"--group"_s));
    if (!first || !last || byCompany == byGroup || !id) {
        printError(u"La commande work-profitability attend --from N --to M et soit --company ID, soit --group ID."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    using workprofitability::Selection;
    const Selection selection{byCompany ? Selection::Kind::Company : Selection::Kind::Group, *id};
    QList<workprofitability::Row> rows;
    QString title;
    try {
        rows = workprofitability::compute(db, selection, *first, *last);
        title = workprofitability::title(db, selection);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    writeCsvRow(context.out, QStringList{u"cocv"_s, u"titre"_s, u"dep"_s, u"drm"_s, u"phono"_s, u"total"_s});
    for (const workprofitability::Row& r : rows)
        writeCsvRow(context.out, QStringList{r.cocv, r.titre, fullPrecision(r.dep), fullPrecision(r.drm),
                                             fullPrecision(r.phono), fullPrecision(r.total())});
    context.out.flush();
    return writePdfIfAsked(*options, workprofitability::report(rows, title, *first, *last).toReport()) ? 0 : 1;
}

int worksWithoutRights(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--pdf"_s}, {}, u"works-without-rights"_s);
    if (!options)
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    QList<cataloguechecks::WorkTitle> works;
    try {
        works = cataloguechecks::worksWithoutRights(opened->dm->Dblirado());
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    writeCsvRow(context.out, QStringList{u"cocv"_s, u"titre"_s});
    for (const cataloguechecks::WorkTitle& w : works)
        writeCsvRow(context.out, QStringList{w.cocv, w.titre});
    context.out.flush();
    return writePdfIfAsked(*options, cataloguechecks::worksWithoutRightsReport(works).toReport()) ? 0 : 1;
}

int proportionalAttributions(Context& context)
{
    const auto options =
        parseOptions(context.commandArguments, {u"--from"_s, u"--to"_s, u"--pdf"_s}, {}, u"proportional"_s);
    if (!options)
        return 2;
    const std::optional<int> first = wholeNumber(options->values.value(u"--from"_s));
    const std::optional<int> last = wholeNumber(options->values.value(u"--to"_s));
    if (!first || !last) {
        printError(u"La commande proportional attend --from N --to M, deux numéros de répartition entiers."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    QList<cataloguechecks::Attribution> rows;
    try {
        rows = cataloguechecks::proportionalAttributions(opened->dm->Dblirado(), *first, *last);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    writeCsvRow(context.out, QStringList{u"code"_s, u"nom"_s, u"dep"_s, u"drm"_s, u"phono"_s, u"total"_s});
    for (const cataloguechecks::Attribution& a : rows)
        writeCsvRow(context.out, QStringList{a.code, a.nom, fullPrecision(a.dep), fullPrecision(a.drm),
                                             fullPrecision(a.phono), fullPrecision(a.total())});
    context.out.flush();
    return writePdfIfAsked(*options, cataloguechecks::proportionalAttributionsReport(rows, *first, *last).toReport())
               ? 0
               : 1;
}

} // namespace cli
