#pragma once

#include "core/report/TableReport.h"

// A listing written as a spreadsheet or a web page.
namespace tableexport {

struct XlsxOptions {
    bool withTitle = false;  // title and subtitles above the headings
    bool withTotals = false; // a last line with the grand totals
    QString sheetName = QStringLiteral("Feuil1");
};

// A real .xlsx: a bold heading row, numbers as numbers in the column's
// format, dates as dates, column widths from the listing. False, with a
// French message, when the file cannot be written.
bool writeXlsx(const TableReport& table, const QString& path, QString* error = nullptr,
               const XlsxOptions& options = {});

// A UTF-8 page holding the title and the table as it prints (groups and
// totals included); every text is escaped.
QString toHtml(const TableReport& table);
bool writeHtml(const TableReport& table, const QString& path, QString* error = nullptr);

// The spreadsheet number format for one of the program's display patterns:
// "### ##0.00" gives "#,##0.00" (the spreadsheet shows the reader's own
// separators), "##0.00 %" gives "0.00\" %\"" (the values are already
// percentages).
QString excelNumberFormat(const QString& displayPattern);

} // namespace tableexport
