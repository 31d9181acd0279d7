// Commands of the revenue analyses: the hit parade, the revenue per work and
// period, the analysis by origin and the rights per account, as CSV, with
// their printed report and spreadsheet on request.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "reports/AnalysisSelection.h"
#include "reports/HitParade.h"
#include "reports/OriginAnalysis.h"
#include "reports/RevenueByWork.h"
#include "reports/RightsByAccount.h"
#include "reports/SpreadsheetReport.h"

using namespace Qt::StringLiterals;

namespace cli {

namespace {

const QStringList kSelectionOptions{u"--from"_s,    u"--to"_s,      u"--company"_s, u"--group"_s, u"--account"_s,
                                    u"--type"_s,    u"--heading"_s, u"--origin"_s,  u"--pdf"_s,   u"--xlsx"_s};

// A whole number option between low and high, or its default when absent.
std::optional<int> numberIn(const CommandOptions& options, const QString& name, int low, int high, int absent)
{
    if (!options.values.contains(name))
        return absent;
    const std::optional<int> n = wholeNumber(options.values.value(name));
    if (!n || *n < low || *n > high)
        return std::nullopt;
    return n;
}

// The works, kind of rights, heading, origin and range of the hit parade's
// options; none (with a message) when they do not make one selection.
std::optional<analysis::Selection> readSelection(const CommandOptions& options, const QString& command)
{
    using namespace analysis;
    const QString usage = u"La commande "_s + command
                          + u" attend --from N --to M, au plus une option parmi --company ID, --group ID et "
                            u"--account XXXXXX, --type 0 à 7, --origin 0, 1 ou 2."_s;
    const std::optional<int> first = wholeNumber(options.values.value(u"--from"_s));
    const std::optional<int> last = wholeNumber(options.values.value(u"--to"_s));
    const std::optional<int> type = numberIn(options, u"--type"_s, 0, kRightsTypeCount - 1, 0);
    const std::optional<int> origin = numberIn(options, u"--origin"_s, 0, 2, 0);
    const int scopes = int(options.values.contains(u"--company"_s)) + int(options.values.contains(u"--group"_s))
                       + int(options.values.contains(u"--account"_s));
    if (!first || !last || !type || !origin || scopes > 1) {
        printError(usage);
        return std::nullopt;
    }
    Selection s;
    s.first = *first;
    s.last = *last;
    s.type = RightsType(*type);
    s.origin = Origin(*origin);
    s.heading = options.values.value(u"--heading"_s);
    if (options.values.contains(u"--account"_s)) {
        s.scope = WorkScope::Account;
        s.account = options.values.value(u"--account"_s);
    } else if (options.values.contains(u"--company"_s) || options.values.contains(u"--group"_s)) {
        const bool company = options.values.contains(u"--company"_s);
        const std::optional<int> id = wholeNumber(options.values.value(company ? u"--company"_s : u"--group"_s));
        if (!id) {
            printError(usage);
            return std::nullopt;
        }
        s.scope = company ? WorkScope::Company : WorkScope::Group;
        s.id = *id;
    }
    const QString refused = refusal(s);
    if (!refused.isEmpty()) {
        printError(refused);
        return std::nullopt;
    }
    return s;
}

// The spreadsheet when --xlsx names a file; false when it was not written.
bool writeSpreadsheetIfAsked(const CommandOptions& options, const TableReport& table)
{
    const QString path = options.values.value(u"--xlsx"_s);
    if (path.isEmpty())
        return true;
    ConsolePrompter prompter;
    return spreadsheetreport::write(table, path, prompter) == spreadsheetreport::Outcome::Written;
}

} // namespace

int hitParade(Context& context)
{
    const auto options = parseOptions(context.commandArguments, kSelectionOptions + QStringList{u"--sort"_s}, {},
                                      u"hit-parade"_s);
    if (!options)
        return 2;
    const std::optional<analysis::Selection> selection = readSelection(*options, u"hit-parade"_s);
    const std::optional<int> sort = numberIn(*options, u"--sort"_s, 0, 2, 0);
    if (!selection)
        return 2;
    if (!sort) {
        printError(u"La commande hit-parade attend --sort 0 (montant), 1 (titre) ou 2 (code oeuvre)."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    QList<hitparade::Row> rows;
    QString scope;
    QString heading;
    try {
        rows = hitparade::compute(db, *selection, hitparade::Sort(*sort));
        scope = analysis::scopeText(db, *selection);
        heading = analysis::headingLabel(db, *selection);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    writeCsvRow(context.out, QStringList{u"rang"_s, u"titre"_s, u"cocv"_s, u"montant"_s, u"qte"_s,
                                         u"montantoeuvre"_s, u"tauxgestion"_s});
    for (const hitparade::Row& r : rows)
        writeCsvRow(context.out, QStringList{QString::number(r.rang), r.titre, r.cocv, fullPrecision(r.montant),
                                             QString::number(r.qte), fullPrecision(r.montantOeuvre),
                                             fullPrecision(r.tauxGestion)});
    context.out.flush();
    const bool printed =
        writePdfIfAsked(*options, hitparade::report(rows, scope, analysis::typeText(*selection)).toReport());
    const bool written =
        writeSpreadsheetIfAsked(*options, hitparade::spreadsheet(rows, analysis::rangeText(*selection), heading));
    return printed && written ? 0 : 1;
}

int revenueByWork(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--company"_s, u"--group"_s, u"--pdf"_s},
                                      {u"--all"_s}, u"revenue"_s);
    if (!options)
        return 2;
    const bool byCompany = options->values.contains(u"--company"_s);
    const bool byGroup = options->values.contains(u"--group"_s);
    const bool all = options->switches.contains(u"--all"_s);
    const std::optional<int> id = wholeNumber(options->values.value(byCompany ? u"--company"_s : u"--group"_s));
    if (int(byCompany) + int(byGroup) + int(all) != 1 || (!all && !id)) {
        printError(u"La commande revenue attend --company ID, --group ID ou --all."_s);
        return 2;
    }
    using revenue::Selection;
    const Selection selection{all ? Selection::Kind::All : byCompany ? Selection::Kind::Company
                                                                     : Selection::Kind::Group,
                              id.value_or(0)};
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    QList<revenue::Row> rows;
    QString scope;
    try {
        rows = revenue::compute(db, selection);
        scope = revenue::scopeText(db, selection);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    writeCsvRow(context.out, QStringList{u"cocv"_s, u"titre"_s, u"auteurs"_s, u"repart"_s, u"periode"_s, u"dep"_s,
                                         u"drm"_s, u"phono"_s, u"dd"_s, u"total"_s, u"qte"_s});
    for (const revenue::Row& r : rows)
        writeCsvRow(context.out, QStringList{r.cocv, r.titre, r.auteurs, QString::number(r.repart), r.periode,
                                             fullPrecision(r.dep), fullPrecision(r.drm), fullPrecision(r.phono),
                                             fullPrecision(r.dd), fullPrecision(r.total()), QString::number(r.qte)});
    context.out.flush();
    return writePdfIfAsked(*options, revenue::printed(rows, scope)) ? 0 : 1;
}

int originAnalysis(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--from"_s, u"--to"_s, u"--group"_s, u"--pdf"_s},
                                      {}, u"origin-analysis"_s);
    if (!options)
        return 2;
    const std::optional<int> first = wholeNumber(options->values.value(u"--from"_s));
    const std::optional<int> last = wholeNumber(options->values.value(u"--to"_s));
    std::optional<int> group;
    if (options->values.contains(u"--group"_s))
        group = wholeNumber(options->values.value(u"--group"_s));
    if (!first || !last || (options->values.contains(u"--group"_s) && !group)) {
        printError(u"La commande origin-analysis attend --from N --to M et, au besoin, --group ID."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    QList<originanalysis::Row> rows;
    QString scope;
    try {
        rows = originanalysis::compute(db, *first, *last, group);
        scope = originanalysis::scopeText(db, *first, *last, group);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    writeCsvRow(context.out, QStringList{u"cocv"_s, u"titre"_s, u"periode"_s, u"france"_s, u"etranger"_s,
                                         u"total"_s, u"pctfrance"_s, u"pctetranger"_s});
    for (const originanalysis::Row& r : rows)
        writeCsvRow(context.out, QStringList{r.cocv, r.titre, r.periode(), fullPrecision(r.france),
                                             fullPrecision(r.etranger), fullPrecision(r.total()),
                                             fullPrecision(r.pctFrance()), fullPrecision(r.pctEtranger())});
    context.out.flush();
    return writePdfIfAsked(*options, originanalysis::printed(rows, scope)) ? 0 : 1;
}

int rightsByAccount(Context& context)
{
    const auto options = parseOptions(context.commandArguments, kSelectionOptions + QStringList{u"--corrections"_s},
                                      {u"--real-period"_s}, u"rights-by-account"_s);
    if (!options)
        return 2;
    const std::optional<analysis::Selection> selection = readSelection(*options, u"rights-by-account"_s);
    if (!selection)
        return 2;
    using rightsbyaccount::Corrections;
    const QString corrections = options->values.value(u"--corrections"_s, u"all"_s);
    if (corrections != u"all"_s && corrections != u"only"_s && corrections != u"none"_s) {
        printError(u"La commande rights-by-account attend --corrections all, only ou none."_s);
        return 2;
    }
    rightsbyaccount::Options asked;
    asked.selection = *selection;
    asked.period = options->switches.contains(u"--real-period"_s) ? rightsbyaccount::PeriodKind::Real
                                                                  : rightsbyaccount::PeriodKind::Accounting;
    asked.corrections = corrections == u"only"_s   ? Corrections::Only
                        : corrections == u"none"_s ? Corrections::None
                                                   : Corrections::All;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    QList<rightsbyaccount::Row> rows;
    QString scope;
    QString heading;
    try {
        rows = rightsbyaccount::compute(db, asked);
        scope = analysis::scopeText(db, *selection);
        heading = analysis::headingLabel(db, *selection);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    writeCsvRow(context.out, QStringList{u"code"_s, u"nom"_s, u"montant"_s});
    for (const rightsbyaccount::Row& r : rows)
        writeCsvRow(context.out, QStringList{r.code, r.nom, fullPrecision(r.montant)});
    context.out.flush();
    const bool printed =
        writePdfIfAsked(*options, rightsbyaccount::report(rows, scope, analysis::typeText(*selection)).toReport());
    const bool written = writeSpreadsheetIfAsked(
        *options, rightsbyaccount::spreadsheet(rows, analysis::rangeText(*selection), heading));
    return printed && written ? 0 : 1;
}

} // namespace cli
