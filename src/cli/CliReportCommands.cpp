// Commands of the analyses and listings: the rows as CSV, the printed report
// on request.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "reports/CatalogueChecks.h"
#include "reports/DepDrmChecks.h"
#include "reports/WorkProfitability.h"

using namespace Qt::StringLiterals;

namespace cli {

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

int depDrmCheck(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--kind"_s, u"--pdf"_s}, {}, u"dep-drm-check"_s);
    if (!options)
        return 2;
    const QString kindName = options->values.value(u"--kind"_s);
    if (kindName != u"drm-only"_s && kindName != u"ratio"_s) {
        printError(u"La commande dep-drm-check attend --kind drm-only ou --kind ratio."_s);
        return 2;
    }
    const depdrmchecks::Kind kind =
        kindName == u"drm-only"_s ? depdrmchecks::Kind::DrmOnly : depdrmchecks::Kind::Ratio;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    QList<depdrmchecks::Line> lines;
    try {
        lines = depdrmchecks::lines(opened->dm->Dblirado(), kind);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    writeCsvRow(context.out, QStringList{u"cocv"_s, u"titre"_s, u"repartorigine"_s, u"codead"_s, u"nomadorigine"_s,
                                         u"rubrique"_s, u"rubnom"_s, u"montantdep"_s, u"qpdep"_s, u"montantdrm"_s,
                                         u"qpdrm"_s, u"cumul"_s});
    for (const depdrmchecks::Line& l : lines)
        writeCsvRow(context.out,
                    QStringList{l.cocv, l.titre, QString::number(l.repartorigine), l.codead, l.nomadorigine,
                                l.rubrique, l.rubnom, fullPrecision(l.montantdep), fullPrecision(l.qpdep),
                                fullPrecision(l.montantdrm), fullPrecision(l.qpdrm), l.cumul ? u"1"_s : u"0"_s});
    context.out.flush();
    return writePdfIfAsked(*options, depdrmchecks::report(lines, kind).toReport()) ? 0 : 1;
}

} // namespace cli
