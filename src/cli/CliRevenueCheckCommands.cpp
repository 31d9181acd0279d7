// The revenue checks on imported distributions and the profitability of a
// rights holder's works.
#include "catalogue/HolderProfitability.h"
#include "catalogue/HolderProfitabilityReport.h"
#include "core/report/ReportRenderer.h"
#include "cli/CliCommands.h"
#include "cli/CliRowOutput.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "core/DataModule.h"
#include "catalogue/DepShareCheck.h"
#include "catalogue/LostWorks.h"
#include "distributions/WorksByRevenue.h"

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// Prints the group block: a header row, then one CSV row per group in list order, with the three
// amounts written through fullAmount so no digit is rounded away; checkFilm and checkWork both use
// it.
void writeGroups(QTextStream& out, const QList<DepShareCheck::Group>& groups)
{
    // The header names must stay in the same order as the fields written for each group below, or
    // the columns no longer line up.
    writeCsvRow(out, QStringList{u"cocv"_s, u"titre"_s, u"qp"_s, u"typead"_s, u"beneficiaire"_s, u"salles"_s,
                                 u"horssalles"_s});
    for (const DepShareCheck::Group& g : groups)
        writeCsvRow(out, QStringList{g.cocv, g.titre, fullAmount(g.qp), g.typeAd, g.beneficiaire,
                                     fullAmount(g.salles), fullAmount(g.horsSalles)});
}

// Starts with a blank line so the consistency block stands apart from the block printed before it,
// then writes one row per entry with the text that state() gives.
void writeConsistency(QTextStream& out, const DepShareCheck::Result& result)
{
    out << '\n';
    writeCsvRow(out, QStringList{u"cocv"_s, u"beneficiaire"_s, u"etat"_s});
    for (const DepShareCheck::Consistency& c : result.consistency)
        writeCsvRow(out, QStringList{c.cocv, c.beneficiaire, c.state()});
}

// Opens the upgraded database and returns 1 if that fails; otherwise it returns what the callback
// returns. A DatabaseError thrown inside the callback is printed and becomes exit code 1, and any
// other exception passes through. The Database reference is only valid while `opened` lives, so
// the callback must not keep it.
template <typename Run>
int guarded(Context& context, Run run)
{
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        return run(opened->dm->Dblirado());
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
}

} // namespace

// Exit codes are 2 for bad or missing options, 1 for an unknown film or a database error, and 0 on
// success. Output is three CSV blocks separated by blank lines: the groups, the detail lines, then
// the consistency states.
int checkFilm(Context& context)
{
    const auto options =
        parseOptions(context.commandArguments, {u"--film"_s, u"--from"_s, u"--to"_s}, {}, u"check-film"_s);
    if (!options)
        return 2;
    // Trimmed, so a code made only of spaces counts as missing and gives the usage error.
    const QString film = options->values.value(u"--film"_s).trimmed();
    const auto range = rangeOptions(*options, u"--from"_s, u"--to"_s);
    // rangeOptions needs both bounds as whole numbers. Nothing here checks that --from is not
    // greater than --to.
    if (film.isEmpty() || !range) {
        printError(u"La commande check-film attend --film CODE --from N --to M."_s);
        return 2;
    }
    return guarded(context, [&](Database& db) {
        // Checks that the film exists before running the check, so an unknown code gives a message
        // and exit code 1 rather than empty blocks.
        if (db.scalar(u"SELECT COUNT(*) FROM films WHERE codefilm = ?"_s, {film}).toInt() == 0) {
            printError(u"Aucun film n'a le code "_s + film + u'.');
            return 1;
        }
        const DepShareCheck::Result result = DepShareCheck(db).film(film, range->first, range->second);
        writeGroups(context.out, result.groups);
        context.out << '\n';
        writeCsvRow(context.out, QStringList{u"cocv"_s, u"titre"_s, u"typead"_s, u"beneficiaire"_s, u"qp"_s,
                                             u"salles"_s, u"horssalles"_s, u"repartorigine"_s, u"rubrique"_s});
        for (const DepShareCheck::Line& l : result.lines)
            writeCsvRow(context.out, QStringList{l.cocv, l.titre, l.typeAd, l.beneficiaire, fullAmount(l.qp),
                                                 fullAmount(l.salles), fullAmount(l.horsSalles),
                                                 QString::number(l.repartOrigine), l.rubrique});
        writeConsistency(context.out, result);
        return 0;
    });
}

// --origin is optional. When it is absent, 0 is used, which the usage text describes as all
// distributions. When it is present but not a whole number, the command stops with code 2. For
// example, "--origin abc" gives nullopt and the usage error, while no --origin gives 0.
int checkWork(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--cocv"_s, u"--origin"_s}, {}, u"check-work"_s);
    if (!options)
        return 2;
    const QString cocv = options->values.value(u"--cocv"_s).trimmed();
    const std::optional<int> origin =
        options->values.contains(u"--origin"_s) ? integerOption(*options, u"--origin"_s) : std::optional<int>(0);
    if (cocv.isEmpty() || !origin) {
        printError(u"La commande check-work attend --cocv CODE [--origin N] (0 : toutes les répartitions)."_s);
        return 2;
    }
    // Runs against the opened database. An unknown work code returns 1 before any CSV is written.
    return guarded(context, [&](Database& db) {
        if (db.scalar(u"SELECT COUNT(*) FROM oeu WHERE cocv = ?"_s, {cocv}).toInt() == 0) {
            printError(u"Aucune oeuvre n'a le code "_s + cocv + u'.');
            return 1;
        }
        const DepShareCheck::Result result = DepShareCheck(db).work(cocv, *origin);
        // The per-work totals come first. They are followed by a blank line, the groups, and the
        // consistency block, which writes its own leading blank line.
        writeCsvRow(context.out,
                    QStringList{u"cocv"_s, u"titre"_s, u"salles"_s, u"horssalles"_s, u"qp"_s});
        for (const DepShareCheck::WorkTotal& w : result.works)
            writeCsvRow(context.out, QStringList{w.cocv, w.titre, fullAmount(w.salles), fullAmount(w.horsSalles),
                                                 fullAmount(w.qp)});
        context.out << '\n';
        writeGroups(context.out, result.groups);
        writeConsistency(context.out, result);
        return 0;
    });
}

// Every option is validated before the database is opened, so a usage error never touches the
// database and returns 2.
int worksByRevenue(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--company"_s, u"--from"_s, u"--to"_s,
                                      u"--origin"_s}, {}, u"works-by-revenue"_s);
    if (!options)
        return 2;
    WorksByRevenue::Request request;
    const std::optional<int> company = integerOption(*options, u"--company"_s);
    const auto range = rangeOptions(*options, u"--from"_s, u"--to"_s);
    // Defaults to "all". The value is matched exactly against the table below, so "Local" or "ALL"
    // is rejected with the usage error.
    const QString origin = options->values.value(u"--origin"_s, u"all"_s);
    // Static, so the table is built once on the first call and reused afterwards.
    static const QHash<QString, WorksByRevenue::Origin> origins{{u"local"_s, WorksByRevenue::Origin::Local},
                                                                {u"foreign"_s, WorksByRevenue::Origin::Foreign},
                                                                {u"all"_s, WorksByRevenue::Origin::All}};
    if (!company || !range || !origins.contains(origin)) {
        printError(u"La commande works-by-revenue attend --company ID --from N --to M "
                   u"[--origin local|foreign|all]."_s);
        return 2;
    }
    // The request is filled only after validation, so each dereference here has a value.
    request.company = *company;
    request.firstOrigin = range->first;
    request.lastOrigin = range->second;
    request.origin = origins.value(origin);
    return guarded(context, [&](Database& db) {
        writeCsvRow(context.out, QStringList{u"cocv"_s, u"titre"_s, u"concerts"_s, u"diffusion"_s, u"cinema"_s,
                                             u"television"_s, u"phono"_s});
        // One CSV row per row that WorksByRevenue returns, with the five revenue amounts written
        // at full precision.
        for (const WorksByRevenue::Row& r : WorksByRevenue(db).rows(request))
            writeCsvRow(context.out, QStringList{r.cocv, r.titre, fullAmount(r.concerts), fullAmount(r.diffusion),
                                                 fullAmount(r.cinema), fullAmount(r.television),
                                                 fullAmount(r.phono)});
        return 0;
    });
}

// Always lists the candidates found in the range. Only with --create does it go on to ask for
// confirmation and create the works; --yes answers the question without waiting for input.
int lostWorks(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--from"_s, u"--to"_s},
                                      {u"--create"_s, u"--yes"_s}, u"lost-works"_s);
    if (!options)
        return 2;
    const auto range = rangeOptions(*options, u"--from"_s, u"--to"_s);
    if (!range) {
        printError(u"La commande lost-works attend --from N --to M [--create] [--yes]."_s);
        return 2;
    }
    return guarded(context, [&](Database& db) {
        LostWorks lost(db);
        const QList<LostWorks::Candidate> candidates = lost.find(range->first, range->second);
        writeCsvRow(context.out, QStringList{u"cocv"_s, u"titre"_s});
        for (const LostWorks::Candidate& c : candidates)
            writeCsvRow(context.out, QStringList{c.cocv, c.titre});
        // Without --create the command is a read-only listing and ends here with 0.
        if (!options->switches.contains(u"--create"_s))
            return 0;
        ConsolePrompter prompter(options->switches.contains(u"--yes"_s));
        // The question is asked only when there are candidates. With an empty list the check
        // short-circuits and create is still called; for example, 0 candidates with --create gives
        // no prompt and prints the count that create returns.
        if (!candidates.isEmpty()
            && prompter.ask(LostWorks::createQuestion(candidates.size()), Choices::YesNo, Answer::No)
                != Answer::Yes) {
            // A refusal returns 1 after the candidate list has already been printed, and nothing
            // is created.
            printError(u"Création abandonnée : aucune oeuvre créée (confirmez avec --yes)."_s);
            return 1;
        }
        ConsoleProgress progress(false);
        // create is given the same range rather than the listed candidates, and the number it
        // returns is what gets printed.
        const int created = lost.create(range->first, range->second, progress);
        context.out << u"Oeuvres créées : "_s << created << '\n';
        return 0;
    });
}

// Prints either the weighted rows (--weighted) or the net rows as CSV, and builds the matching
// printable table. With --pdf, that table is also written to the file given.
int holderProfitability(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--holder"_s, u"--pdf"_s}, {u"--weighted"_s},
                                      u"holder-profitability"_s);
    if (!options)
        return 2;
    const QString holder = options->values.value(u"--holder"_s).trimmed();
    if (holder.isEmpty()) {
        printError(u"La commande holder-profitability attend --holder CODE [--weighted] [--pdf FICHIER]."_s);
        return 2;
    }
    const bool weighted = options->switches.contains(u"--weighted"_s);
    return guarded(context, [&](Database& db) {
        // Checks that the holder exists first, so the name query below only runs for a known code.
        if (db.scalar(u"SELECT COUNT(*) FROM ad WHERE codecle = ?"_s, {holder}).toInt() == 0) {
            printError(u"Aucun ayant droit n'a le code clé "_s + holder + u'.');
            return 1;
        }
        HolderProfitability profitability(db);
        const QString name = db.scalar(u"SELECT nom FROM ad WHERE codecle = ?"_s, {holder}).toString();
        // Filled by whichever branch runs, and used only when --pdf is given.
        TableReport printed;
        if (weighted) {
            const QList<HolderProfitability::WeightedRow> rows = profitability.weighted(holder);
            // The report is dated with today's date.
            printed = holderprofitabilityreport::weighted(rows, name, QDate::currentDate());
            writeCsvRow(context.out, QStringList{u"cocv"_s, u"titre"_s, u"dep"_s, u"tauxdep"_s, u"drm"_s,
                                                 u"tauxdrm"_s, u"phono"_s, u"tauxphono"_s, u"total"_s});
            // Each row shows the amount and rate for dep, drm and phono, then the total that the
            // row itself computes.
            for (const HolderProfitability::WeightedRow& r : rows)
                writeCsvRow(context.out,
                            QStringList{r.cocv, r.titre, fullAmount(r.dep.montant), fullAmount(r.dep.taux),
                                        fullAmount(r.drm.montant), fullAmount(r.drm.taux), fullAmount(r.phono.montant),
                                        fullAmount(r.phono.taux), fullAmount(r.total())});
        } else {
            const QList<HolderProfitability::NetRow> rows = profitability.net(holder);
            printed = holderprofitabilityreport::net(rows, name, holder, QDate::currentDate());
            writeCsvRow(context.out, QStringList{u"cocv"_s, u"titre"_s, u"collecte"_s, u"reverse"_s, u"net"_s});
            // The net column comes from the row's own net(), not from a value computed here.
            for (const HolderProfitability::NetRow& r : rows)
                writeCsvRow(context.out, QStringList{r.cocv, r.titre, fullAmount(r.collecte), fullAmount(r.reverse),
                                                     fullAmount(r.net())});
        }
        // The PDF is written after the CSV has already gone to the output. If writing fails, the
        // error text is printed and the command returns 1, but the CSV stays printed.
        if (options->values.contains(u"--pdf"_s)) {
            QString error;
            if (!ReportRenderer::writePdf(printed.toReport(), options->values.value(u"--pdf"_s), &error)) {
                printError(error);
                return 1;
            }
        }
        return 0;
    });
}

} // namespace cli
