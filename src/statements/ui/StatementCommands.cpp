/*
 * Binds the two statement printing commands to their list windows, the printed statements and the
 * zero statements, each given the database and prompter.
 */
#include "core/ui/CommandContext.h"
#include "statements/ui/StatementCommands.h"
#include "statements/ui/TFDecomptesZero.h"
#include "statements/ui/TFImprimeDecomptes.h"

using namespace Qt::StringLiterals;

void bindStatementCommands(CommandContext& context)
{
    context.bindList<TFImprimeDecomptes>(u"aImprimerDecomptes"_s, context.db, context.prompter);
    context.bindList<TFDecomptesZero>(u"aImprimerDecomptesAZeroFormats"_s, context.db, context.prompter);
}
