#pragma once

#include "core/Database.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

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

// The first value given back by a statement with a RETURNING clause (the new
// address or key), invalid when no row was touched. The result is read to its
// end so that the embedded engine completes the statement (and its implicit
// transaction) before anything else runs.
inline QVariant returningValue(Database& db, const QString& sql, const QVariantList& params)
{
    QSqlQuery query = db.select(sql, params);
    QVariant first;
    bool found = false;
    while (query.next()) {
        if (!found)
            first = query.value(0);
        found = true;
    }
    query.finish();
    return found ? first : QVariant();
}

} // namespace physicalrow
