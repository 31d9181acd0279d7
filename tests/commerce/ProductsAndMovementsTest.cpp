// Products and stock movements as their cards store them and their lists
// read them, on every engine.

#include "commerce/Movements.h"
#include "commerce/Products.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture with helpers that store depots, products and movements on the current database and read
// the movement list back.
class ProductsAndMovementsTest : public CurrentDatabaseTest {
protected:
    int depot(const QString& name)
    {
        // insertReturningId is given the table and key column names along with the statement and
        // returns the new row's id.
        return int(db().insertReturningId(u"INSERT INTO Depots (Nom) VALUES (?)"_s, {name}, u"Depots"_s, u"id"_s));
    }
    // Stores a product with the given cotage and label and a fixed cocv; save returns an empty
    // string when it succeeds, and the record then holds its new id.
    int storedProduct(const QString& cotage, const QString& libelle)
    {
        ProductRecord product = ProductStore::blank();
        product.setValue(u"Cotage"_s, cotage);
        product.setValue(u"Libelle"_s, libelle);
        product.setValue(u"cocv"_s, u"W1"_s);
        EXPECT_EQ(ProductStore(db()).save(product), QString());
        return product.id();
    }
    // Type 1 by default; the type-choosing test expects type 1 to be the one labelled "Vente".
    int storedMovement(const QDate& day, int product, int quantity, double amount, int type = 1)
    {
        MovementRecord movement = MovementStore::blank();
        movement.setValue(u"datemvt"_s, day);
        movement.setValue(u"IdProduit"_s, product);
        movement.setValue(u"TypeMvt"_s, type);
        movement.setValue(u"Qt"_s, quantity);
        movement.setValue(u"MontantTot"_s, amount);
        EXPECT_EQ(MovementStore(db()).save(movement), QString());
        return movement.id();
    }
    // Empty dates are passed to MovementStore::list unchanged, and the test below expects the
    // unbounded list to hold every movement. ORDER BY m.id is appended to the returned SQL, so the
    // list must alias the movements table as m and end where an ORDER BY can follow. Columns are
    // read by name.
    QList<QVariantList> listed(const QDate& from = {}, const QDate& to = {})
    {
        const SqlSelect list = MovementStore::list(from, to);
        QSqlQuery q = db().select(list.sql + u" ORDER BY m.id"_s, list.params);
        QList<QVariantList> rows;
        while (q.next())
            rows.append({q.value(u"id"_s).toInt(), q.value(u"cotage"_s).toString(), q.value(u"produit"_s).toString(),
                         q.value(u"typelibelle"_s).toString(), q.value(u"qt"_s).toInt(),
                         q.value(u"depart"_s).toString()});
        return rows;
    }
};

} // namespace

TEST_P(ProductsAndMovementsTest, AProductIsStoredChangedAndDeletedWithoutTouchingItsMovements)
{
    const int id = storedProduct(u"ED 123"_s, u"Partition piano"_s);
    ASSERT_GT(id, 0);
    std::optional<ProductRecord> product = ProductStore(db()).load(id);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->value(u"Libelle"_s).toString(), u"Partition piano"_s);
    product->setValue(u"Collection"_s, u"Les classiques"_s);
    // An 80-character label is saved and read back as 50 characters: save cuts it to the column
    // width.
    product->setValue(u"Libelle"_s, QString(80, u'L'));
    EXPECT_EQ(ProductStore(db()).save(*product), QString());
    EXPECT_EQ(ProductStore(db()).load(id)->value(u"Libelle"_s).toString(), QString(50, u'L')) << "cut to the column";

    const int depotId = depot(u"Stock"_s);
    // A quantity of -2 with an amount of -30.0; the list keeps the negative quantity.
    const int movement = storedMovement(QDate(2024, 5, 2), id, -2, -30.0);
    db().exec(u"UPDATE Mvts SET IdDepotD = ? WHERE id = ?"_s, {depotId, movement});
    EXPECT_EQ(listed(), (QList<QVariantList>{{movement, u"ED 123"_s, QString(50, u'L'), u"Vente"_s, -2, u"Stock"_s}}))
        << "a return keeps its negative quantity";

    // With the product and the depot deleted, the movement is still listed with empty code,
    // product and depot cells, so the list's joins keep movements whose product or depot is gone.
    ProductStore(db()).remove(id);
    db().exec(u"DELETE FROM Depots WHERE id = ?"_s, {depotId});
    EXPECT_EQ(listed(), (QList<QVariantList>{{movement, QString(), QString(), u"Vente"_s, -2, QString()}}))
        << "the movement stays, with empty cells for what was deleted";
}

TEST_P(ProductsAndMovementsTest, ChoosingATypeFillsOnlyTheEmptyDepots)
{
    const int stock = depot(u"Stock"_s);
    const int shop = depot(u"Librairie"_s);
    const int fair = depot(u"Salon"_s);
    // Type 1 is given a source depot (stock) and a destination depot (shop) directly in the table
    // before the types are read.
    db().exec(u"UPDATE TypeMvts SET DepotFrom = ?, DepotTo = ? WHERE id = 1"_s, {stock, shop});
    QList<MovementTypeChoice> types = MovementStore(db()).types();
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types.first().libelle, u"Vente"_s);

    MovementRecord blank = MovementStore::blank();
    EXPECT_EQ(blank.value(u"datemvt"_s).toDate(), QDate::currentDate());
    // chooseType copies the type's depots into IdDepotD and IdDepotA of a blank movement.
    MovementStore::chooseType(blank, types.first());
    EXPECT_EQ(blank.value(u"IdDepotD"_s).toInt(), stock);
    EXPECT_EQ(blank.value(u"IdDepotA"_s).toInt(), shop);

    MovementRecord chosen = MovementStore::blank();
    chosen.setValue(u"IdDepotA"_s, fair);
    // Here IdDepotA was already set to the fair, so only IdDepotD is filled from the type.
    MovementStore::chooseType(chosen, types.first());
    EXPECT_EQ(chosen.value(u"IdDepotD"_s).toInt(), stock);
    EXPECT_EQ(chosen.value(u"IdDepotA"_s).toInt(), fair) << "a depot already chosen stays";
}

TEST_P(ProductsAndMovementsTest, TheListBoundsWholeDaysAndDatesAreStoredAtMidnight)
{
    const int product = storedProduct(u"ED 1"_s, u"P"_s);
    // Five movements: 31 December and 1 July fall outside the range; 1 January and 30 June are
    // stored by the store; a second one on 30 June at 17:45 is inserted directly, bypassing the
    // store.
    storedMovement(QDate(2024, 12, 31), product, 1, 1);
    const int first = storedMovement(QDate(2025, 1, 1), product, 1, 1);
    const int last = storedMovement(QDate(2025, 6, 30), product, 1, 1);
    db().exec(u"INSERT INTO Mvts (datemvt, IdProduit, TypeMvt) VALUES (?, ?, 1)"_s,
              {QDateTime(QDate(2025, 6, 30), QTime(17, 45)), product});
    storedMovement(QDate(2025, 7, 1), product, 1, 1);

    QList<int> ids;
    for (const QVariantList& row : listed(QDate(2025, 1, 1), QDate(2025, 6, 30)))
        ids.append(row.first().toInt());
    // Three rows in the range means the 17:45 movement is included, so the upper bound covers the
    // whole last day. The first two ids, in id order, are the stored ones; the third is the direct
    // insert.
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids.mid(0, 2), (QList<int>{first, last}));
    EXPECT_EQ(listed().size(), 5);

    // The store wrote 30 June with a midnight time, and loading it gives back the date alone.
    const QDateTime stored = db().scalar(u"SELECT datemvt FROM Mvts WHERE id = ?"_s, {last}).toDateTime();
    EXPECT_EQ(stored.time(), QTime(0, 0));
    EXPECT_EQ(MovementStore(db()).load(last)->value(u"datemvt"_s).toDate(), QDate(2025, 6, 30));
}

LIRADO_ON_EVERY_ENGINE(ProductsAndMovementsTest);
