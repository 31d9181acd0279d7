#include "core/ui/config/CommerceTab.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/settings/SettingsLookups.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CommerceTab::CommerceTab(Database& db, ConfigSession& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    QList<LookupItem> types;
    QList<LookupItem> depots;
    try {
        types = settingslookups::movementTypes(db);
        depots = settingslookups::depots(db);
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
    }

    auto* layout = new QVBoxLayout(this);
    auto* europa = new QGroupBox(u"Ventes Europa"_s, this);
    auto* form = new QFormLayout(europa);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_saleType = addChoice(ConfigField::TypeVenteEuropa, types);
    m_fromDepot = addChoice(ConfigField::DepotFromEuropa, depots);
    m_toDepot = addChoice(ConfigField::DepotToEuropa, depots);
    form->addRow(u"Type de vente Europa"_s, m_saleType);
    form->addRow(u"Dépôt de départ"_s, m_fromDepot);
    form->addRow(u"Dépôt d'arrivée"_s, m_toDepot);
    layout->addWidget(europa);
    layout->addStretch(1);
}

QComboBox* CommerceTab::addChoice(ConfigField field, const QList<LookupItem>& items)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(configfields::name(field));
    combo->setMinimumWidth(260);
    for (const LookupItem& item : items)
        combo->addItem(item.label, item.key);
    // A value that is no row of the list shows nothing and stays as it is.
    const QVariant current = m_session.value(field);
    combo->setCurrentIndex(current.isNull() ? -1 : combo->findData(current));
    connect(combo, &QComboBox::activated, this,
            [this, combo, field](int index) { m_session.setValue(field, combo->itemData(index)); });
    return combo;
}
