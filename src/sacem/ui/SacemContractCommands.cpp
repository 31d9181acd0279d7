#include "sacem/ui/SacemContractCommands.h"

#include "core/ui/CommandContext.h"
#include "sacem/ui/TFHrf2AttribCat.h"
#include "sacem/ui/TFHrf2Importcg.h"
#include "sacem/ui/TFHrf2ListeCg.h"

using namespace Qt::StringLiterals;

void bindSacemContractCommands(CommandContext& context)
{
    context.bindList<TFHrf2Importcg>(u"aHRF2ImportCG"_s, context.db, context.prompter);
    context.bindList<TFHrf2ListeCg>(u"aHRF2ListeCG"_s, context.db, context.prompter);
    context.bindList<TFHrf2AttribCat>(u"aHRF2AttribCat"_s, context.db, context.prompter);
}
