#pragma once

#include "core/spreadsheet/SheetCell.h"

#include <QList>
#include <QString>

class Database;

// What the sales imports share: the settings they read, the products they
// match and the movement they append.
namespace salesworkbook {

// A product as the imports match it: read once per file, by id.
struct Product {
    int id = 0;
    QString cotage;
};
QList<Product> products(Database& db);

// The cell of a row at a column counted from the used range's first column;
// an empty cell past its end.
const SheetCell& cellAt(const SheetRow& row, int column);

struct Movement {
    QDate date;
    int depotFrom = 0;
    int depotTo = 0;
    int product = 0;
    int type = 0;
    int quantity = 0;
    double amount = 0;
    QString label;
};
// Appends the movement, dated at midnight, its label cut to the column.
void append(Database& db, const Movement& movement);

} // namespace salesworkbook
