#pragma once

#include "core/report/TableReport.h"
#include "sacem/Hrf2ReturnImport.h"

// The printed report of a return's integration, with the file between single quotes.
namespace hrf2returnreport {

TableReport table(const QList<Hrf2ReturnImport::ReportRow>& rows, const QString& filePath);

} // namespace hrf2returnreport
