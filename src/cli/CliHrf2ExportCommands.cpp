// The HRF2 declaration export to SACEM: simulation, export, previous exports.
#include "cli/CliCommands.h"
#include "cli/CliRowOutput.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "core/Progress.h"
#include "sacem/Hrf2Export.h"
#include "sacem/Hrf2ExportHistory.h"
#include "sacem/Hrf2Simulation.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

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

// "--import N": nothing when absent, an error when it is not a whole number.
bool importOption(const CommandOptions& options, std::optional<int>& number, const QString& command)
{
    if (!options.values.contains(u"--import"_s))
        return true;
    number = wholeNumber(options.values.value(u"--import"_s));
    if (!number)
        printError(u"La commande "_s + command + u" attend un numéro d'import entier après --import."_s);
    return number.has_value();
}

QStringList checkRow(const hrf2::CheckRow& r)
{
    return {QString::number(r.idoe), r.nomoe, r.cotageoe, r.codecontrat, r.etat, fullPrecision(r.totmcoll),
            fullPrecision(r.totpcoll)};
}

void writeExportReport(QTextStream& out, const QList<hrf2::CheckRow>& report)
{
    writeCsvRow(out, QStringList{u"idoe"_s, u"nomoe"_s, u"cotageoe"_s, u"codecontrat"_s, u"etat"_s, u"totmcoll"_s,
                                 u"totpcoll"_s});
    for (const hrf2::CheckRow& r : report)
        writeCsvRow(out, checkRow(r));
}

// The export number given as the command's only argument.
std::optional<int> exportNumberArgument(const QStringList& arguments, const QString& command, const QString& usage)
{
    const std::optional<int> number = arguments.size() == 1 ? wholeNumber(arguments.first()) : std::nullopt;
    if (!number)
        printError(u"La commande "_s + command + u" attend "_s + usage + u'.');
    return number;
}

} // namespace

int hrf2Simulate(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--import"_s}, {u"--all"_s}, u"hrf2-simulate"_s);
    if (!options)
        return 2;
    Hrf2Simulation::Options simulation;
    if (!importOption(*options, simulation.importNumber, u"hrf2-simulate"_s))
        return 2;
    simulation.includeExported = options->switches.contains(u"--all"_s);
    return guarded(context, [&](Database& db) {
        ConsolePrompter prompter;
        Hrf2Simulation simulate(db, prompter);
        if (simulate.run(simulation) != Hrf2Simulation::Outcome::Checked)
            return 1;
        writeCsvRow(context.out, QStringList{u"idoe"_s, u"nomoe"_s, u"cotageoe"_s, u"codecontrat"_s, u"etat"_s,
                                             u"totmcoll"_s, u"totpcoll"_s, u"totpowned"_s, u"totmowned"_s});
        for (const hrf2::CheckRow& r : simulate.report())
            writeCsvRow(context.out, checkRow(r) + QStringList{fullPrecision(r.totpowned), fullPrecision(r.totmowned)});
        return 0;
    });
}

int hrf2Export(Context& context)
{
    QStringList arguments = context.commandArguments;
    if (arguments.isEmpty() || arguments.last().startsWith(u"--"_s)) {
        printError(u"La commande hrf2-export attend le fichier à écrire en dernier."_s);
        return 2;
    }
    Hrf2Export::Options exportOptions;
    exportOptions.filePath = arguments.takeLast();
    const auto options = parseOptions(arguments, {u"--company"_s, u"--date"_s, u"--max"_s, u"--import"_s,
                                                  u"--report"_s},
                                      {u"--yes"_s}, u"hrf2-export"_s);
    if (!options)
        return 2;
    const std::optional<int> company = wholeNumber(options->values.value(u"--company"_s));
    const QDate date = options->values.contains(u"--date"_s)
        ? QDate::fromString(options->values.value(u"--date"_s), u"yyyy-MM-dd"_s)
        : QDate::currentDate();
    const std::optional<int> maximum =
        options->values.contains(u"--max"_s) ? wholeNumber(options->values.value(u"--max"_s)) : std::optional(450);
    if (!company || !date.isValid() || !maximum || *maximum < 0) {
        printError(u"La commande hrf2-export attend --company ID [--date AAAA-MM-JJ] [--max N] [--import N] "
                   u"[--report FICHIER] [--yes] FICHIER."_s);
        return 2;
    }
    if (!importOption(*options, exportOptions.importNumber, u"hrf2-export"_s))
        return 2;
    exportOptions.companyId = *company;
    exportOptions.declarationDate = date;
    exportOptions.maxWorks = *maximum;
    const QString reportPath = options->values.value(u"--report"_s);
    return guarded(context, [&](Database& db) {
        ConsolePrompter prompter(options->switches.contains(u"--yes"_s));
        ConsoleProgress progress(false);
        Hrf2Export exporter(db, prompter, progress);
        if (exporter.run(exportOptions) != Hrf2Export::Outcome::Exported)
            return 1;
        context.out << exporter.finalMessage() << '\n';
        if (reportPath.isEmpty()) {
            writeExportReport(context.out, exporter.report());
            return 0;
        }
        QSaveFile file(reportPath);
        if (!file.open(QIODevice::WriteOnly)) {
            printError(u"Impossible d'écrire le rapport "_s + reportPath + u" : "_s + file.errorString());
            return 1;
        }
        QTextStream stream(&file);
        writeExportReport(stream, exporter.report());
        stream.flush();
        if (!file.commit()) {
            printError(u"Impossible d'écrire le rapport "_s + reportPath + u" : "_s + file.errorString());
            return 1;
        }
        return 0;
    });
}

int hrf2Exports(Context& context)
{
    if (!context.commandArguments.isEmpty()) {
        printError(u"La commande hrf2-exports ne prend pas d'argument."_s);
        return 2;
    }
    return guarded(context, [&](Database& db) {
        writeCsvRow(context.out, QStringList{u"numexport"_s, u"valide"_s, u"dateexport"_s, u"observations"_s});
        for (const Hrf2ExportHistory::Export& e : Hrf2ExportHistory(db).exports())
            writeCsvRow(context.out, QStringList{QString::number(e.numexport), e.valide ? u"1"_s : u"0"_s,
                                                 e.dateexport.toString(u"yyyy-MM-dd"_s), e.observations});
        return 0;
    });
}

int hrf2ExportWorks(Context& context)
{
    const std::optional<int> number =
        exportNumberArgument(context.commandArguments, u"hrf2-export-works"_s, u"N (le numéro d'un export)"_s);
    if (!number)
        return 2;
    return guarded(context, [&](Database& db) {
        Hrf2ExportHistory history(db);
        if (!history.exists(*number)) {
            printError(u"L'export N°"_s + QString::number(*number) + u" n'existe pas."_s);
            return 1;
        }
        writeCsvRow(context.out,
                    QStringList{u"cotage"_s, u"titre"_s, u"nomfichier"_s, u"codecontrat"_s, u"observations"_s});
        for (const Hrf2ExportHistory::SentWork& w : history.works(*number))
            writeCsvRow(context.out, QStringList{w.cotage, w.titre, w.nomfichier, w.codecontrat, w.observations});
        return 0;
    });
}

int hrf2Invalidate(Context& context)
{
    QStringList arguments = context.commandArguments;
    const bool yes = arguments.removeAll(u"--yes"_s) > 0;
    const std::optional<int> number =
        exportNumberArgument(arguments, u"hrf2-invalidate"_s, u"N [--yes] (le numéro d'un export)"_s);
    if (!number)
        return 2;
    return guarded(context, [&](Database& db) {
        Hrf2ExportHistory history(db);
        if (!history.exists(*number)) {
            printError(u"L'export N°"_s + QString::number(*number) + u" n'existe pas."_s);
            return 1;
        }
        ConsolePrompter prompter(yes);
        if (prompter.ask(Hrf2ExportHistory::invalidateQuestion(*number), Choices::YesNo, Answer::No) != Answer::Yes)
            return 1;
        const int works = history.invalidate(*number);
        context.out << u"Export N°"_s << *number << u" invalidé : "_s << works
                    << u" oeuvre(s) redeviennent exportables"_s << '\n';
        return 0;
    });
}

} // namespace cli
