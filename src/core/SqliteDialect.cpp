#include "core/SqliteDialect.h"

#include "core/Database.h"
#include "core/SqliteFunctions.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString SqliteDialect::engineTypeWord(const QString& word, bool inCreateTable) const
{
    // In CREATE TABLE the column becomes the rowid alias, e.g. "Id AUTOINC" gives "Id INTEGER
    // PRIMARY KEY AUTOINCREMENT". Elsewhere it is a plain INTEGER, and addAutoIncrementColumn()
    // supplies the values.
    if (word == u"AUTOINC"_s)
        return inCreateTable ? u"INTEGER PRIMARY KEY AUTOINCREMENT"_s : u"INTEGER"_s;
    return word; // REAL is a double, DATETIME keeps its name
}

QStringList SqliteDialect::addAutoIncrementColumn(const QString& table, const QString& column) const
{
    // SQLite cannot add a key column to a table that has rows: the column
    // takes the row ids of the rows there, and new rows get theirs by trigger.
    const QString trigger = table.toLower() + u"__"_s + column.toLower() + u"_auto"_s;
    // Order matters: add the column, copy the existing rowids into it, then let the trigger fill
    // new rows that leave it NULL. Table Clients, column Id gives trigger clients__id_auto.
    return {u"ALTER TABLE "_s + table + u" ADD COLUMN "_s + column + u" INTEGER"_s,
            u"UPDATE "_s + table + u" SET "_s + column + u" = rowid"_s,
            u"CREATE TRIGGER "_s + trigger + u" AFTER INSERT ON "_s + table + u" WHEN NEW."_s + column
                + u" IS NULL BEGIN UPDATE "_s + table + u" SET "_s + column
                + u" = NEW.rowid WHERE rowid = NEW.rowid; END"_s};
}

bool SqliteDialect::tableExists(Database& db, const QString& table) const
{
    // Names are compared without case, as SQLite matches table names.
    return db.scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"_s,
                     {table})
               .toInt()
        > 0;
}

QStringList SqliteDialect::tableNames(Database& db) const
{
    QStringList names;
    // The underscore is escaped so it is not a wildcard, which leaves out only the engine's own
    // sqlite_ tables.
    QSqlQuery q = db.select(
        u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY lower(name)"_s);
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QList<ColumnInfo> SqliteDialect::columns(Database& db, const QString& table) const
{
    // Width from the declared type: "VARCHAR(30)" gives 30. "NUMERIC(10,2)" and types without
    // parentheses keep -1.
    static const QRegularExpression widthPattern(uR"(\(\s*(\d+)\s*\))"_s);
    QList<ColumnInfo> result;
    QSqlQuery q = db.select(u"SELECT name, type FROM pragma_table_info(?)"_s, {table});
    while (q.next()) {
        ColumnInfo column;
        column.name = q.value(0).toString();
        column.type = q.value(1).toString();
        if (const auto m = widthPattern.match(column.type); m.hasMatch())
            column.width = m.captured(1).toInt();
        result << column;
    }
    return result;
}

QStringList SqliteDialect::indexNames(Database& db, const QString& table) const
{
    QStringList names;
    QSqlQuery q = db.select(u"SELECT name FROM pragma_index_list(?)"_s, {table});
    while (q.next())
        names << logicalIndexName(table, q.value(0).toString());
    return names;
}

QString SqliteDialect::definePointsVirgules(Database& db) const
{
    // Functions live on the connection, so they are registered again each time. The text returned
    // describes this and is not SQL.
    registerSqliteFunctions(db.connection());
    return u"pointsvirgules (fonction SQLite de la connexion)"_s;
}

void SqliteDialect::ensureFoldFunction(Database& db) const
{
    registerSqliteFunctions(db.connection());
}

qint64 SqliteDialect::lastInsertId(Database& db, const QString&, const QString&) const
{
    // Table and column are ignored: the connection's last rowid is the key when the column is the
    // rowid alias made from AUTOINC.
    return db.scalar(u"SELECT last_insert_rowid()"_s).toLongLong();
}

void SqliteDialect::lockUntilCommit(Database& db, const QString&) const
{
    // A write statement takes the database's single writer lock, even when it
    // changes no row; it is held until the transaction ends.
    db.exec(u"UPDATE Config SET DecSeuil = DecSeuil WHERE 1 = 0"_s);
}

QString SqliteDialect::foldedLike(const QString& column) const
{
    // Plain LIKE, because the connection's own like function already folds both sides.
    return column + u" LIKE ?"_s;
}
