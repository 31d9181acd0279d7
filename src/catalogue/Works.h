#pragma once

#include "catalogue/SqlSelect.h"

#include <QString>

class Database;

namespace works {

// Removes the work with its shares, authorisations, releases,
// sub-publishing contracts, formats and group links, all or nothing.
// Distribution lines and supports keep naming it.
void removeWithRecords(Database& db, const QString& cocv);
// Removes the work's own row only (the work form's "Supprimer").
void removeWorkRow(Database& db, const QString& cocv);
// Removes every work that no share names; gives how many went.
int removeWorksWithoutShares(Database& db);

// Works stored by an older version keep their particular conditions in two
// one-line fields: move them into the memo (after what it already holds) and
// empty them. True when the work had something to fold.
bool foldContractConditions(Database& db, const QString& cocv);
// The same for every work; gives how many were folded.
int foldAllContractConditions(Database& db);

// Works without any share: cocv, titre (the SACEM title when there is no title).
SqlSelect withoutShares();

} // namespace works
