// The exchanges with partner publishers abroad.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "partners/CatalogShipmentExport.h"

using namespace Qt::StringLiterals;

namespace cli {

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
