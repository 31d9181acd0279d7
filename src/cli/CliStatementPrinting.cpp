// The printed statements and their exports in the batch program.
#include "cli/CliStatementPrinting.h"

#include "cli/CliSupport.h"
#include "core/Progress.h"
#include "statements/AllStatementsExport.h"
#include "statements/StatementPrinting.h"
#include "statements/StatementWindowPreferences.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// Command name shown in the option parser's error messages.
const QString kCommand = u"statements"_s;

// The PDF choice is kept apart from exports, which holds the other three formats and the
// destination folder.
struct StatementsArguments {
    int company = 0;
    StatementOptions options;
    bool pdf = false;
    StatementExportChoice exports;
};

std::optional<int> integerValue(const CommandOptions& options, const QString& name)
{
    bool ok = false;
    const int value = options.values.value(name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// "pdf,royalty,xlsx,csv" in any order and case; false (with a message) on
// any other word.
bool readFormats(const QString& list, StatementsArguments& arguments)
{
    // Words are trimmed and empty parts skipped, so " XLSX ,pdf," reads as xlsx and pdf. A word
    // named twice only sets its flag again.
    for (const QString& word : list.split(u',', Qt::SkipEmptyParts)) {
        const QString format = word.trimmed().toLower();
        if (format == u"pdf"_s)
            arguments.pdf = true;
        else if (format == u"royalty"_s)
            arguments.exports.royalty = true;
        else if (format == u"xlsx"_s)
            arguments.exports.spreadsheet = true;
        else if (format == u"csv"_s)
            arguments.exports.text = true;
        else {
            // The message quotes the word as typed, before trimming and lowercasing.
            printError(u"Format inconnu pour la commande statements : "_s + word
                       + u" (formats : pdf, royalty, xlsx, csv)."_s);
            return false;
        }
    }
    // An explicit "--format ," gives no words and is rejected here. The pdf default applies only
    // when --format is absent.
    if (!arguments.pdf && !arguments.exports.any()) {
        printError(u"La commande statements attend au moins un format (pdf, royalty, xlsx, csv)."_s);
        return false;
    }
    return true;
}

std::optional<StatementsArguments> statementsArguments(const Context& context)
{
    const auto options = parseOptions(context.commandArguments,
                                      {u"--company"_s, u"--dir"_s, u"--format"_s, u"--tiers"_s},
                                      {u"--no-sacem"_s, u"--no-direct"_s, u"--gescom"_s, u"--ignore-private-copy"_s},
                                      kCommand);
    if (!options)
        return std::nullopt;
    const std::optional<int> company = integerValue(*options, u"--company"_s);
    const QString folder = options->values.value(u"--dir"_s);
    // The folder must be named. Whether it exists is checked later, in writeStatementsCommand.
    if (!company || folder.isEmpty()) {
        printError(u"La commande statements attend --company ID et --dir DOSSIER."_s);
        return std::nullopt;
    }
    StatementsArguments arguments;
    arguments.company = *company;
    arguments.exports.folder = folder;
    if (!readFormats(options->values.value(u"--format"_s, u"pdf"_s), arguments))
        return std::nullopt;
    // --tiers is read only for the royalty format; otherwise it is accepted by the parser and
    // ignored.
    if (arguments.exports.royalty) {
        const std::optional<int> tiers = integerValue(*options, u"--tiers"_s);
        if (!tiers) {
            printError(u"Le format royalty attend le tiers destinataire : --tiers ID."_s);
            return std::nullopt;
        }
        arguments.exports.tiersId = *tiers;
    }
    arguments.options.sacemRights = !options->switches.contains(u"--no-sacem"_s);
    arguments.options.directRights = !options->switches.contains(u"--no-direct"_s);
    arguments.options.commercialMovements = options->switches.contains(u"--gescom"_s);
    arguments.options.ignorePrivateCopy = options->switches.contains(u"--ignore-private-copy"_s);
    return arguments;
}

} // namespace

int writeStatementPdf(Database& db, Prompter& prompter, StatementCalculator& calculator,
                      const StatementRequest& request, const HolderStatement& statement, const QString& path)
{
    StatementLayoutSettings settings;
    try {
        // The layout comes from the default page of the statement's range, and reading it can
        // throw. The error goes through the prompter, not printError.
        settings = statementprinting::layoutSettings(db, statementprinting::defaultPage(db, request.range));
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return 1;
    }
    QString error;
    // writePdf fills error when it fails, and that text is passed on unchanged.
    if (!statementprinting::writePdf(statementdocument::single(statement, calculator.authorNames(), settings), path,
                                     &error)) {
        prompter.error(error);
        return 1;
    }
    return 0;
}

int writeStatementsCommand(Context& context)
{
    std::optional<StatementsArguments> arguments = statementsArguments(context);
    if (!arguments)
        return 2;
    // A missing folder is reported before any connection is made to the database.
    if (!QDir(arguments->exports.folder).exists()) {
        printError(u"Le dossier "_s + QDir::toNativeSeparators(arguments->exports.folder) + u" n'existe pas."_s);
        return 1;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();

    AllStatementsRequest request;
    request.company = arguments->company;
    request.options = arguments->options;
    // The range and sales dates of the last "compute", as the window reads
    // them from its fields.
    request.range = statementwindowpreferences::range();
    request.pdf = arguments->pdf;
    request.exports = arguments->exports;
    try {
        // The default page of the stored range applies to every PDF of the run.
        request.page = statementprinting::defaultPage(db, request.range);
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    // One line per holder on stderr: a company's statements take a while.
    ConsoleProgress progress(true);
    const std::optional<AllStatementsOutcome> outcome =
        AllStatementsExport(db, opened->prompter, progress).run(request);
    if (!outcome)
        return 1;
    // A run that writes nothing because the last estimate has no holder for the company still
    // counts as a failure.
    if (outcome->statements == 0) {
        printError(u"La dernière estimation ne compte aucun ayant droit de la société "_s
                   + QString::number(arguments->company) + u"."_s);
        return 1;
    }
    // Prints each written path with the platform's separators, one per line, on stdout.
    for (const QString& file : outcome->files)
        context.out << QDir::toNativeSeparators(file) << '\n';
    return 0;
}

} // namespace cli
