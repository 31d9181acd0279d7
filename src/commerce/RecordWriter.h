#pragma once

#include <QString>

class Database;
class RecordValues;

// Writes a record of a table keyed by an auto-increment "id".
namespace recordwriter {

// Inserts every field; gives the id the row received.
qint64 insert(Database& db, const QString& table, const RecordValues& record);
// Writes the changed fields; false when the row is gone (nothing to change
// is a success).
bool update(Database& db, const QString& table, const RecordValues& record, int id);

} // namespace recordwriter
