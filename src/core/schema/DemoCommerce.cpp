#include "core/schema/DemoCommerce.h"

#include "core/Database.h"

#include <QStringView>

using namespace Qt::StringLiterals;

namespace {

struct DemoProduct {
    QStringView cotage;
    QStringView cocv;
    QStringView libelle;
    QStringView collection;
};

const DemoProduct kProducts[] = {
    {u"TV 1001", u"1085213970", u"Partition piano-chant", u"Chanson française"},
    {u"TV 1002", u"1014382207", u"Partition chorale SATB", u"Choeurs"},
    {u"TV 1003", u"1110793645", u"Partition guitare", u"Chanson française"},
};

struct DemoSale {
    int product; // index into kProducts
    QDate day;
    int type;    // TypeMvts.id: 1 sale, 2 free copy
    int quantity;
    double amount;
    QStringView libelle;
};

const DemoSale kSales[] = {
    {0, QDate(2025, 2, 14), 1, 40, 340.0, u"Librairie musicale de Nantes"},
    {1, QDate(2025, 4, 3), 1, 25, 187.5, u"Vente aux chorales"},
    {2, QDate(2025, 5, 20), 1, 12, 118.8, u"Salon de la musique"},
    {0, QDate(2025, 6, 30), 1, -3, -25.5, u"Retour libraire"},
    {1, QDate(2025, 3, 10), 2, 5, 0.0, u"Spécimens"},
};

} // namespace

void addDemoCommerce(Database& db)
{
    if (db.scalar(u"SELECT COUNT(*) FROM Produits"_s).toInt() > 0)
        return;
    for (const DemoProduct& product : kProducts) {
        if (db.scalar(u"SELECT COUNT(*) FROM OEU WHERE Cocv = ?"_s, {product.cocv.toString()}).toInt() == 0)
            return;
    }
    Transaction transaction(db);
    const auto depot = [&db](const QString& name, const QString& code) {
        return db.insertReturningId(u"INSERT INTO Depots (Nom, code) VALUES (?, ?)"_s, {name, code}, u"Depots"_s,
                                    u"id"_s);
    };
    const qint64 stock = depot(u"Stock des éditions"_s, u"STK"_s);
    const qint64 europa = depot(u"Europa Diffusion"_s, u"EUR"_s);
    const qint64 shops = depot(u"Librairies"_s, u"LIB"_s);
    db.exec(u"UPDATE TypeMvts SET QPToUse = ?, DepotFrom = ?, DepotTo = ? WHERE id = 1"_s, {u"PAP"_s, stock, shops});
    db.exec(u"UPDATE Config SET TypeVenteEuropa = 1, DepotFromEuropa = ?, DepotToEuropa = ?"_s, {stock, europa});

    QList<qint64> products;
    for (const DemoProduct& product : kProducts)
        products << db.insertReturningId(
            u"INSERT INTO Produits (Cotage, cocv, Libelle, Collection, TypeProduit) VALUES (?, ?, ?, ?, 1)"_s,
            {product.cotage.toString(), product.cocv.toString(), product.libelle.toString(),
             product.collection.toString()},
            u"Produits"_s, u"id"_s);
    for (const DemoSale& sale : kSales)
        db.exec(u"INSERT INTO Mvts (datemvt, IdDepotD, IdDepotA, IdProduit, TypeMvt, Qt, MontantTot, Libelle) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {QDateTime(sale.day, QTime(0, 0)), stock, shops, products.at(sale.product), sale.type, sale.quantity,
                 sale.amount, sale.libelle.toString()});
    transaction.commit();
}
