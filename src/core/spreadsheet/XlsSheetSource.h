#pragma once

#include "core/spreadsheet/SpreadsheetReader.h"

// The first sheet of an Excel 97-2003 (BIFF) workbook, read through freexl,
// which holds the sheet's cells in memory.
class XlsSheetSource final : public SheetSource {
public:
    explicit XlsSheetSource(const QString& path);
    ~XlsSheetSource() override;

    SheetRange usedRange() override;
    bool dates1904() const override;
    void readRows(const SheetRange& range, const SheetRowVisitor& visit) override;

private:
    SheetCell cellAt(unsigned row, unsigned short column) const;

    QString m_path;
    const void* m_handle = nullptr;
    unsigned m_rows = 0;
    unsigned short m_columns = 0;
};
