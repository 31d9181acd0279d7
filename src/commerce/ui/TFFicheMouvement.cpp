#include "commerce/ui/TFFicheMouvement.h"

#include "commerce/CommerceTables.h"
#include "commerce/Products.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/config/NumberEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

const QString kKind = u"MVTS"_s;

// An empty choice first: a movement may name no depot.
void fill(QComboBox* box, const QList<std::pair<QVariant, QString>>& items)
{
    box->clear();
    box->addItem(QString(), QVariant());
    for (const auto& [key, label] : items)
        box->addItem(label, key);
}

void select(QComboBox* box, const QVariant& key)
{
    const int index = key.isNull() ? 0 : box->findData(key.toInt());
    box->setCurrentIndex(index < 0 ? 0 : index);
}

QVariant chosen(const QComboBox* box)
{
    return box->currentData();
}

} // namespace

TFFicheMouvement::TFFicheMouvement(Database& db, Prompter& prompter, MovementRecord movement, QWidget* parent)
    : RecordCard(prompter, kKind, u"FicheMouvement"_s, parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_movement(std::move(movement))
    , m_date(new QDateEdit(body()))
    , m_from(new QComboBox(body()))
    , m_to(new QComboBox(body()))
    , m_product(new QComboBox(body()))
    , m_type(new QComboBox(body()))
    , m_quantity(new QSpinBox(body()))
    , m_amount(new NumberEdit(body()))
    , m_label(new QLineEdit(body()))
{
    setObjectName(u"TFFicheMouvement"_s);
    setWindowTitle(u"Fiche mouvement"_s);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(u"dd/MM/yyyy"_s);
    // Returns are negative movements.
    m_quantity->setRange(-999999, 999999);
    m_amount->setDisplayPattern(u"### ##0.00"_s);
    m_label->setMaxLength(50);

    auto* form = new QFormLayout(body());
    form->addRow(u"Date"_s, m_date);
    form->addRow(u"Dépôt de départ"_s, m_from);
    form->addRow(u"Dépôt d'arrivée"_s, m_to);
    form->addRow(u"Produit"_s, m_product);
    form->addRow(u"Type"_s, m_type);
    form->addRow(u"Quantité"_s, m_quantity);
    form->addRow(u"Montant Total"_s, m_amount);
    form->addRow(u"Libellé"_s, m_label);

    fillChoices();
    showMovement();
    connect(m_type, &QComboBox::activated, this, &TFFicheMouvement::typeChosen);
    watchEdits(body());
}

TFFicheMouvement* TFFicheMouvement::open(ListWindowManager& windows, Database& db, Prompter& prompter, int id)
{
    if (id == 0)
        return windows.showNewWindow<TFFicheMouvement>(db, prompter, MovementStore::blank());
    std::optional<MovementRecord> movement;
    try {
        movement = MovementStore(db).load(id);
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
        return nullptr;
    }
    if (!movement) {
        prompter.error(u"Ce mouvement n'existe plus : un autre poste l'a supprimé."_s);
        return nullptr;
    }
    return windows.showNewWindow<TFFicheMouvement>(db, prompter, *movement);
}

void TFFicheMouvement::fillChoices()
{
    try {
        QList<std::pair<QVariant, QString>> depots;
        for (const LookupItem& depot : commercetables::depotChoices(m_db))
            depots.append({depot.key.toInt(), depot.label});
        fill(m_from, depots);
        fill(m_to, depots);
        QList<std::pair<QVariant, QString>> products;
        for (const ProductChoice& product : ProductStore(m_db).choices())
            products.append({product.id, product.cotage + u" - "_s + product.libelle});
        fill(m_product, products);
        m_types = MovementStore(m_db).types();
        QList<std::pair<QVariant, QString>> types;
        for (const MovementTypeChoice& type : std::as_const(m_types))
            types.append({type.id, type.libelle});
        fill(m_type, types);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}

void TFFicheMouvement::showMovement()
{
    m_date->setDate(m_movement.value(u"datemvt"_s).toDate().isValid() ? m_movement.value(u"datemvt"_s).toDate()
                                                                      : QDate::currentDate());
    select(m_from, m_movement.value(u"IdDepotD"_s));
    select(m_to, m_movement.value(u"IdDepotA"_s));
    select(m_product, m_movement.value(u"IdProduit"_s));
    select(m_type, m_movement.value(u"TypeMvt"_s));
    m_quantity->setValue(m_movement.value(u"Qt"_s).toInt());
    m_amount->setValue(m_movement.value(u"MontantTot"_s));
    m_label->setText(m_movement.value(u"Libelle"_s).toString());
    setEditing(false);
}

MovementRecord TFFicheMouvement::shownRecord() const
{
    MovementRecord movement = m_movement;
    movement.setValue(u"datemvt"_s, m_date->date());
    movement.setValue(u"IdDepotD"_s, chosen(m_from));
    movement.setValue(u"IdDepotA"_s, chosen(m_to));
    movement.setValue(u"IdProduit"_s, chosen(m_product));
    movement.setValue(u"TypeMvt"_s, chosen(m_type));
    movement.setValue(u"Qt"_s, m_quantity->value());
    movement.setValue(u"MontantTot"_s, m_amount->value());
    movement.setValue(u"Libelle"_s, m_label->text());
    return movement;
}

void TFFicheMouvement::typeChosen()
{
    const QVariant id = chosen(m_type);
    for (const MovementTypeChoice& type : std::as_const(m_types)) {
        if (type.id != id.toInt() || id.isNull())
            continue;
        MovementRecord movement = shownRecord();
        MovementStore::chooseType(movement, type);
        select(m_from, movement.value(u"IdDepotD"_s));
        select(m_to, movement.value(u"IdDepotA"_s));
    }
}

QString TFFicheMouvement::closeQuestion() const
{
    return u"Cette fiche Mouvement n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s;
}

bool TFFicheMouvement::save()
{
    MovementRecord movement = shownRecord();
    QString refused;
    try {
        refused = MovementStore(m_db).save(movement);
    } catch (const DatabaseError& failure) {
        refused = failure.message();
    }
    if (!refused.isEmpty()) {
        m_prompter.error(refused);
        return false;
    }
    m_movement = movement;
    setEditing(false);
    return true;
}

void TFFicheMouvement::discard()
{
    showMovement();
}
