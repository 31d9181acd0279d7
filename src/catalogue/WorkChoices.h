#pragma once

#include "core/WorkFinder.h"

class Database;

// The works a work picker offers, found as the list of works finds them.
namespace workchoices {

// The works whose code, else whose title, starts with the typed text (no more
// than `limit`, codes first, each work once).
QList<WorkMatch> matching(Database& db, const QString& typed, int limit = 50);
// The title of a work; none when the catalogue has no such work.
std::optional<QString> title(Database& db, const QString& cocv);

// Both of the above on db, for a picker (db must outlive it).
WorkFinder finder(Database& db);

} // namespace workchoices
