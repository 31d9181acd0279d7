// Commands of the analyses and listings: the rows as CSV, the printed report
// on request.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "reports/CatalogueChecks.h"
#include "core/AccountPeriods.h"
#include "reports/DepDrmChecks.h"
#include "reports/HolderCatalogues.h"
#include "reports/PrivateCopy.h"
#include "reports/SeamListing.h"
#include "reports/WorkCatalogue.h"
#include "reports/WorkProfitability.h"

#include <QHash>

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

int catalogueWorks(Context& context)
{
    const auto options =
        parseOptions(context.commandArguments, {u"--company"_s, u"--sort"_s, u"--pdf"_s},
                     {u"--holders"_s, u"--sacem"_s, u"--commercial"_s}, u"catalogue-works"_s);
    if (!options)
        return 2;
    using workcatalogue::Order;
    const std::optional<int> company = wholeNumber(options->values.value(u"--company"_s));
    const QString sort = options->values.value(u"--sort"_s, u"cocv"_s);
    const QHash<QString, Order> orders{{u"cocv"_s, Order::Cocv}, {u"cotage"_s, Order::Cotage}, {u"titre"_s, Order::Titre}};
    if (!company || !orders.contains(sort)) {
        printError(u"La commande catalogue-works attend --company ID et, au choix, --sort cocv|cotage|titre."_s);
        return 2;
    }
    workcatalogue::Options chosen{*company, orders.value(sort), options->switches.contains(u"--holders"_s),
                                  options->switches.contains(u"--sacem"_s),
                                  options->switches.contains(u"--commercial"_s)};
    if ((chosen.sacemShares || chosen.commercialShares) && !chosen.holders) {
        printError(u"Les options --sacem et --commercial demandent --holders."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    QList<workcatalogue::Work> works;
    QString companyName;
    try {
        works = workcatalogue::works(db, chosen);
        companyName = workcatalogue::companyName(db, *company);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    // One line per work, or with --holders one per share (a work without
    // share keeps one line with the holder's columns empty).
    QStringList header{u"cocv"_s, u"titre"_s, u"interprete"_s, u"cotage"_s};
    if (chosen.holders)
        header << u"codecle"_s << u"nom"_s << u"categorie"_s;
    if (chosen.sacemShares)
        header << u"qpdepsacem"_s << u"qpdrmsacem"_s << u"qpphonosacem"_s;
    if (chosen.commercialShares)
        header << u"qpdep"_s << u"qpdrm"_s << u"qpphono"_s << u"qpdivers"_s << u"qpetranger"_s << u"qppartitions"_s
               << u"qprecueils"_s << u"qplicences"_s;
    writeCsvRow(context.out, header);
    for (const workcatalogue::Work& w : works) {
        const QStringList work{w.cocv, w.titre, w.interprete, w.cotage};
        if (!chosen.holders || w.shares.isEmpty()) {
            QStringList line = work;
            while (line.size() < header.size())
                line << QString();
            writeCsvRow(context.out, line);
            continue;
        }
        for (const workcatalogue::Share& s : w.shares) {
            QStringList line = work;
            line << s.codecle << s.nom << s.categorie;
            if (chosen.sacemShares)
                for (double qp : {s.qpdepsacem, s.qpdrmsacem, s.qpphonosacem})
                    line << fullPrecision(qp);
            if (chosen.commercialShares)
                for (double qp : {s.qpdep, s.qpdrm, s.qpphono, s.qpdivers, s.qpetranger, s.qppartitions, s.qprecueils,
                                  s.qplicences})
                    line << fullPrecision(qp);
            writeCsvRow(context.out, line);
        }
    }
    context.out.flush();
    return writePdfIfAsked(*options, workcatalogue::report(works, companyName, chosen).toReport()) ? 0 : 1;
}

int catalogueHolders(Context& context)
{
    const auto options =
        parseOptions(context.commandArguments, {u"--name"_s, u"--sort"_s, u"--pdf"_s},
                     {u"--copublishers"_s, u"--subpublishers"_s, u"--commercial"_s}, u"catalogue-holders"_s);
    if (!options)
        return 2;
    using holdercatalogues::Order;
    const QString sort = options->values.value(u"--sort"_s, u"cocv"_s);
    if (sort != u"cocv"_s && sort != u"titre"_s) {
        printError(u"La commande catalogue-holders trie par --sort cocv ou --sort titre."_s);
        return 2;
    }
    const holdercatalogues::Options chosen{options->values.value(u"--name"_s),
                                           sort == u"titre"_s ? Order::Titre : Order::Cocv,
                                           options->switches.contains(u"--copublishers"_s),
                                           options->switches.contains(u"--subpublishers"_s),
                                           options->switches.contains(u"--commercial"_s)};
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    QList<holdercatalogues::HolderWork> rows;
    try {
        rows = holdercatalogues::holderWorks(opened->dm->Dblirado(), chosen);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    // The detail of the options goes to the printed catalogue only.
    writeCsvRow(context.out,
                QStringList{u"codecle"_s, u"nom"_s, u"cocv"_s, u"titre"_s, u"cotage"_s, u"societe"_s});
    for (const holdercatalogues::HolderWork& r : rows)
        writeCsvRow(context.out, QStringList{r.codecle, r.nom, r.cocv, r.titre, r.cotage, r.societe});
    context.out.flush();
    return writePdfIfAsked(*options, holdercatalogues::report(rows, chosen).toReport()) ? 0 : 1;
}

int seamListing(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--period"_s, u"--pdf"_s}, {}, u"seam-listing"_s);
    if (!options)
        return 2;
    const std::optional<int> periodId = wholeNumber(options->values.value(u"--period"_s));
    if (!periodId) {
        printError(u"La commande seam-listing attend le numéro de la période : --period ID."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    seamlisting::Listing listing;
    try {
        const std::optional<accountperiods::Period> period = accountperiods::find(db, *periodId);
        if (!period) {
            printError(u"Aucune période n'a le numéro "_s + QString::number(*periodId) + u'.');
            return 1;
        }
        listing = seamlisting::compute(db, *period);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    writeCsvRow(context.out, QStringList{u"codecle"_s, u"nom"_s, u"ventes"_s, u"partseam"_s});
    for (const seamlisting::Line& l : listing.lines)
        writeCsvRow(context.out, QStringList{l.codecle, l.nom, fullPrecision(l.ventes), fullPrecision(l.partSeam)});
    context.out.flush();
    return writePdfIfAsked(*options, seamlisting::report(listing).toReport()) ? 0 : 1;
}

int privateCopy(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--from"_s, u"--to"_s, u"--pdf"_s}, {u"--all"_s},
                                      u"private-copy"_s);
    if (!options)
        return 2;
    const std::optional<int> first = wholeNumber(options->values.value(u"--from"_s));
    const std::optional<int> last = wholeNumber(options->values.value(u"--to"_s));
    if (!first || !last) {
        printError(u"La commande private-copy attend --from N --to M, deux numéros de répartition entiers."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    QList<privatecopy::WorkDistribution> rows;
    try {
        rows = privatecopy::analyse(opened->dm->Dblirado(), *first, *last, options->switches.contains(u"--all"_s));
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    // One line per heading, carrying its work and distribution's amounts.
    writeCsvRow(context.out, QStringList{u"cocv"_s, u"titre"_s, u"repartorigine"_s, u"rubrique"_s, u"classe"_s,
                                         u"dep"_s, u"drm"_s, u"cp891"_s, u"cp892"_s, u"cp897"_s, u"manque"_s});
    for (const privatecopy::WorkDistribution& w : rows) {
        QStringList privateCopyAmounts;
        QStringList missing;
        for (int h = privatecopy::Cp891; h < privatecopy::PrivateCopyHeadings; ++h) {
            privateCopyAmounts << (w.privateCopy[h] ? fullPrecision(*w.privateCopy[h]) : QString());
            if (w.missing[h])
                missing << privatecopy::phonoHeading(privatecopy::PrivateCopyHeading(h));
        }
        for (const privatecopy::HeadingLine& l : w.headings)
            writeCsvRow(context.out, QStringList{w.cocv, w.titre, QString::number(w.repartOrigine), l.rubrique,
                                                 privatecopy::className(l.classe), fullPrecision(l.dep),
                                                 fullPrecision(l.drm)}
                                         + privateCopyAmounts + QStringList{missing.join(u' ')});
    }
    context.out.flush();
    return writePdfIfAsked(*options, privatecopy::report(rows, *first, *last)) ? 0 : 1;
}

} // namespace cli
