// The half-year closing.
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"

using namespace Qt::StringLiterals;

namespace cli {

int closeHalfYear(Context&)
{
    printError(u"Cette commande n'est pas encore disponible."_s);
    return 1;
}

} // namespace cli
