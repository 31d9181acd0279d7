// The profitability reports of the list of rights holders.
#include "catalogue/HolderProfitability.h"
#include "catalogue/HolderProfitabilityReport.h"
#include "catalogue/ui/TFListeAD.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"

#include <QCoreApplication>

void TFListeAD::rentabiliteNette()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    Report report;
    try {
        WaitCursor wait;
        QCoreApplication::processEvents();
        report = holderprofitabilityreport::net(HolderProfitability(m_db).net(key), selectedName(), key,
                                                QDate::currentDate())
                     .toReport();
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    showReport(report);
}

void TFListeAD::rentabilitePonderee()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    Report report;
    try {
        WaitCursor wait;
        report =
            holderprofitabilityreport::weighted(HolderProfitability(m_db).weighted(key), selectedName(), QDate::currentDate())
                .toReport();
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    showReport(report);
}
