// The conversion of the previous major version's data files.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "core/Progress.h"
#include "partners/ConversionFromPreviousVersion.h"

using namespace Qt::StringLiterals;

namespace cli {

int convertLirado3(Context& context)
{
    const QString command = u"convert-lirado3"_s;
    const auto parsed = parseOptions(context.commandArguments, {u"--dir"_s}, {}, command);
    if (!parsed)
        return 2;
    const QString directory = parsed->values.value(u"--dir"_s);
    if (directory.isEmpty()) {
        printError(u"La commande convert-lirado3 attend --dir REPERTOIRE."_s);
        return 2;
    }
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    try {
        ConsoleProgress progress(false);
        const ConversionFromPreviousVersion::Outcome outcome =
            ConversionFromPreviousVersion(opened->dm->Dblirado(), progress).run(directory);
        for (const QString& message : outcome.messages)
            context.out << message << '\n';
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

} // namespace cli
