// Commands on the holding tables of the SACEM declarations: the loaded
// partner catalogues, the waiting works and their rights holders.
#include "cli/CliCommands.h"
#include "cli/CliRowOutput.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "core/Database.h"
#include "sacem/ExternalHolders.h"
#include "sacem/ExternalImports.h"
#include "sacem/WaitingWorks.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

// Both engines hand the date of an import back in their own form.
QString importDate(const QVariant& value)
{
    // A null date becomes an empty field.
    if (value.isNull())
        return {};
    // First tries the value as a native date-time. If that is not valid, it parses the text as ISO
    // with milliseconds. If both fail, the raw text is printed unchanged, so an unknown form still
    // shows.
    QDateTime when = value.toDateTime();
    if (!when.isValid())
        when = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return when.isValid() ? when.toString(u"yyyy-MM-dd HH:mm:ss"_s) : value.toString();
}

} // namespace

int listExternalImports(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {}, {}, u"ext-imports"_s);
    if (!options)
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    try {
        const SqlSelect list = ExternalImports::list();
        QSqlQuery rows = db.select(list.sql, list.params);
        writeCsvRow(context.out, QStringList{u"numimport"_s, u"idmaestro"_s, u"dateimport"_s, u"expediteur"_s,
                                             u"typeimport"_s, u"nomfichier"_s});
        // Columns are read by position 0 to 5 and must follow the column order of the select that
        // ExternalImports::list builds.
        while (rows.next())
            writeCsvRow(context.out, QStringList{rows.value(0).toString(), rows.value(1).toString(),
                                                 importDate(rows.value(2)), rows.value(3).toString(),
                                                 rows.value(4).toString(), rows.value(5).toString()});
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int deleteExternalImport(Context& context)
{
    QStringList arguments = context.commandArguments;
    std::optional<int> number;
    // The first argument that does not start with "-" is taken as the import number and removed,
    // so parseOptions sees only options. For example, "7 --yes" gives number 7 and leaves
    // ["--yes"]. Since "-3" starts with "-", it is handed to the option parser instead. With no
    // such argument, number stays empty and the usage error below is printed.
    const qsizetype at = arguments.indexOf(QRegularExpression(u"^[^-].*"_s));
    if (at >= 0)
        number = wholeNumber(arguments.takeAt(at));
    // Options are parsed before the number is checked, so an unknown option is reported by the
    // parser first.
    const auto options = parseOptions(arguments, {}, {u"--yes"_s}, u"ext-delete-import"_s);
    if (!options)
        return 2;
    if (!number) {
        printError(u"La commande ext-delete-import attend le numéro de l'import : ext-delete-import N [--yes]."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        ExternalImports imports(opened->dm->Dblirado());
        // The import must exist before the question is asked, so an unknown number never reaches
        // the prompt and returns 1.
        if (!imports.exists(*number)) {
            printError(u"Aucun import n'a le numéro "_s + QString::number(*number) + u'.');
            return 1;
        }
        ConsolePrompter prompter(options->switches.contains(u"--yes"_s));
        // The default answer is No, so without --yes or an explicit yes nothing is removed and the
        // command returns 1.
        if (prompter.ask(ExternalImports::removeQuestion(*number), Choices::YesNo, Answer::No) != Answer::Yes) {
            printError(u"Suppression abandonnée : rien n'est supprimé (confirmez avec --yes)."_s);
            return 1;
        }
        const ExternalImports::Removed removed = imports.remove(*number);
        context.out << u"Oeuvres supprimées : "_s << removed.works << '\n'
                    << u"Pourcentages supprimés : "_s << removed.shares << '\n'
                    << u"Ayants droit supprimés : "_s << removed.parties << '\n';
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

// The filter defaults to works without a SACEM code. --exportable and --all cannot be used
// together. An --import value that is not a whole number is a usage error, and when --import is
// absent, nullopt is passed and no import filter applies.
int listWaitingWorks(Context& context)
{
    const auto options =
        parseOptions(context.commandArguments, {u"--import"_s}, {u"--exportable"_s, u"--all"_s}, u"ext-works"_s);
    if (!options)
        return 2;
    const bool exportable = options->switches.contains(u"--exportable"_s);
    const bool all = options->switches.contains(u"--all"_s);
    const std::optional<int> numImport = integerOption(*options, u"--import"_s);
    if ((exportable && all) || (options->values.contains(u"--import"_s) && !numImport)) {
        printError(u"La commande ext-works attend [--exportable | --all] [--import N]."_s);
        return 2;
    }
    const WaitingFilter filter =
        exportable ? WaitingFilter::Exportable : all ? WaitingFilter::All : WaitingFilter::WithoutSacemCode;
    // The lambda ignores the database and only builds the select. runQuery prints as many columns
    // as this header has, which is eleven.
    return runQuery(context, [&](Database&) { return WaitingWorkStore::list(filter, numImport); },
                    {u"id"_s, u"cotage"_s, u"codesacem"_s, u"titre"_s, u"codecontrat"_s, u"nationalite"_s,
                     u"commentaires"_s, u"numimport"_s, u"export"_s, u"numexport"_s, u"idsociete"_s});
}

// Accepts only "aside" or "exportable" for --state. Anything else, or a missing or non-numeric
// --id, gives the usage error and 2.
int setWaitingWorkState(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--id"_s, u"--state"_s}, {}, u"ext-work-state"_s);
    if (!options)
        return 2;
    const std::optional<int> id = integerOption(*options, u"--id"_s);
    const QString state = options->values.value(u"--state"_s);
    if (!id || (state != u"aside"_s && state != u"exportable"_s)) {
        printError(u"La commande ext-work-state attend --id ID --state aside|exportable."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        const bool aside = state == u"aside"_s;
        // setState returns false when no waiting work has that id, which is reported and gives 1.
        if (!WaitingWorkStore(opened->dm->Dblirado())
                 .setState(*id, aside ? WaitingState::Aside : WaitingState::Exportable)) {
            printError(u"Aucune oeuvre en attente n'a le numéro "_s + QString::number(*id) + u'.');
            return 1;
        }
        // The label printed comes from exportState, given 0 for aside and a null value for
        // exportable.
        context.out << u"Oeuvre "_s << *id << u" : "_s
                    << WaitingWorkStore::exportState(aside ? QVariant(0) : QVariant()) << '\n';
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int listExternalHolders(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {}, {}, u"ext-holders"_s);
    if (!options)
        return 2;
    // The same runQuery path as ext-works, printing seven columns in the order of this header.
    return runQuery(context, [](Database&) { return ExternalHolderStore::list(); },
                    {u"id"_s, u"nom"_s, u"type"_s, u"codecae"_s, u"codemaestro"_s, u"import"_s, u"codecle"_s});
}

} // namespace cli
