#include "catalogue/ui/CatalogueImportCommands.h"

#include "catalogue/ui/TFImportAD.h"
#include "core/ui/CommandContext.h"

using namespace Qt::StringLiterals;

void bindCatalogueImportCommands(CommandContext& context)
{
    context.bindModal<TFImportAD>(u"aImportCat"_s, context.db, context.prompter);
}
