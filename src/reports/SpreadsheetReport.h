#pragma once

#include "core/report/TableReport.h"

class Prompter;

// The analyses written as a workbook, the same way from the windows and the
// batch program.
namespace spreadsheetreport {

enum class Outcome { Written, Declined, Failed };

// Writes the table at `path`. An existing file is replaced only after "Oui"
// to "Remplacer le fichier existant ?"; the workbook is written beside it
// under a temporary name and renamed at the end, so a failure leaves any
// former file whole. Tells "Fichier <chemin> créé" once written, the error
// otherwise, through the prompter.
Outcome write(const TableReport& table, const QString& path, Prompter& prompter);

} // namespace spreadsheetreport
