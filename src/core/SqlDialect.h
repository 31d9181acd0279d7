#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Database;

enum class SqlEngine { Sqlite, Postgres };

// One column as the database describes it.
struct ColumnInfo {
    QString name;
    QString type;   // the engine's own type name
    int width = -1; // declared width of a character column, -1 when none
};

// The few places where SQLite and PostgreSQL differ. Queries are written once
// in portable SQL; only schema statements, introspection and a handful of
// helpers go through here.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    virtual SqlEngine engine() const = 0;

    // Turns a schema statement written with the schema's type words
    // (SHORTSTRING(n), AUTOINC, REAL, BYTE, SINGLECHAR, DATETIME...) into the
    // statements this engine runs. Index names are scoped by their table
    // (both engines want index names unique in the whole database, while the
    // model reuses names such as icocv on several tables).
    QStringList translateSchemaStatement(const QString& statement) const;

    // The physical name of a named index of a table.
    static QString physicalIndexName(const QString& table, const QString& index);
    // The model's name of an index, from its physical name (as is when the
    // index was not made by this program).
    static QString logicalIndexName(const QString& table, const QString& physical);

    virtual bool tableExists(Database& db, const QString& table) const = 0;
    virtual QStringList tableNames(Database& db) const = 0;
    virtual QList<ColumnInfo> columns(Database& db, const QString& table) const = 0;
    // Model names of the indexes of a table.
    virtual QStringList indexNames(Database& db, const QString& table) const = 0;

    // Defines pointsvirgules(s) unless the database already has it as it
    // should be; returns the statement it ran, if any.
    virtual QString definePointsVirgules(Database& db) const = 0;
    // Makes sure the case- and accent-folding function lirado_fold exists.
    virtual void ensureFoldFunction(Database& db) const = 0;

    // "column LIKE ?" ignoring case and accents ("é" matches "É" and "e").
    virtual QString foldedLike(const QString& column) const;

    virtual qint64 lastInsertId(Database& db, const QString& table, const QString& column) const = 0;

    // Makes the writers that take this lock run one after the other until
    // their transactions end (e.g. two workstations giving out the next key).
    // Must be called inside a transaction.
    virtual void lockUntilCommit(Database& db, const QString& lockName) const = 0;

protected:
    // The engine's word for AUTOINC, REAL and DATETIME, the words that differ.
    virtual QString engineTypeWord(const QString& word, bool inCreateTable) const = 0;
    // Statements that add an auto-increment column to an existing table.
    virtual QStringList addAutoIncrementColumn(const QString& table, const QString& column) const = 0;

private:
    QString typeWord(const QString& word, int width, bool inCreateTable) const;
    QString translateTypes(const QString& text, bool inCreateTable) const;
};

std::unique_ptr<SqlDialect> makeSqlDialect(SqlEngine engine);
