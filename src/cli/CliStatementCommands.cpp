// Commands that compute royalty statements and print or export them.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"

using namespace Qt::StringLiterals;

namespace cli {

int computeStatements(Context&)
{
    printError(u"Cette commande n'est pas encore disponible."_s);
    return 1;
}

int printStatement(Context&)
{
    printError(u"Cette commande n'est pas encore disponible."_s);
    return 1;
}

int writeStatements(Context&)
{
    printError(u"Cette commande n'est pas encore disponible."_s);
    return 1;
}

} // namespace cli
