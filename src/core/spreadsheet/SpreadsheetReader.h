#pragma once

#include "core/spreadsheet/SheetCell.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

// A workbook that cannot be read; the message names the file, in French.
class SpreadsheetError : public std::runtime_error {
public:
    explicit SpreadsheetError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Called for each row of the used range in order, rows without any value
// included; row is the 0-based row of the sheet. Returning false stops.
using SheetRowVisitor = std::function<bool(int row, const SheetRow& cells)>;

// One back end: a workbook format.
class SheetSource {
public:
    virtual ~SheetSource() = default;
    virtual SheetRange usedRange() = 0;
    // Whether plain numbers count days from 1 January 1904 (older Mac
    // workbooks); date cells are already brought to the 1900 system.
    virtual bool dates1904() const = 0;
    virtual void readRows(const SheetRange& range, const SheetRowVisitor& visit) = 0;
};

// The first sheet of an Excel workbook, .xls (BIFF) or .xlsx, told apart by
// the file's content rather than its name. Rows are streamed so that a large
// sheet never stands in memory whole.
class SpreadsheetReader {
public:
    // Throws SpreadsheetError when the file is missing, is no workbook, is
    // protected by a password or has no sheet.
    explicit SpreadsheetReader(const QString& path);
    ~SpreadsheetReader();
    SpreadsheetReader(const SpreadsheetReader&) = delete;
    SpreadsheetReader& operator=(const SpreadsheetReader&) = delete;

    const QString& path() const { return m_path; }
    // Empty when no cell of the first sheet holds a value.
    const SheetRange& usedRange() const { return m_range; }
    bool dates1904() const { return m_source->dates1904(); }
    void forEachRow(const SheetRowVisitor& visit);
    // Every row of the used range: for the small sheets that users import.
    QList<SheetRow> rows();

private:
    QString m_path;
    std::unique_ptr<SheetSource> m_source;
    SheetRange m_range;
};

namespace spreadsheet {

// The texts of the failures, shared by the back ends.
QString notAWorkbook(const QString& path);
QString passwordProtected(const QString& path);
QString noSheet(const QString& path);
QString unreadable(const QString& path);

} // namespace spreadsheet
