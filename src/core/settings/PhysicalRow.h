#pragma once

#include "core/Database.h"

#include <QString>

// Several settings tables (Parites, Rubriques, ExtCG) have no key, and two of
// their rows may hold the same values. Editing or deleting "this row" then
// needs the engine's own row address: rowid on the embedded engine, ctid on
// PostgreSQL (which moves when the row is rewritten, so an update reads the
// new address back with RETURNING).
namespace physicalrow {

// The address as a column of a SELECT or of a RETURNING clause.
inline QString selectExpression(const Database& db)
{
    return db.engine() == SqlEngine::Sqlite ? QStringLiteral("rowid") : QStringLiteral("CAST(ctid AS TEXT)");
}

// "address = ?" for a value read through selectExpression().
inline QString whereEquals(const Database& db)
{
    return db.engine() == SqlEngine::Sqlite ? QStringLiteral("rowid = ?") : QStringLiteral("ctid = CAST(? AS tid)");
}

// The address column as it is compared inside one statement.
inline QString column(const Database& db)
{
    return db.engine() == SqlEngine::Sqlite ? QStringLiteral("rowid") : QStringLiteral("ctid");
}

} // namespace physicalrow
