// Commands that compute royalty statements and print or export them.
#include "cli/CliCommands.h"
#include "cli/CliStatementPrinting.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "core/Progress.h"
#include "statements/PhotocopyShare.h"
#include "statements/StatementCalculator.h"
#include "statements/StatementWindowPreferences.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// Returns nothing when the option is absent, since the missing key reads as an empty string that
// toInt rejects, and also when the value is not an integer.
std::optional<int> integerOption(const CommandOptions& options, const QString& name)
{
    bool ok = false;
    const int value = options.values.value(name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<CalculationRange> computeRange(const Context& context)
{
    // Only these four value options are accepted and there are no switches, so any other argument,
    // or a value option given last with nothing after it, prints an error and ends the command.
    const auto options = parseOptions(context.commandArguments,
                                      {u"--from"_s, u"--to"_s, u"--sales-from"_s, u"--sales-to"_s}, {}, u"compute"_s);
    if (!options)
        return std::nullopt;
    const std::optional<int> from = integerOption(*options, u"--from"_s);
    const std::optional<int> to = integerOption(*options, u"--to"_s);
    // Both bounds are required; neither one has a default.
    if (!from || !to) {
        printError(u"La commande compute attend --from N --to M."_s);
        return std::nullopt;
    }
    // The sales dates start out null and stay null unless one of the two sales options is given.
    CalculationRange range{*from, *to, {}, {}};
    const bool hasFrom = options->values.contains(u"--sales-from"_s);
    const bool hasTo = options->values.contains(u"--sales-to"_s);
    // Naming either sales option requires both. The missing one reads as an empty string, which
    // parses to an invalid QDate, and hasSalesDates then decides whether the pair is accepted.
    if (hasFrom || hasTo) {
        range.salesFrom = QDate::fromString(options->values.value(u"--sales-from"_s), Qt::ISODate);
        range.salesTo = QDate::fromString(options->values.value(u"--sales-to"_s), Qt::ISODate);
        if (!range.hasSalesDates()) {
            printError(u"Les dates de ventes s'écrivent --sales-from AAAA-MM-JJ --sales-to AAAA-MM-JJ."_s);
            return std::nullopt;
        }
    }
    return range;
}

// An empty linesFile or pdfFile means that export was not asked for.
struct StatementArguments {
    StatementRequest request;
    QString linesFile;
    QString pdfFile;
};

std::optional<StatementArguments> statementArguments(const Context& context)
{
    const auto options = parseOptions(
        context.commandArguments, {u"--company"_s, u"--holder"_s, u"--group"_s, u"--pdf"_s, u"--lines"_s},
        {u"--no-sacem"_s, u"--no-direct"_s, u"--gescom"_s, u"--ignore-private-copy"_s}, u"statement"_s);
    if (!options)
        return std::nullopt;
    const std::optional<int> company = integerOption(*options, u"--company"_s);
    const bool holder = options->values.contains(u"--holder"_s);
    const bool group = options->values.contains(u"--group"_s);
    // holder == group rejects both cases at once: both options given, or neither.
    if (!company || holder == group) {
        printError(u"La commande statement attend --company ID et --holder CODE ou --group CODE."_s);
        return std::nullopt;
    }
    StatementArguments arguments;
    StatementRequest& r = arguments.request;
    r.company = *company;
    // The code comes from whichever of the two options was given, and the second member records
    // whether it names a group.
    r.holder = {options->values.value(holder ? u"--holder"_s : u"--group"_s), group};
    // SACEM and direct rights are on unless switched off; commercial movements and ignoring
    // private copy are off unless switched on.
    r.options.sacemRights = !options->switches.contains(u"--no-sacem"_s);
    r.options.directRights = !options->switches.contains(u"--no-direct"_s);
    r.options.commercialMovements = options->switches.contains(u"--gescom"_s);
    r.options.ignorePrivateCopy = options->switches.contains(u"--ignore-private-copy"_s);
    arguments.linesFile = options->values.value(u"--lines"_s);
    arguments.pdfFile = options->values.value(u"--pdf"_s);
    return arguments;
}

bool writeLines(const QString& path, const QList<StatementLine>& lines)
{
    QFile file(path);
    // Truncate replaces any existing file, and Text mode writes the platform's line endings.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        printError(u"Impossible d'écrire le fichier "_s + path + u" : "_s + file.errorString());
        return false;
    }
    QTextStream out(&file);
    writeCsvRow(out, QStringList{u"cocv"_s, u"titre"_s, u"type"_s, u"repartorigine"_s, u"provenance"_s,
                                 u"quantite"_s, u"montant"_s, u"qp"_s, u"du"_s, u"codecle"_s});
    // Amounts go through fullPrecision, so every digit is written with no exponent, while the
    // quantity is a plain integer.
    for (const StatementLine& l : lines)
        writeCsvRow(out, QStringList{l.cocv, l.titre, l.type, l.repartorigine, l.provenance,
                                     QString::number(l.quantite), fullPrecision(l.montant), fullPrecision(l.qp),
                                     fullPrecision(l.du), l.codecle});
    out.flush();
    // Write errors show up only in the stream status once the buffer is flushed, so flush must
    // come before the check.
    return out.status() == QTextStream::Ok;
}

// Prints one key=value line per total in this fixed order, then charges as 1 or 0.
void printTotals(QTextStream& out, const StatementTotals& t)
{
    const std::pair<const char16_t*, double> amounts[] = {
        {u"totbrut", t.totbrut}, {u"credit", t.credit},     {u"acompte", t.acompte},
        {u"frais", t.frais},     {u"creditsex", t.creditsex}, {u"seam", t.seam},
        {u"tot1", t.tot1},       {u"tvaplus", t.tvaplus},   {u"tvamoins", t.tvamoins},
        {u"agessa", t.agessa},   {u"csgi", t.csgi},         {u"csgni", t.csgni},
        {u"rds", t.rds},         {u"netimposable", t.netimposable}, {u"net", t.net},
    };
    for (const auto& [name, value] : amounts)
        out << QString::fromUtf16(name) << u'=' << fullPrecision(value) << '\n';
    out << u"charges="_s << (t.chargesShown ? 1 : 0) << '\n';
}

} // namespace

// Exit codes: 2 for bad arguments, 1 when the database cannot be opened or the calculation fails,
// 0 on success.
int computeStatements(Context& context)
{
    const std::optional<CalculationRange> range = computeRange(context);
    if (!range)
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    // The steps of "Calculer !" on stderr: a long calculation shows where it is.
    ConsoleProgress progress(true);
    StatementCalculator calculator(opened->dm->Dblirado(), opened->prompter, progress);
    const auto calculation = calculator.calculate(*range);
    if (!calculation)
        return 1;
    // The last progress line shows how long the calculation took.
    progress.setStep(StatementCalculator::elapsedText(calculation->elapsedSeconds));
    // The statements printed next read the sales dates of this calculation,
    // as the window would from its fields.
    statementwindowpreferences::setRange(*range);
    // The estimate goes to stdout as CSV, one row per holder, with amounts rounded to two
    // decimals.
    writeCsvRow(context.out, QStringList{u"societe"_s, u"codecle"_s, u"nom"_s, u"montant"_s});
    for (const EstimateRow& row : calculation->estimate)
        writeCsvRow(context.out, QStringList{QString::number(row.company), row.codecle, row.nom,
                                             QString::number(row.amount, 'f', 2)});
    return 0;
}

// The period and sales dates are not read from the arguments. They come from the range that
// computeStatements stored, so compute must have run first.
int printStatement(Context& context)
{
    std::optional<StatementArguments> arguments = statementArguments(context);
    if (!arguments)
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    StatementRequest& request = arguments->request;
    request.range = statementwindowpreferences::range();

    std::optional<PhotocopyShare> photocopy;
    // The photocopy share is computed only for --gescom. It stays empty when no period runs
    // exactly from the first to the last distribution of the range.
    if (request.options.commercialMovements) {
        try {
            if (const auto period = statementinputs::periodOfRange(db, request.range.firstNumber,
                                                                   request.range.lastNumber))
                photocopy = PhotocopyShare::compute(db, *period);
            else
                opened->prompter.inform(u"Aucune période ne va de la répartition "_s
                                        + QString::number(request.range.firstNumber) + u" à "_s
                                        + QString::number(request.range.lastNumber)
                                        + u" : pas de droits SEAM sur photocopies."_s);
        } catch (const DatabaseError& e) {
            // A database error while finding the period or computing the share ends the command
            // with code 1.
            printError(e.message());
            return 1;
        }
        // The pointer refers to the local optional, which lives until the end of this function and
        // so outlasts the statement call.
        request.photocopy = photocopy ? &*photocopy : nullptr;
    }

    // A single statement is quick, so no progress is shown.
    SilentProgress progress;
    StatementCalculator calculator(db, opened->prompter, progress);
    const std::optional<HolderStatement> statement = calculator.statement(request);
    if (!statement)
        return 1;
    // The lines file is written before the PDF, and either failure ends the command before the
    // totals are printed.
    if (!arguments->linesFile.isEmpty() && !writeLines(arguments->linesFile, statement->lines))
        return 1;
    if (!arguments->pdfFile.isEmpty()
        && writeStatementPdf(db, opened->prompter, calculator, request, *statement, arguments->pdfFile) != 0)
        return 1;
    // Totals reach stdout only once every requested file has been written.
    printTotals(context.out, statement->totals);
    return 0;
}

int writeStatements(Context& context)
{
    // Parsing and running the command are handled by writeStatementsCommand.
    return writeStatementsCommand(context);
}

} // namespace cli
