// The general contracts of SACEM (CGP1) and the contracts of the original
// publishers of the holding tables.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "core/Progress.h"
#include "sacem/Cgp1Import.h"
#include "sacem/GeneralContracts.h"
#include "sacem/OriginalPublishers.h"

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// Returns true only when the command got no arguments. Otherwise it prints the error naming the
// command, and callers turn false into exit code 2.
bool noArguments(const Context& context, const QString& command)
{
    if (context.commandArguments.isEmpty())
        return true;
    printError(u"La commande "_s + command + u" n'attend aucun argument."_s);
    return false;
}

} // namespace

// Expects exactly one argument, the file path. An argument starting with "--" is rejected so that
// a stray option is not read as a file name.
int importCgp1(Context& context)
{
    if (context.commandArguments.size() != 1 || context.commandArguments.first().startsWith(u"--"_s)) {
        printError(u"La commande import-cgp1 attend le fichier à importer."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    ConsolePrompter prompter;
    SilentProgress progress;
    Cgp1Import import(opened->dm->Dblirado(), prompter, progress);
    // When run fails, the command returns 1 and prints no counters. The counters are printed only
    // after a successful import.
    if (!import.run(context.commandArguments.first()))
        return 1;
    const Cgp1Import::Counters& counters = import.counters();
    context.out << u"Contrats lus : "_s << counters.contractsRead << '\n'
                << u"Contrats ajoutés : "_s << counters.contractsAdded << '\n'
                << u"Contrats remplacés : "_s << counters.contractsReplaced << '\n'
                << u"Ayants droit ajoutés : "_s << counters.holdersAdded << '\n'
                << u"Lignes ignorées : "_s << counters.linesIgnored << '\n'
                << QString(import.finalMessage()).replace(u"\r\n"_s, u"\n"_s) << '\n';
    return 0;
}

int listGeneralContracts(Context& context)
{
    if (!noArguments(context, u"general-contracts"_s))
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        // A DatabaseError from reading the contracts is printed and gives 1, before any CSV header
        // is written.
        const QList<GeneralContract> contracts = generalcontracts::all(opened->dm->Dblirado());
        writeCsvRow(context.out, QStringList{u"code"_s, u"codeced"_s, u"nomced"_s, u"codecess"_s, u"nomcess"_s,
                                             u"datedeb"_s, u"datefin"_s});
        for (const GeneralContract& c : contracts)
            writeCsvRow(context.out, QStringList{c.code, c.assignorCae, c.assignorName, c.assigneeCae,
                                                 c.assigneeName, c.startDate, c.endDate});
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int createOriginalPublishers(Context& context)
{
    if (!noArguments(context, u"ext-auto-publishers"_s))
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    ConsolePrompter prompter;
    // createAuto gives nothing on failure, which becomes exit code 1; otherwise it gives the
    // number of publishers added, which is printed.
    const std::optional<int> added = OriginalPublishers(opened->dm->Dblirado(), prompter).createAuto();
    if (!added)
        return 1;
    context.out << u"Editeurs originaux ajoutés : "_s << *added << '\n';
    return 0;
}

int listPublishersWithoutContract(Context& context)
{
    if (!noArguments(context, u"ext-publishers-without-contract"_s))
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    ConsolePrompter prompter;
    const QList<OriginalPublisher> rows = OriginalPublishers(opened->dm->Dblirado(), prompter).withoutContract();
    writeCsvRow(context.out, QStringList{u"id"_s, u"idad"_s, u"nom"_s, u"codecae"_s});
    for (const OriginalPublisher& row : rows)
        writeCsvRow(context.out, QVariantList{row.id, row.holderId, row.name, row.cae});
    return 0;
}

} // namespace cli
