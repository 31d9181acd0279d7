#pragma once

#include <QDate>
#include <QList>
#include <QString>

// One cell of a worksheet, typed as the workbook stores it. A date keeps the
// spreadsheet's serial day so that a time of day survives; whatever the
// workbook's date system, the serial counts from 30 December 1899.
struct SheetCell {
    enum class Kind { Empty, Number, Text, Date };

    Kind kind = Kind::Empty;
    double number = 0; // Number, and the serial day of a Date
    QString text;      // Text

    bool isEmpty() const { return kind == Kind::Empty; }
    // The day of a Date cell; a null date for any other kind.
    QDate date() const;

    static SheetCell ofNumber(double value) { return {Kind::Number, value, {}}; }
    static SheetCell ofText(const QString& value);
    static SheetCell ofDate(double serial) { return {Kind::Date, serial, {}}; }
    // The day of a serial counted from 30 December 1899 (the 1900 system).
    static QDate dayOfSerial(double serial);
    static double serialOfDay(const QDate& day);
};

// The part of the first sheet that holds values: rows and columns are
// 0-based positions in the sheet (A1 is 0, 0).
struct SheetRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = -1;
    int lastColumn = -1;

    bool isEmpty() const { return lastRow < firstRow || lastColumn < firstColumn; }
    int rowCount() const { return isEmpty() ? 0 : lastRow - firstRow + 1; }
    int columnCount() const { return isEmpty() ? 0 : lastColumn - firstColumn + 1; }
    void include(int row, int column);
};

// The cells of one row of the used range, from its first column on.
using SheetRow = QList<SheetCell>;
