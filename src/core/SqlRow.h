#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// The current row of a query read by Database::forEachRow(). Each accessor
// gives what the generic driver's value of the column, converted the same
// way, would give: callers read the same values on every engine and whether
// or not the rows went through the driver.
class SqlRow {
public:
    virtual ~SqlRow() = default;
    virtual QVariant value(int column) const = 0;
    // value(column).toString()
    virtual QString text(int column) const { return value(column).toString(); }
    // value(column).toDouble()
    virtual double real(int column) const { return value(column).toDouble(); }
    // value(column).toDate()
    virtual QDate date(int column) const { return value(column).toDate(); }

protected:
    SqlRow() = default;
    SqlRow(const SqlRow&) = default;
    SqlRow& operator=(const SqlRow&) = default;
};
