#pragma once

#include "catalogue/SqlSelect.h"

#include <QString>

class Database;

// Operations on rights holders that are more than editing a row.
namespace rightsholders {

// Removes every row holding the key (duplicates included). Shares, accounts,
// payments, group links and distribution lines that name it stay.
int remove(Database& db, const QString& codeCle);

// Keys held by more than one row: codecle, nom.
SqlSelect duplicateKeys();

// Members of a group of rights holders, and the holders that could join it
// (never a group, never the group itself): codecle, nom, by name.
SqlSelect groupMembers(const QString& groupKey);
SqlSelect outsidersOfGroup(const QString& groupKey);
void addToGroup(Database& db, const QString& groupKey, const QString& memberKey);
void removeFromGroup(Database& db, const QString& groupKey, const QString& memberKey);

// The works in which the holder has a share: cocv, titrelong, categorie.
SqlSelect worksOf(const QString& codeCle);

} // namespace rightsholders
