#include "reports/GroupedListing.h"

Report printedUnderGroupHeadings(const TableReport& table)
{
    Report printed = table.toReport();
    const QString groupField = TableReport::fieldName(table.groupColumn);
    for (ReportBand& detail : printed.bands.details)
        detail.elements.removeIf([&](const ReportElement& e) { return e.field == groupField; });
    return printed;
}
