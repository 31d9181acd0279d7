/*
 * Binds the list command "aConvertFromLirado3" to the conversion window, which is built with the
 * context's database and prompter.
 */
#include "partners/ui/ConversionCommands.h"

#include "core/ui/CommandContext.h"
#include "partners/ui/TFConvertFromLirado3.h"

using namespace Qt::StringLiterals;

void bindConversionCommands(CommandContext& context)
{
    context.bindList<TFConvertFromLirado3>(u"aConvertFromLirado3"_s, context.db, context.prompter);
}
