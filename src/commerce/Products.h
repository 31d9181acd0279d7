#pragma once

#include "catalogue/RecordValues.h"
#include "catalogue/SqlSelect.h"

#include <QList>
#include <optional>

class Database;

// A product (Produits): an edition of one work sold by the publisher.
class ProductRecord : public RecordValues {
public:
    ProductRecord() : RecordValues(&fields()) {}

    static const QList<RecordField>& fields();

    // 0 until the product is stored.
    int id() const { return m_id; }
    bool isNew() const { return m_id == 0; }

private:
    friend class ProductStore;
    int m_id = 0;
};

// A product as the movement card offers it.
struct ProductChoice {
    int id = 0;
    QString cotage;
    QString libelle;
};

class ProductStore {
public:
    explicit ProductStore(Database& db) : m_db(db) {}

    static ProductRecord blank() { return {}; }
    std::optional<ProductRecord> load(int id);
    // Inserts a new product (it gets its id) or writes the changed fields of
    // a stored one. Gives the French reason when nothing was stored.
    QString save(ProductRecord& product);
    // The movements of the product stay: they keep what was sold.
    void remove(int id);

    // Every product, by Cotage.
    QList<ProductChoice> choices();

    // id, cotage, cocv, libelle, collection, typeproduit of every product.
    static SqlSelect list();

private:
    Database& m_db;
};
