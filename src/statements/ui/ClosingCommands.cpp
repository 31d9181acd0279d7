/*
 * Binds "aCloturerSemestre" to the TFCloture list window, which receives the database and
 * prompter.
 */
#include "statements/ui/StatementCommands.h"

#include "core/ui/CommandContext.h"
#include "statements/ui/TFCloture.h"

using namespace Qt::StringLiterals;

void bindClosingCommands(CommandContext& context)
{
    context.bindList<TFCloture>(u"aCloturerSemestre"_s, context.db, context.prompter);
}
