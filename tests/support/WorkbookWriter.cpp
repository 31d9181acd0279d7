#include "support/WorkbookWriter.h"

#include <QDate>
#include <QFile>

#include <xlsxwriter.h>

bool writeXlsx(const QString& path, const QList<QVariantList>& rows, int firstRow, int firstColumn)
{
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(name.constData());
    if (!workbook)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QVariant& value = rows.at(r).at(c);
            const lxw_row_t row = lxw_row_t(firstRow + r);
            const lxw_col_t col = lxw_col_t(firstColumn + c);
            if (value.isNull())
                continue;
            if (value.typeId() == QMetaType::QDate) {
                const QDate d = value.toDate();
                lxw_datetime moment = {d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, col, &moment, dateFormat);
            } else if (value.typeId() == QMetaType::QString) {
                worksheet_write_string(sheet, row, col, value.toString().toUtf8().constData(), nullptr);
            } else {
                worksheet_write_number(sheet, row, col, value.toDouble(), nullptr);
            }
        }
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}
