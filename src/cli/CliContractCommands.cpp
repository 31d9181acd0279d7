// Contract generation through the batch program: the report lines on stdout.
#include "catalogue/ContractGenerator.h"
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace cli {

int generateContracts(Context& context)
{
    const auto options = parseOptions(context.commandArguments, {u"--cocv"_s, u"--templates"_s, u"--out"_s},
                                      {u"--yes"_s}, u"contracts"_s);
    if (!options)
        return 2;
    if (!options->values.contains(u"--cocv"_s)) {
        printError(u"La commande contracts attend --cocv CODE."_s);
        return 2;
    }
    const QDir program(context.executableDirectory);
    ContractGenerator::Folders folders;
    folders.templates = options->values.value(u"--templates"_s, program.filePath(u"contrats_templates"_s));
    folders.output = options->values.value(u"--out"_s, program.filePath(u"contrats"_s));
    if (!QDir().mkpath(folders.output)) {
        printError(u"Impossible de créer le répertoire "_s + folders.output);
        return 1;
    }

    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    ConsolePrompter prompter(options->switches.contains(u"--yes"_s));
    ContractGenerator generator(opened->dm->Dblirado(), prompter);
    const ContractGenerator::Outcome outcome = generator.run(options->values.value(u"--cocv"_s), folders);
    for (const QString& line : generator.report())
        context.out << line << '\n';
    return outcome == ContractGenerator::Outcome::Written ? 0 : 1;
}

} // namespace cli
