#include "commerce/Products.h"

#include "commerce/RecordWriter.h"
#include "core/Database.h"

using namespace Qt::StringLiterals;

const QList<RecordField>& ProductRecord::fields()
{
    static const QList<RecordField> list{{u"Cotage"_s, FieldKind::Text, 20},
                                         {u"cocv"_s, FieldKind::Text, 10},
                                         {u"Libelle"_s, FieldKind::Text, 50},
                                         {u"TypeProduit"_s, FieldKind::Integer, 0},
                                         {u"Collection"_s, FieldKind::Text, 40}};
    return list;
}

std::optional<ProductRecord> ProductStore::load(int id)
{
    ProductRecord product;
    QSqlQuery query = m_db.select(u"SELECT id, "_s + product.selectList() + u" FROM Produits WHERE id = ?"_s, {id});
    if (!query.next())
        return std::nullopt;
    product.m_id = query.value(0).toInt();
    product.read(query, 1);
    return product;
}

QString ProductStore::save(ProductRecord& product)
{
    if (product.isNew()) {
        product.m_id = int(recordwriter::insert(m_db, u"Produits"_s, product));
        product.markStored();
        return {};
    }
    if (!recordwriter::update(m_db, u"Produits"_s, product, product.id()))
        return u"Ce produit n'existe plus : un autre poste l'a supprimé."_s;
    product.markStored();
    return {};
}

void ProductStore::remove(int id)
{
    m_db.exec(u"DELETE FROM Produits WHERE id = ?"_s, {id});
}

QList<ProductChoice> ProductStore::choices()
{
    QList<ProductChoice> products;
    QSqlQuery query = m_db.select(u"SELECT id, Cotage, Libelle FROM Produits ORDER BY Cotage, id"_s);
    while (query.next())
        products.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    return products;
}

SqlSelect ProductStore::list()
{
    return {u"SELECT id, cotage, cocv, libelle, collection, typeproduit FROM Produits"_s, {}};
}
