// Account tools: balance and calculators.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"

using namespace Qt::StringLiterals;

namespace cli {

int printBalance(Context&)
{
    printError(u"Cette commande n'est pas encore disponible."_s);
    return 1;
}

int netToGross(Context&)
{
    printError(u"Cette commande n'est pas encore disponible."_s);
    return 1;
}

int repartPeriod(Context&)
{
    printError(u"Cette commande n'est pas encore disponible."_s);
    return 1;
}

} // namespace cli
