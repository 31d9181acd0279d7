// Commands that look after imported distributions: deletion and totals.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"

using namespace Qt::StringLiterals;

namespace cli {

int deleteRepart(Context&)
{
    printError(u"Cette commande n'est pas encore disponible."_s);
    return 1;
}

int cumulRepart(Context&)
{
    printError(u"Cette commande n'est pas encore disponible."_s);
    return 1;
}

} // namespace cli
