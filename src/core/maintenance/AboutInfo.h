#pragma once

#include <QString>

class Database;

// What the "A propos" window tells besides the version.
namespace about {

// The release date as the build stamps it: eight digits, year first.
QString releaseStamp();
// "20061106" -> "06-11-2006"; a stamp that is not eight characters long is
// shown as "error : " followed by it.
QString releaseDateText(const QString& stamp);
// The engine and its version: "SQLite 3.40.1", "PostgreSQL 16.2"; just the
// engine's name when the version cannot be read.
QString databaseLibraryText(Database& db);

} // namespace about
