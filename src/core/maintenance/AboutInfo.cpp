/*
 * Builds the texts of the about window: a fixed release stamp, that stamp reordered day first, and
 * the database engine's name with the version the engine itself reports.
 */
#include "core/maintenance/AboutInfo.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace about {

QString releaseStamp()
{
    return u"20061106"_s;
}

QString releaseDateText(const QString& stamp)
{
    if (stamp.size() != 8)
        return u"error : "_s + stamp;
    // Characters 6-7 give the day, 4-5 the month and 0-3 the year.
    return stamp.mid(6, 2) + u'-' + stamp.mid(4, 2) + u'-' + stamp.left(4);
}

QString databaseLibraryText(Database& db)
{
    const bool sqlite = db.engine() == SqlEngine::Sqlite;
    const QString engineName = sqlite ? u"SQLite"_s : u"PostgreSQL"_s;
    try {
        const QString query =
            sqlite ? u"SELECT sqlite_version()"_s : u"SELECT current_setting('server_version')"_s;
        // The server adds its build details after the number ("16.2 (Debian ...)").
        const QString version = db.scalar(query).toString().section(u' ', 0, 0);
        return version.isEmpty() ? engineName : engineName + u' ' + version;
    } catch (const DatabaseError&) {
        return engineName;
    }
}

} // namespace about
