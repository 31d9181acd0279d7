/*
 * Reads the product list that the sales imports match against, gives range-checked access to a
 * row's cells, and inserts one stock movement per call through the shared Database. The three
 * functions share no state.
 */
#include "distributions/SalesWorkbook.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace salesworkbook {

namespace {

// Number of characters the Libelle column gets; a longer label is cut to this length, not
// rejected.
constexpr int kLabelWidth = 50;

} // namespace

QList<Product> products(Database& db)
{
    QList<Product> all;
    QSqlQuery query = db.select(u"SELECT id, Cotage FROM Produits ORDER BY id"_s);
    while (query.next())
        all.append({query.value(0).toInt(), query.value(1).toString()});
    return all;
}

const SheetCell& cellAt(const SheetRow& row, int column)
{
    static const SheetCell empty;
    // A negative column and one past the row's end both return the same default-constructed static
    // cell. That cell lives for the whole program, so the returned reference stays valid.
    return column >= 0 && column < row.size() ? row.at(column) : empty;
}

void append(Database& db, const Movement& movement)
{
    db.exec(u"INSERT INTO Mvts (datemvt, IdDepotD, IdDepotA, IdProduit, TypeMvt, Qt, MontantTot, Libelle) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {QDateTime(movement.date, QTime(0, 0)), movement.depotFrom, movement.depotTo, movement.product,
             movement.type, movement.quantity, movement.amount, movement.label.left(kLabelWidth)});
}

} // namespace salesworkbook
