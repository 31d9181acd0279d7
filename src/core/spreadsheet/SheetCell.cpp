#include "core/spreadsheet/SheetCell.h"

#include <cmath>

namespace {

const QDate kSerialOrigin(1899, 12, 30);

} // namespace

QDate SheetCell::date() const
{
    return kind == Kind::Date ? dayOfSerial(number) : QDate();
}

SheetCell SheetCell::ofText(const QString& value)
{
    // A cell holding an empty string is, for every reader of the sheet, empty.
    if (value.isEmpty())
        return {};
    return {Kind::Text, 0, value};
}

QDate SheetCell::dayOfSerial(double serial)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 3e6)
        return {};
    return kSerialOrigin.addDays(static_cast<qint64>(std::floor(serial)));
}

double SheetCell::serialOfDay(const QDate& day)
{
    return static_cast<double>(kSerialOrigin.daysTo(day));
}

void SheetRange::include(int row, int column)
{
    if (isEmpty()) {
        firstRow = lastRow = row;
        firstColumn = lastColumn = column;
        return;
    }
    firstRow = std::min(firstRow, row);
    lastRow = std::max(lastRow, row);
    firstColumn = std::min(firstColumn, column);
    lastColumn = std::max(lastColumn, column);
}
