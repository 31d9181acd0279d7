#include "core/PostgresDialect.h"

#include "core/Database.h"
#include "core/TextFolding.h"

using namespace Qt::StringLiterals;

QString PostgresDialect::engineTypeWord(const QString& word, bool) const
{
    if (word == u"AUTOINC"_s)
        return u"SERIAL"_s;
    if (word == u"REAL"_s) // amounts are double precision, as on the embedded engine
        return u"DOUBLE PRECISION"_s;
    return u"TIMESTAMP"_s; // DATETIME
}

QStringList PostgresDialect::addAutoIncrementColumn(const QString& table, const QString& column) const
{
    // SERIAL numbers the rows already there.
    return {u"ALTER TABLE "_s + table + u" ADD COLUMN "_s + column + u" SERIAL"_s};
}

bool PostgresDialect::tableExists(Database& db, const QString& table) const
{
    return db.scalar(u"SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                     u"AND table_name = lower(?)"_s,
                     {table})
               .toInt()
        > 0;
}

QStringList PostgresDialect::tableNames(Database& db) const
{
    QStringList names;
    QSqlQuery q = db.select(u"SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                            u"AND table_type = 'BASE TABLE' ORDER BY table_name"_s);
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QList<ColumnInfo> PostgresDialect::columns(Database& db, const QString& table) const
{
    QList<ColumnInfo> result;
    QSqlQuery q = db.select(u"SELECT column_name, data_type, character_maximum_length FROM information_schema.columns "
                            u"WHERE table_schema = current_schema() AND table_name = lower(?) ORDER BY ordinal_position"_s,
                            {table});
    while (q.next()) {
        ColumnInfo column;
        column.name = q.value(0).toString();
        column.type = q.value(1).toString();
        column.width = q.value(2).isNull() ? -1 : q.value(2).toInt();
        result << column;
    }
    return result;
}

QStringList PostgresDialect::indexNames(Database& db, const QString& table) const
{
    QStringList names;
    QSqlQuery q = db.select(
        u"SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND tablename = lower(?)"_s, {table});
    while (q.next())
        names << logicalIndexName(table, q.value(0).toString());
    return names;
}

QString PostgresDialect::definePointsVirgules(Database& db) const
{
    // Replacing a function that is already right would write the catalogue
    // of the server at every start, and two starts together would collide
    // ("tuple concurrently updated"). The upgrade runs one start at a time.
    const QString body = u" SELECT replace(left(s, 30), '.', ',') "_s;
    const QVariant current =
        db.scalar(u"SELECT MIN(p.prosrc) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                  u"WHERE p.proname = 'pointsvirgules' AND n.nspname = current_schema()"_s);
    if (current.toString() == body)
        return {};
    const QString sql = u"CREATE OR REPLACE FUNCTION pointsvirgules(s VARCHAR) RETURNS VARCHAR AS $$"_s + body
        + u"$$ LANGUAGE sql IMMUTABLE"_s;
    db.exec(sql);
    return sql;
}

void PostgresDialect::ensureFoldFunction(Database& db) const
{
    const bool present =
        db.scalar(u"SELECT COUNT(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                  u"WHERE p.proname = 'lirado_fold' AND n.nspname = current_schema()"_s)
            .toInt()
        > 0;
    if (present)
        return;
    // translate() maps letter to letter; the two ligatures need replace().
    // lower() runs last, on plain letters, so it works whatever the locale.
    db.exec(u"CREATE OR REPLACE FUNCTION lirado_fold(s VARCHAR) RETURNS VARCHAR AS $$ SELECT lower(translate("
            u"replace(replace(replace(replace(s, 'Œ', 'OE'), 'œ', 'oe'), 'Æ', 'AE'), 'æ', 'ae'), '"_s
            + foldableAccentedLetters() + u"', '"_s + foldedPlainLetters()
            + u"')) $$ LANGUAGE sql IMMUTABLE"_s);
}

qint64 PostgresDialect::lastInsertId(Database& db, const QString& table, const QString& column) const
{
    return db.scalar(u"SELECT currval(pg_get_serial_sequence(?, ?))"_s, {table.toLower(), column.toLower()})
        .toLongLong();
}

void PostgresDialect::lockUntilCommit(Database& db, const QString& lockName) const
{
    db.scalar(u"SELECT pg_advisory_xact_lock(hashtext(?))"_s, {lockName});
}
