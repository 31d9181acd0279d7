#pragma once

#include "core/spreadsheet/SpreadsheetReader.h"

#include <QList>
#include <QStringList>

class XlsxEntryStream;

// The first sheet of an Office Open XML workbook (.xlsx). The shared strings
// and the styles are read once; the sheet itself is streamed, once to find
// its used range and once for its rows.
class XlsxSheetSource final : public SheetSource {
public:
    explicit XlsxSheetSource(const QString& path);
    ~XlsxSheetSource() override;

    SheetRange usedRange() override;
    bool dates1904() const override { return m_dates1904; }
    void readRows(const SheetRange& range, const SheetRowVisitor& visit) override;

private:
    using CellVisitor = std::function<bool(int row, int column, const SheetCell& cell)>;

    void readWorkbook();
    void readStyles(const QString& entry);
    void readSharedStrings(const QString& entry);
    // Every cell of the sheet holding a value, in the order of the file.
    void scanSheet(const CellVisitor& visit);
    SheetCell decodeCell(QStringView type, int style, const QString& value) const;

    QString m_path;
    void* m_zip = nullptr; // minizip's unzFile
    QString m_sheetEntry;
    bool m_dates1904 = false;
    QList<bool> m_dateStyles; // per index of cellXfs
    QStringList m_sharedStrings;
};

namespace xlsx {

// Whether a number format shows a date or a time (built-in id or code).
bool isDateFormat(int numFmtId, const QString& formatCode);
// "AB12" -> row 11, column 27; false when the reference is not one.
bool parseCellReference(QStringView reference, int& row, int& column);

} // namespace xlsx
