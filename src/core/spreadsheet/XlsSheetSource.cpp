#include "core/spreadsheet/XlsSheetSource.h"

#include <QFile>

#include <freexl.h>

using namespace Qt::StringLiterals;

namespace {

// The name of the stream that holds an encrypted .xlsx inside its compound
// file, in the UTF-16 of the compound file's directory.
bool holdsEncryptedPackage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString name = u"EncryptedPackage"_s;
    const QByteArray utf16(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    // Directory sectors of such files are small and near the start; the
    // guard keeps a large workbook from being read whole for this check.
    return file.read(4 * 1024 * 1024).contains(utf16);
}

double serialOfText(const char* text, bool withTime)
{
    const QString value = QString::fromUtf8(text);
    const QDate day = QDate::fromString(value.left(10), u"yyyy-MM-dd"_s);
    if (!day.isValid())
        return 0;
    double serial = SheetCell::serialOfDay(day);
    if (withTime) {
        const QTime time = QTime::fromString(value.mid(11, 8), u"HH:mm:ss"_s);
        if (time.isValid())
            serial += time.msecsSinceStartOfDay() / 86400000.0;
    }
    return serial;
}

} // namespace

XlsSheetSource::XlsSheetSource(const QString& path)
    : m_path(path)
{
    const QByteArray local = QFile::encodeName(path);
    if (freexl_open(local.constData(), &m_handle) != FREEXL_OK) {
        if (m_handle) {
            freexl_close(m_handle);
            m_handle = nullptr;
        }
        if (holdsEncryptedPackage(path))
            throw SpreadsheetError(spreadsheet::passwordProtected(path));
        throw SpreadsheetError(spreadsheet::notAWorkbook(path));
    }
    unsigned info = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(m_handle);
        m_handle = nullptr;
        throw SpreadsheetError(spreadsheet::passwordProtected(path));
    }
    unsigned sheets = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0
        || freexl_select_active_worksheet(m_handle, 0) != FREEXL_OK) {
        freexl_close(m_handle);
        m_handle = nullptr;
        throw SpreadsheetError(spreadsheet::noSheet(path));
    }
    if (freexl_worksheet_dimensions(m_handle, &m_rows, &m_columns) != FREEXL_OK) {
        freexl_close(m_handle);
        m_handle = nullptr;
        throw SpreadsheetError(spreadsheet::unreadable(path));
    }
}

XlsSheetSource::~XlsSheetSource()
{
    if (m_handle)
        freexl_close(m_handle);
}

SheetCell XlsSheetSource::cellAt(unsigned row, unsigned short column) const
{
    FreeXL_CellValue value;
    if (freexl_get_cell_value(m_handle, row, column, &value) != FREEXL_OK)
        return {};
    switch (value.type) {
    case FREEXL_CELL_INT:
        return SheetCell::ofNumber(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return SheetCell::ofNumber(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return SheetCell::ofText(QString::fromUtf8(value.value.text_value));
    case FREEXL_CELL_DATE:
        return SheetCell::ofDate(serialOfText(value.value.text_value, false));
    case FREEXL_CELL_DATETIME:
        return SheetCell::ofDate(serialOfText(value.value.text_value, true));
    case FREEXL_CELL_TIME: {
        const QTime time = QTime::fromString(QString::fromUtf8(value.value.text_value), u"HH:mm:ss"_s);
        return SheetCell::ofNumber(time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0);
    }
    default:
        return {};
    }
}

bool XlsSheetSource::dates1904() const
{
    unsigned mode = 0;
    return freexl_get_info(m_handle, FREEXL_BIFF_DATEMODE, &mode) == FREEXL_OK && mode == FREEXL_BIFF_DATEMODE_1904;
}

SheetRange XlsSheetSource::usedRange()
{
    SheetRange range;
    for (unsigned row = 0; row < m_rows; ++row) {
        for (unsigned short column = 0; column < m_columns; ++column) {
            if (!cellAt(row, column).isEmpty())
                range.include(int(row), column);
        }
    }
    return range;
}

void XlsSheetSource::readRows(const SheetRange& range, const SheetRowVisitor& visit)
{
    SheetRow cells(range.columnCount());
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int column = range.firstColumn; column <= range.lastColumn; ++column)
            cells[column - range.firstColumn] = cellAt(unsigned(row), static_cast<unsigned short>(column));
        if (!visit(row, cells))
            return;
    }
}
