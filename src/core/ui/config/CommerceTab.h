#pragma once

#include "core/settings/ConfigSession.h"
#include "core/settings/SettingsTables.h"

#include <QWidget>

class Database;
class Prompter;
class QComboBox;

// The "Gestion commerciale" tab: how imported Europa sales become stock
// movements (three fields of the Config row).
class CommerceTab : public QWidget {
    Q_OBJECT
public:
    CommerceTab(Database& db, ConfigSession& session, Prompter& prompter, QWidget* parent = nullptr);

    QComboBox* saleType() const { return m_saleType; }
    QComboBox* fromDepot() const { return m_fromDepot; }
    QComboBox* toDepot() const { return m_toDepot; }

private:
    QComboBox* addChoice(ConfigField field, const QList<LookupItem>& items);

    ConfigSession& m_session;
    QComboBox* m_saleType = nullptr;
    QComboBox* m_fromDepot = nullptr;
    QComboBox* m_toDepot = nullptr;
};
