#include "statements/ui/TFVerifReversements.h"

#include "core/Progress.h"
#include "statements/PayoutVerificationReport.h"

using namespace Qt::StringLiterals;

TFVerifReversements::TFVerifReversements(Database& db, Prompter& prompter, QWidget* parent)
    : RangeReportWindow(db, prompter, u"Vérification des reversements"_s, u"De la repartition:"_s,
                        u"A la repartition:"_s, parent)
{
}

Report TFVerifReversements::build(int first, int last)
{
    SilentProgress progress;
    return payoutverification::report(payoutverification::compute(m_db, first, last, progress));
}
