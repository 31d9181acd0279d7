#pragma once

#include "core/settings/SettingsTables.h"

class Database;

// The two small tables of the commercial management that are edited in
// place in a grid: the depots and the movement types.
namespace commercetables {

SettingsTableDefinition depots();
SettingsTableDefinition movementTypes();

// TypeDepots by their Nom.
QList<LookupItem> depotKinds(Database& db);
// The first 30 depots by their Nom, for the default depots of a type.
QList<LookupItem> depotChoices(Database& db);
// The families of rights by their Titre, storing their code.
QList<LookupItem> rightsFamilies(Database& db);

} // namespace commercetables
