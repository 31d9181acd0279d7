/*
 * Checks the share totals of the works an export would take, without exporting anything. run()
 * stops when extcg is empty, recomputes the contract flag, loads the filtered works in title order
 * together with their shares, and sums each work's shares. A report row is kept for every work
 * whose totals give a reason. The report and the count are reset at each run, so the accessors
 * reflect only the last one.
 */
#include "sacem/Hrf2Simulation.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "sacem/Hrf2ContractFlag.h"
#include "sacem/Hrf2WaitingWorks.h"

using namespace Qt::StringLiterals;

Hrf2Simulation::Outcome Hrf2Simulation::run(const Options& options)
{
    m_report.clear();
    m_checked = 0;
    if (m_db.scalar(u"SELECT COUNT(*) FROM extcg"_s).toInt() == 0) {
        m_prompter.error(u"La table des contrats est vide. Vérification impossible."_s);
        return Outcome::NoContracts;
    }
    hrf2contractflag::recompute(m_db);

    hrf2::WorkFilter filter;
    filter.importNumber = options.importNumber;
    filter.includeExported = options.includeExported;
    const QList<hrf2::WaitingWork> works = hrf2::waitingWorks(m_db, filter);
    if (works.isEmpty()) {
        m_prompter.inform(u"Aucune nouvelle oeuvre à exporter, rien à vérifier."_s);
        return Outcome::NoWorks;
    }
    const QHash<qint64, QList<hrf2::WaitingShare>> shares = hrf2::waitingShares(m_db, filter);
    for (const hrf2::WaitingWork& work : works) {
        ++m_checked;
        hrf2::ShareTotals totals;
        // A work with no shares gets an empty list and is judged on zero totals.
        for (const hrf2::WaitingShare& s : shares.value(work.id))
            totals.add(s.pOwn, s.pColl, s.mOwn, s.mColl);
        const QString reason = totals.simulationReason();
        if (reason.isEmpty())
            continue;
        m_report.append({work.id, work.titre, work.cotage, work.codecontrat, reason, totals.mechanicalCollected(),
                         totals.performanceCollected(), totals.performanceOwned(), totals.mechanicalOwned()});
    }
    return Outcome::Checked;
}
