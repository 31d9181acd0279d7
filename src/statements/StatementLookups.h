#pragma once

#include "core/settings/SettingsTables.h"

#include <QList>

class Database;

// The drop-down choices of the statement windows. Database errors are thrown.
namespace statementlookups {

// Group rights holders (IsGroupeAd): key CodeCle, by name.
QList<LookupItem> groupHolders(Database& db);
// Partner publishers (Tiers) for the royalty statement export: key id, by name.
QList<LookupItem> thirdParties(Database& db);

} // namespace statementlookups
