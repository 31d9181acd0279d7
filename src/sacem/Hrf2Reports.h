#pragma once

#include "core/report/TableReport.h"
#include "sacem/Hrf2CheckReport.h"
#include "sacem/Hrf2ExportHistory.h"

// The printed reports of the HRF2 declaration: the check report of an export
// or a simulation, and the works an export sent.
namespace hrf2reports {

TableReport exportCheck(const QList<hrf2::CheckRow>& rows, int exportNumber);
TableReport simulationCheck(const QList<hrf2::CheckRow>& rows);
TableReport exportWorks(const QList<Hrf2ExportHistory::SentWork>& works, int exportNumber);

} // namespace hrf2reports
