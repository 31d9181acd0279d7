/*
 * A window on RangeReportWindow with its title and two range labels; build(first, last) reads the
 * proportional attributions over that range and turns their table report into a Report.
 */
#include "reports/ui/TFAttributionsProportionnelles.h"

#include "reports/CatalogueChecks.h"

using namespace Qt::StringLiterals;

TFAttributionsProportionnelles::TFAttributionsProportionnelles(Database& db, Prompter& prompter, QWidget* parent)
    : RangeReportWindow(db, prompter, u"Attributions proportionnelles"_s, u"De la répartition :"_s,
                        u"A la répartition :"_s, parent)
{
}

Report TFAttributionsProportionnelles::build(int first, int last)
{
    return cataloguechecks::proportionalAttributionsReport(
               cataloguechecks::proportionalAttributions(m_db, first, last), first, last)
        .toReport();
}
