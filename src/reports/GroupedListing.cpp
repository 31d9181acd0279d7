/*
 * Turns a grouped TableReport into a printable Report, drops the group column from the detail
 * bands and sets each group footer's leftmost text to a fixed caption.
 */
#include "reports/GroupedListing.h"

Report printedUnderGroupHeadings(const TableReport& table, const QString& groupTotalCaption)
{
    Report printed = table.toReport();
    const QString groupField = TableReport::fieldName(table.groupColumn);
    for (ReportBand& detail : printed.bands.details)
        detail.elements.removeIf([&](const ReportElement& e) { return e.field == groupField; });
    // The caption of a total line is its leftmost text; the totals stand
    // further right.
    for (ReportGroup& group : printed.bands.groups) {
        for (ReportBand& footer : group.footers) {
            ReportElement* caption = nullptr;
            for (ReportElement& e : footer.elements)
                if (e.kind == ReportElement::Kind::Text && (!caption || e.rect.left() < caption->rect.left()))
                    caption = &e;
            if (caption) {
                // Clearing compute keeps a computed value from replacing the caption; a footer
                // with no text element is left unchanged.
                caption->compute = {};
                caption->text = groupTotalCaption;
            }
        }
    }
    return printed;
}
