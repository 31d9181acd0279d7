#pragma once

#include "core/report/Report.h"

// Where a band stands when it is laid out or painted.
struct ReportPosition {
    int section = 0;
    int first = 0;        // rows in scope, inclusive; last < first: none
    int last = -1;
    int row = -1;         // the current row, -1 when there is none
    int groupLevel = -1;  // group bands: 0 for the outermost group
    bool continued = false;
    int page = 0;         // 1-based over the print run
    int pageCount = 0;    // 0 while the first pass is still counting
    int sectionPage = 0;  // 1-based within the section
    int sectionPageCount = 0;
};

// What computed texts, colours and conditions can read.
class ReportContext {
public:
    ReportContext(const Report& report, const ReportPosition& position);

    // The row of a detail band; the first row of the group for a group
    // header, its last row for a group footer; empty for the other bands.
    const QVariantMap& row() const;
    // The row's field, else the section's variable, else the report's.
    QVariant value(const QString& name) const;
    QString text(const QString& name) const { return value(name).toString(); }
    double number(const QString& name) const { return value(name).toDouble(); }

    const ReportSection& section() const;
    int sectionIndex() const { return m_position.section; }
    int sectionCount() const;
    int rowIndex() const { return m_position.row; }

    // Over the rows in scope: the group's rows for group bands, the current
    // row for a detail band, the whole section for the other bands.
    int count() const;
    double sum(const QString& field) const;
    double sectionSum(const QString& field) const;

    int groupLevel() const { return m_position.groupLevel; }
    // A group header printed again on the page where its group goes on.
    bool continued() const { return m_position.continued; }

    // The counts are 0 while the pages are being counted; they are right
    // whenever a band is painted.
    int pageNumber(PageScope scope) const;
    int pageCount(PageScope scope) const;

    const Report& report() const { return m_report; }
    const ReportPosition& position() const { return m_position; }

private:
    const Report& m_report;
    ReportPosition m_position;
};

// The text an element shows in a context, before any layout.
QString reportElementText(const ReportElement& element, const ReportContext& context);
