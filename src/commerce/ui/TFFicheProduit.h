#pragma once

#include "commerce/Products.h"
#include "core/ui/RecordCard.h"

class Database;
class ListWindowManager;
class QLineEdit;
class QSpinBox;
class WorkLookupEdit;

// "Fiche produit": one product and the work it belongs to.
class TFFicheProduit final : public RecordCard {
    Q_OBJECT

public:
    TFFicheProduit(Database& db, Prompter& prompter, ProductRecord product, QWidget* parent = nullptr);
    // A card in the main window's area on the product, or on a new one for
    // 0; nullptr when the product cannot be read (the user is told).
    static TFFicheProduit* open(ListWindowManager& windows, Database& db, Prompter& prompter, int id);

    int productId() const { return m_product.id(); }
    QSize sizeHint() const override { return {520, 240}; }

    QLineEdit* cotageField() const { return m_cotage; }
    QLineEdit* labelField() const { return m_label; }
    WorkLookupEdit* workField() const { return m_work; }
    QSpinBox* typeField() const { return m_type; }
    QLineEdit* collectionField() const { return m_collection; }

protected:
    QString closeQuestion() const override;
    bool save() override;
    void discard() override;

private:
    void showProduct();

    Database& m_db;
    Prompter& m_prompter;
    ProductRecord m_product;
    QLineEdit* m_cotage;
    QLineEdit* m_label;
    WorkLookupEdit* m_work;
    QSpinBox* m_type;
    QLineEdit* m_collection;
};
