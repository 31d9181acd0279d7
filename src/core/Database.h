#pragma once

#include "core/DatabaseError.h"
#include "core/SqlDialect.h"
#include "core/SqlValues.h"
#include "core/StatementRecorder.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// Where a PostgreSQL database is. Passwords never live here: libpq takes them
// from PGPASSWORD or ~/.pgpass.
struct PostgresTarget {
    QString host;          // name, address, or a socket directory (starts with '/')
    int port = 5432;
    QString databaseName;
    QString userName;      // empty: libpq's default (PGUSER, then the login name)
    QString password;      // only for test connection strings; never logged
    int connectTimeoutSeconds = 2;
    QString extraOptions;  // further libpq keywords, "key=value;key=value"

    // Reads a libpq-style "host=... port=... dbname=... user=..." string.
    static PostgresTarget fromConnectionString(const QString& text);
};

// The one shared connection of the program (the data module's Dblirado).
// Every value goes to the engine as a bound parameter; statements are plain
// text written once in portable SQL, and schema statements pass through the
// dialect.
class SqliteStatements;
class SqlRow;

class Database {
public:
    // Opens (and creates when absent) the embedded database file.
    // cacheMegabytes 0 keeps the engine's default cache.
    static std::unique_ptr<Database> openSqlite(const QString& filePath, int cacheMegabytes = 0);
    static std::unique_ptr<Database> openPostgres(const PostgresTarget& target);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const SqlDialect& dialect() const { return *m_dialect; }
    SqlEngine engine() const { return m_dialect->engine(); }
    QSqlDatabase& connection() { return m_db; }
    // The file (embedded) or "host:port/database" (server) this connection uses.
    const QString& location() const { return m_location; }

    // Runs a statement that returns no rows; gives the number of rows changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs a schema statement written with the schema's type words.
    void execSchema(const QString& statement);
    // Runs a query; the result is read forward only.
    QSqlQuery select(const QString& sql, const QVariantList& params = {});
    // Runs a query and hands each row to onRow while it is the current one.
    // On the embedded engine the rows come through the program's own
    // prepared statements, with no value object made for a column nobody
    // asks for: exports read hundreds of thousands of rows. onRow must not
    // use this connection; it may throw, which ends the reading.
    void forEachRow(const QString& sql, const QVariantList& params, const std::function<void(const SqlRow&)>& onRow);
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Value of the auto-increment column given to the last inserted row.
    qint64 lastInsertId(const QString& table, const QString& column);

    // For statements run once per record of a large file: each is prepared
    // once per connection and run again with new values.
    // The values of the first row, or none when the query returns no row.
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& params);
    // exec(), firstRow() and insertReturningId() with values bound where they
    // lie (see SqlValues): on the embedded engine no variant is made for them.
    int execWith(const QString& sql, const SqlValues& values);
    std::optional<QVariantList> firstRowWith(const QString& sql, const SqlValues& values);
    qint64 insertReturningIdWith(const QString& insertSql, const SqlValues& values, const QString& table,
                                 const QString& idColumn);
    // Runs an INSERT into table and gives the value its auto-increment column
    // idColumn received. table and idColumn are fixed names, never values.
    qint64 insertReturningId(const QString& insertSql, const QVariantList& params, const QString& table,
                             const QString& idColumn);
    // A statement without values (SAVEPOINT, RELEASE...): prepared once where
    // the engine can prepare such a statement.
    void execRepeated(const QString& sql);

    // Everything run through exec()/execSchema() is reported here (the text as
    // sent to the engine). Used by the upgrade log and by tests.
    void setStatementObserver(std::function<void(const QString&)> observer);
    // Every call that runs rows or a transaction through this connection is
    // also handed, with its values, to recorder (none: nothing is recorded).
    // Used by benchmarks; the recorder must outlive its use.
    void setStatementRecorder(StatementRecorder* recorder) { m_recorder = recorder; }

    // Transactions nest: only the outermost one talks to the engine.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

    void close();

private:
    Database(QSqlDatabase db, std::unique_ptr<SqlDialect> dialect, QString location);
    QSqlQuery prepareAndRun(const QString& sql, const QVariantList& params);
    // A statement prepared once and run again with new values: imports run the
    // same few statements hundreds of thousands of times.
    QSqlQuery& runPrepared(const QString& sql, const QVariantList& params);
    void notify(const QString& sql);
    // The auto-increment value of the row the embedded engine inserted last.
    qint64 sqliteInsertedId(const QString& table, const QString& idColumn);
    void recordCall(StatementRecorder::Call call, const QString& sql, const QVariantList& params = {},
                    const QString& table = {}, const QString& idColumn = {})
    {
        if (m_recorder)
            m_recorder->record({call, sql, params, table, idColumn});
    }

    QSqlDatabase m_db;
    QString m_connectionName;
    std::unique_ptr<SqlDialect> m_dialect;
    QString m_location;
    std::function<void(const QString&)> m_observer;
    StatementRecorder* m_recorder = nullptr;
    QHash<QString, QSqlQuery> m_prepared;
    std::unique_ptr<SqliteStatements> m_sqlite; // the embedded engine's repeated statements
    int m_depth = 0;
    bool m_rollbackOnly = false;
};

// RAII guard: rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};
