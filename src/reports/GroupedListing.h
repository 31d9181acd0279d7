#pragma once

#include "core/report/Report.h"
#include "core/report/TableReport.h"

// A listing grouped on its first column, printed with that column only in
// the group headings: the lines under them leave it out, and each group's
// total line reads `groupTotalCaption` alone (the heading above names the
// group). The column should be given a narrow width, as it takes no room in
// the lines.
Report printedUnderGroupHeadings(const TableReport& table, const QString& groupTotalCaption);
