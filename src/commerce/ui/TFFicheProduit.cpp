#include "commerce/ui/TFFicheProduit.h"

#include "catalogue/WorkChoices.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/WorkLookupEdit.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

const QString kKind = u"PRODUITS"_s;

} // namespace

TFFicheProduit::TFFicheProduit(Database& db, Prompter& prompter, ProductRecord product, QWidget* parent)
    : RecordCard(prompter, kKind, u"FicheProduit"_s, parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_product(std::move(product))
    , m_cotage(new QLineEdit(body()))
    , m_label(new QLineEdit(body()))
    , m_work(new WorkLookupEdit(workchoices::finder(db), body()))
    , m_type(new QSpinBox(body()))
    , m_collection(new QLineEdit(body()))
{
    setObjectName(u"TFFicheProduit"_s);
    setWindowTitle(u"Fiche produit"_s);
    m_cotage->setMaxLength(20);
    m_label->setMaxLength(50);
    m_collection->setMaxLength(40);
    // A free value: nothing in the program reads it.
    m_type->setRange(0, 32767);
    m_type->setMaximumWidth(90);

    auto* form = new QFormLayout(body());
    form->addRow(u"N° Cotage"_s, m_cotage);
    form->addRow(u"Libellé"_s, m_label);
    form->addRow(u"Oeuvre"_s, m_work);
    form->addRow(u"Type"_s, m_type);
    form->addRow(u"Collection"_s, m_collection);

    showProduct();
    watchEdits(body());
}

TFFicheProduit* TFFicheProduit::open(ListWindowManager& windows, Database& db, Prompter& prompter, int id)
{
    if (id == 0)
        return windows.showNewWindow<TFFicheProduit>(db, prompter, ProductStore::blank());
    std::optional<ProductRecord> product;
    try {
        product = ProductStore(db).load(id);
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
        return nullptr;
    }
    if (!product) {
        prompter.error(u"Ce produit n'existe plus : un autre poste l'a supprimé."_s);
        return nullptr;
    }
    return windows.showNewWindow<TFFicheProduit>(db, prompter, *product);
}

void TFFicheProduit::showProduct()
{
    m_cotage->setText(m_product.value(u"Cotage"_s).toString());
    m_label->setText(m_product.value(u"Libelle"_s).toString());
    m_work->setCocv(m_product.value(u"cocv"_s).toString());
    m_type->setValue(m_product.value(u"TypeProduit"_s).toInt());
    m_collection->setText(m_product.value(u"Collection"_s).toString());
    setEditing(false);
}

QString TFFicheProduit::closeQuestion() const
{
    return u"Cette fiche Depot n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s;
}

bool TFFicheProduit::save()
{
    ProductRecord product = m_product;
    product.setValue(u"Cotage"_s, m_cotage->text());
    product.setValue(u"Libelle"_s, m_label->text());
    product.setValue(u"cocv"_s, m_work->cocv());
    product.setValue(u"TypeProduit"_s, m_type->value());
    product.setValue(u"Collection"_s, m_collection->text());
    QString refused;
    try {
        refused = ProductStore(m_db).save(product);
    } catch (const DatabaseError& failure) {
        refused = failure.message();
    }
    if (!refused.isEmpty()) {
        m_prompter.error(refused);
        return false;
    }
    m_product = product;
    setEditing(false);
    return true;
}

void TFFicheProduit::discard()
{
    showProduct();
}
