// The exchanges with partner publishers abroad.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/CsvWriter.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "partners/CatalogShipmentExport.h"
#include "partners/WorkCorrespondences.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

std::optional<int> partnerOption(const CommandOptions& options, const QString& command)
{
    const std::optional<int> partner = wholeNumber(options.values.value(u"--tiers"_s));
    if (!partner || *partner <= 0)
        printError(u"La commande "_s + command + u" attend --tiers ID."_s);
    return partner && *partner > 0 ? partner : std::nullopt;
}

} // namespace

int createWorkCorrespondences(Context& context)
{
    const QString command = u"coroe-create"_s;
    const auto parsed = parseOptions(context.commandArguments, {u"--tiers"_s, u"--from"_s}, {}, command);
    if (!parsed)
        return 2;
    const std::optional<int> partner = partnerOption(*parsed, command);
    const std::optional<int> from = parsed->values.contains(u"--from"_s)
                                        ? wholeNumber(parsed->values.value(u"--from"_s))
                                        : std::optional<int>(1);
    if (!partner || !from || *from < 1) {
        if (partner)
            printError(u"--from attend un nombre entier positif."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        SilentProgress progress;
        const WorkCorrespondences::Bulk bulk =
            WorkCorrespondences(opened->dm->Dblirado()).createAll(*partner, *from, progress);
        if (bulk.everyWorkHasOne) {
            context.out << bulk.refusal << '\n';
            return 0;
        }
        if (!bulk.refusal.isEmpty()) {
            printError(bulk.refusal);
            return 1;
        }
        context.out << u"Création de "_s << bulk.created << u" code(s) terminée."_s << '\n';
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int addWorkCorrespondence(Context& context)
{
    const QString command = u"coroe-add"_s;
    const auto parsed = parseOptions(context.commandArguments, {u"--tiers"_s, u"--cocv"_s, u"--num"_s}, {}, command);
    if (!parsed)
        return 2;
    const std::optional<int> partner = partnerOption(*parsed, command);
    if (!partner)
        return 2;
    if (parsed->values.value(u"--cocv"_s).isEmpty()) {
        printError(u"La commande coroe-add attend --cocv CODE."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        const QString refusal = WorkCorrespondences(opened->dm->Dblirado())
                                    .addOne(parsed->values.value(u"--cocv"_s), *partner,
                                            parsed->values.value(u"--num"_s));
        if (!refusal.isEmpty()) {
            printError(refusal);
            return 1;
        }
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int listWorkCorrespondences(Context& context)
{
    const QString command = u"coroe-list"_s;
    const auto parsed = parseOptions(context.commandArguments, {u"--tiers"_s}, {}, command);
    if (!parsed)
        return 2;
    const std::optional<int> partner = partnerOption(*parsed, command);
    if (!partner)
        return 2;
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        QSqlQuery rows = opened->dm->Dblirado().select(
            u"SELECT cocv, num FROM coroe WHERE idexpediteur = ? ORDER BY cocv, num, id"_s, {*partner});
        writeCsvRow(context.out, QStringList{u"cocv"_s, u"num"_s});
        while (rows.next())
            writeCsvRow(context.out, QVariantList{rows.value(0), rows.value(1)});
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

int exportCatalogShipment(Context& context)
{
    const QString command = u"export-catship"_s;
    QStringList arguments = context.commandArguments;
    if (arguments.isEmpty() || arguments.last().startsWith(u"--"_s)) {
        printError(u"La commande export-catship attend le fichier à écrire en dernier argument."_s);
        return 2;
    }
    CatalogShipmentExport::Options options;
    options.filePath = arguments.takeLast();
    const auto parsed = parseOptions(arguments, {u"--company"_s, u"--tiers"_s, u"--date"_s}, {u"--yes"_s}, command);
    if (!parsed)
        return 2;
    const std::optional<int> company = wholeNumber(parsed->values.value(u"--company"_s));
    const std::optional<int> partner = wholeNumber(parsed->values.value(u"--tiers"_s));
    if (!company || !partner) {
        printError(u"La commande export-catship attend --company ID --tiers ID."_s);
        return 2;
    }
    options.companyId = *company;
    options.partnerId = *partner;
    options.date = QDate::currentDate();
    if (parsed->values.contains(u"--date"_s)) {
        options.date = QDate::fromString(parsed->values.value(u"--date"_s), Qt::ISODate);
        if (!options.date.isValid()) {
            printError(u"La date s'écrit --date AAAA-MM-JJ."_s);
            return 2;
        }
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        ConsolePrompter prompter(parsed->switches.contains(u"--yes"_s));
        ConsoleProgress progress(false);
        const CatalogShipmentExport::Result result =
            CatalogShipmentExport(opened->dm->Dblirado(), prompter, progress).run(options);
        if (!result.written)
            return 1; // the refusal is already on stderr; a "no" to the overwrite writes nothing
        context.out << result.message << '\n';
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

} // namespace cli
