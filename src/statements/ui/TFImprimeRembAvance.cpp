#include "statements/ui/TFImprimeRembAvance.h"

#include "statements/AdvanceRepayments.h"

using namespace Qt::StringLiterals;

TFImprimeRembAvance::TFImprimeRembAvance(Database& db, Prompter& prompter, QWidget* parent)
    : RangeReportWindow(db, prompter, u"Liste des remboursements d'avance"_s, u"Première répartition"_s,
                        u"Dernière répartition"_s, parent)
{
}

Report TFImprimeRembAvance::build(int first, int last)
{
    return advancerepayments::report(advancerepayments::compute(m_db, first, last));
}
