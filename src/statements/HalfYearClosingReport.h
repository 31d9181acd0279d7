#pragma once

#include "core/report/TableReport.h"

#include <QDate>

struct ClosingList;

// "Liste des opérations de clôture": the closing list as printed from the
// window ("Aperçu / Imprimer"), one line per company and rights holder.
TableReport closingListReport(const ClosingList& list, const QDate& printedOn);
