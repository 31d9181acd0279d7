/*
 * Wraps one Qt SQL connection, either a SQLite file or a PostgreSQL server, and routes each
 * statement through one of three paths. prepareAndRun handles one-off or value-free text,
 * runPrepared keeps a cache of server queries keyed by their SQL text, and SqliteStatements
 * (m_sqlite) takes over repeated statements on the embedded engine. Public calls hand themselves
 * to the optional recorder, and most statement-running calls also report their SQL to the
 * observer. Transactions are counted in m_depth, so only the outermost begin and commit reach the
 * engine, and an inner rollback forces the outer commit to roll back. close releases the caches
 * before the connection, because they hold statements on it.
 */
#include "core/Database.h"

#include "core/SqlRow.h"
#include "core/SqliteFunctions.h"
#include "core/SqliteStatements.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSysInfo>
#include <atomic>

using namespace Qt::StringLiterals;

namespace {

QString nextConnectionName()
{
    // Each connection needs its own name in Qt's connection registry; the first is "lirado-1", and
    // the atomic counter keeps names distinct across threads.
    static std::atomic<int> counter{0};
    return u"lirado-"_s + QString::number(++counter);
}

QString errorText(const QSqlError& error)
{
    // The engine's own words first; SQLite sometimes has none to give (e.g.
    // "not an error" for a second statement it refuses to run), and then the
    // driver's explanation is the one that helps.
    const QString engine = error.databaseText().trimmed();
    if (!engine.isEmpty() && engine.compare(u"not an error"_s, Qt::CaseInsensitive) != 0)
        return engine;
    const QString text = error.text().trimmed();
    // When both texts are empty, the result is an empty string.
    return text.isEmpty() ? engine : text;
}

DatabaseError engineError(const QSqlError& error, const QString& sql)
{
    return DatabaseError::fromEngine(errorText(error), sql, error.nativeErrorCode());
}

// The current row of a query run through the generic driver.
class DriverRow final : public SqlRow {
public:
    // The row holds a reference to the query, so it is only meaningful during the loop that
    // advances that query.
    explicit DriverRow(const QSqlQuery& query) : m_query(query) {}
    QVariant value(int column) const override { return m_query.value(column); }

private:
    const QSqlQuery& m_query;
};

// How the server names this connection to the others (who holds a lock, in
// pg_stat_activity): the program and the workstation, "lelirado@poste3".
QString applicationName()
{
    // Without an application object, for example in some tests, the fixed program name is used.
    const QString program = QCoreApplication::instance()
        ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
        : u"lelirado"_s;
    QString name = program + u'@' + QSysInfo::machineHostName();
    // A value of the connection string: no space, no quote, no separator.
    static const QRegularExpression unsafe(u"[^A-Za-z0-9_.@-]"_s);
    name.replace(unsafe, u"_"_s);
    // At most 63 characters are kept, the length PostgreSQL stores for an application name.
    return name.left(63);
}

} // namespace

// Splits on spaces, so a value cannot contain a space. Keys are matched without case, a part with
// no '=' or starting with '=' is dropped, a non-numeric port gives 0, and a repeated key keeps its
// last value. For example "host=db port=5433 sslmode=require" gives host "db", port 5433 and
// extras "sslmode=require".
PostgresTarget PostgresTarget::fromConnectionString(const QString& text)
{
    PostgresTarget target;
    QStringList extras;
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = part.left(eq).toLower();
        const QString value = part.mid(eq + 1);
        if (key == u"host"_s)
            target.host = value;
        else if (key == u"port"_s)
            target.port = value.toInt();
        else if (key == u"dbname"_s)
            target.databaseName = value;
        else if (key == u"user"_s)
            target.userName = value;
        else if (key == u"password"_s)
            target.password = value;
        else if (key == u"connect_timeout"_s)
            target.connectTimeoutSeconds = value.toInt();
        else
            extras << part;
    }
    // The extras are joined with ';', the separator Qt's PostgreSQL driver expects in its connect
    // options.
    target.extraOptions = extras.join(u';');
    return target;
}

Database::Database(QSqlDatabase db, std::unique_ptr<SqlDialect> dialect, QString location)
    : m_db(std::move(db)), m_connectionName(m_db.connectionName()), m_dialect(std::move(dialect)),
      m_location(std::move(location))
{
}

Database::~Database()
{
    close();
}

void Database::close()
{
    // An empty connection name marks a connection that is already closed, so further calls,
    // including the one from the destructor, return here.
    if (m_connectionName.isEmpty())
        return;
    m_prepared.clear();
    // The engine keeps a connection open while one of its statements lives.
    m_sqlite.reset();
    // An open transaction is rolled back before closing, so the engine never receives an implicit
    // end of transaction.
    if (m_db.isOpen()) {
        if (m_depth > 0)
            m_db.rollback();
        m_db.close();
    }
    // The handle is dropped before removeDatabase because Qt expects no live copy of a connection
    // it removes.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

std::unique_ptr<Database> Database::openSqlite(const QString& filePath, int cacheMegabytes)
{
    SqliteStatements::configureEngine();
    const QString name = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
    db.setDatabaseName(filePath);
    // Waits up to 5000 ms for another process's lock before failing with "busy".
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
    // On failure the registered name is removed before throwing, so a failed open leaves nothing
    // in Qt's registry.
    if (!db.open()) {
        const DatabaseError failure = engineError(db.lastError(), QString());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw failure;
    }
    std::unique_ptr<Database> result(new Database(db, makeSqlDialect(SqlEngine::Sqlite), filePath));
    registerSqliteFunctions(result->connection());
    result->m_sqlite = std::make_unique<SqliteStatements>(result->connection());
    // A write-ahead log makes a commit an append rather than a rewrite of the
    // pages and their journal: imports commit often, and a flush to the disk
    // at each commit made them crawl. With NORMAL the file can never be
    // damaged by a crash; only the last commits before a power cut may be lost.
    result->prepareAndRun(u"PRAGMA journal_mode = WAL"_s, {});
    result->prepareAndRun(u"PRAGMA synchronous = NORMAL"_s, {});
    if (cacheMegabytes > 0)
        result->prepareAndRun(u"PRAGMA cache_size = -"_s + QString::number(qint64(cacheMegabytes) * 1024), {});
    return result;
}

std::unique_ptr<Database> Database::openPostgres(const PostgresTarget& target)
{
    const QString name = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
    db.setHostName(target.host);
    db.setPort(target.port);
    db.setDatabaseName(target.databaseName);
    if (!target.userName.isEmpty())
        db.setUserName(target.userName);
    if (!target.password.isEmpty())
        db.setPassword(target.password);
    // The timeout is at least 1 second, so a target with 0 or a negative value waits 1 second.
    QString options = u"connect_timeout="_s + QString::number(qMax(1, target.connectTimeoutSeconds));
    // The program's own name is added only when the extras do not already set application_name.
    if (!target.extraOptions.contains(u"application_name"_s))
        options += u";application_name="_s + applicationName();
    if (!target.extraOptions.isEmpty())
        options += u';' + target.extraOptions;
    db.setConnectOptions(options);
    if (!db.open()) {
        const DatabaseError failure = engineError(db.lastError(), QString());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw failure;
    }
    // This text is only used by location(), for example "db:5432/lirado".
    const QString location = target.host + u':' + QString::number(target.port) + u'/' + target.databaseName;
    std::unique_ptr<Database> result(new Database(db, makeSqlDialect(SqlEngine::Postgres), location));
    // Messages in a stable language and no notices about IF EXISTS.
    result->prepareAndRun(u"SET client_min_messages TO warning"_s, {});
    return result;
}

void Database::setStatementObserver(std::function<void(const QString&)> observer)
{
    m_observer = std::move(observer);
}

void Database::notify(const QString& sql)
{
    if (m_observer)
        m_observer(sql);
}

QSqlQuery Database::prepareAndRun(const QString& sql, const QVariantList& params)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Without values the text runs directly with no prepare step, which also suits statements an
    // engine will not prepare.
    if (params.isEmpty()) {
        if (!query.exec(sql))
            throw engineError(query.lastError(), sql);
        return query;
    }
    if (!query.prepare(sql))
        throw engineError(query.lastError(), sql);
    for (const QVariant& value : params)
        query.addBindValue(value);
    if (!query.exec())
        throw engineError(query.lastError(), sql);
    return query;
}

// Values are bound by position. The whole cache is emptied at 256 entries rather than evicting
// one, so the returned reference is valid only until the next call that may insert, or until
// execSchema or close. A statement that fails to run is dropped, so the next call prepares it
// afresh.
QSqlQuery& Database::runPrepared(const QString& sql, const QVariantList& params)
{
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        if (m_prepared.size() >= 256)
            m_prepared.clear();
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw engineError(query.lastError(), sql);
        it = m_prepared.insert(sql, query);
    }
    QSqlQuery& query = *it;
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    if (!query.exec()) {
        const DatabaseError failure = engineError(query.lastError(), sql);
        m_prepared.erase(it);
        throw failure;
    }
    return query;
}

int Database::exec(const QString& sql, const QVariantList& params)
{
    notify(sql);
    recordCall(StatementRecorder::Call::Exec, sql, params);
    // Without values even SQLite uses the one-off path; with values SQLite goes through m_sqlite
    // and the server through the cached query, which finish() releases for reuse.
    if (params.isEmpty())
        return prepareAndRun(sql, params).numRowsAffected();
    if (m_sqlite)
        return m_sqlite->exec(sql, params);
    QSqlQuery& query = runPrepared(sql, params);
    const int rows = query.numRowsAffected();
    query.finish();
    return rows;
}

// On the server the values go through variants as any others; only the
// embedded engine binds them where they lie.
int Database::execWith(const QString& sql, const SqlValues& values)
{
    // On the server the values become variants and exec() records the call as Exec rather than
    // ExecWith.
    if (!m_sqlite)
        return exec(sql, values.toVariants());
    notify(sql);
    if (m_recorder)
        recordCall(StatementRecorder::Call::ExecWith, sql, values.toVariants());
    return m_sqlite->execWith(sql, values);
}

std::optional<QVariantList> Database::firstRowWith(const QString& sql, const SqlValues& values)
{
    if (!m_sqlite)
        return firstRow(sql, values.toVariants());
    // Like firstRow, this reports nothing to the observer.
    if (m_recorder)
        recordCall(StatementRecorder::Call::FirstRowWith, sql, values.toVariants());
    return m_sqlite->firstRowWith(sql, values);
}

qint64 Database::insertReturningIdWith(const QString& insertSql, const SqlValues& values, const QString& table,
                                       const QString& idColumn)
{
    if (!m_sqlite)
        return insertReturningId(insertSql, values.toVariants(), table, idColumn);
    notify(insertSql);
    if (m_recorder)
        recordCall(StatementRecorder::Call::InsertReturningIdWith, insertSql, values.toVariants(), table, idColumn);
    m_sqlite->execWith(insertSql, values);
    return sqliteInsertedId(table, idColumn);
}

void Database::execSchema(const QString& statement)
{
    // A prepared statement may not survive a change of the tables it names.
    m_prepared.clear();
    if (m_sqlite)
        m_sqlite->clear();
    const QStringList translated = m_dialect->translateSchemaStatement(statement);
    for (const QString& sql : translated) {
        notify(sql);
        prepareAndRun(sql, {});
    }
}

QSqlQuery Database::select(const QString& sql, const QVariantList& params)
{
    recordCall(StatementRecorder::Call::Select, sql, params);
    // A select is never cached, because the caller keeps the returned QSqlQuery and reads it at
    // its own pace.
    return prepareAndRun(sql, params);
}

void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const SqlRow&)>& onRow)
{
    recordCall(StatementRecorder::Call::ForEachRow, sql, params);
    if (m_sqlite) {
        m_sqlite->forEachRow(sql, params, onRow);
        return;
    }
    QSqlQuery query = prepareAndRun(sql, params);
    const DriverRow row(query);
    while (query.next())
        onRow(row);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    recordCall(StatementRecorder::Call::Scalar, sql, params);
    // Without values, both engines use the one-off path; with values, SQLite reads through
    // m_sqlite and the server through the cached query.
    if (params.isEmpty()) {
        QSqlQuery query = prepareAndRun(sql, params);
        return query.next() ? query.value(0) : QVariant();
    }
    if (m_sqlite) {
        const std::optional<QVariantList> row = m_sqlite->firstRow(sql, params);
        return row && !row->isEmpty() ? row->first() : QVariant();
    }
    QSqlQuery& query = runPrepared(sql, params);
    const QVariant value = query.next() ? query.value(0) : QVariant();
    query.finish();
    return value;
}

qint64 Database::lastInsertId(const QString& table, const QString& column)
{
    return m_dialect->lastInsertId(*this, table, column);
}

std::optional<QVariantList> Database::firstRow(const QString& sql, const QVariantList& params)
{
    recordCall(StatementRecorder::Call::FirstRow, sql, params);
    if (m_sqlite)
        return m_sqlite->firstRow(sql, params);
    QSqlQuery& query = runPrepared(sql, params);
    if (!query.next()) {
        query.finish();
        return std::nullopt;
    }
    QVariantList row;
    // Every column of the first row is copied; further rows are ignored.
    const int columns = query.record().count();
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row << query.value(i);
    query.finish();
    return row;
}

qint64 Database::insertReturningId(const QString& insertSql, const QVariantList& params, const QString& table,
                                   const QString& idColumn)
{
    recordCall(StatementRecorder::Call::InsertReturningId, insertSql, params, table, idColumn);
    if (m_sqlite) {
        notify(insertSql);
        m_sqlite->exec(insertSql, params);
        return sqliteInsertedId(table, idColumn);
    }
    // PostgreSQL gives the new key back with the row.
    const QString sql = insertSql + u" RETURNING "_s + idColumn;
    notify(sql);
    QSqlQuery& query = runPrepared(sql, params);
    const qint64 id = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return id;
}

qint64 Database::sqliteInsertedId(const QString& table, const QString& idColumn)
{
    // The rowid is read right after the insert, before any other statement can change it.
    const qint64 rowid = m_sqlite->lastInsertRowid();
    // Usually the auto-increment column is the row's own key; a column
    // added to an existing table by an upgrade is numbered apart.
    if (m_sqlite->isRowidAlias(table, idColumn))
        return rowid;
    // When the column is not the rowid, the inserted row is looked up by its rowid; if no row is
    // found, the result is 0.
    const std::optional<QVariantList> row =
        m_sqlite->firstRow(u"SELECT "_s + idColumn + u" FROM "_s + table + u" WHERE rowid = ?"_s, {rowid});
    return row && !row->isEmpty() ? row->first().toLongLong() : 0;
}

void Database::execRepeated(const QString& sql)
{
    recordCall(StatementRecorder::Call::Repeated, sql);
    notify(sql);
    // PostgreSQL prepares only queries and data changes, not SAVEPOINT.
    if (m_sqlite) {
        // On SQLite the statement goes through m_sqlite, which keeps it prepared across calls.
        m_sqlite->exec(sql, {});
        return;
    }
    prepareAndRun(sql, {});
}

void Database::begin()
{
    recordCall(StatementRecorder::Call::Begin, {});
    // Only the outermost begin opens an engine transaction and clears the rollback-only mark left
    // by an earlier one.
    if (m_depth == 0) {
        if (!m_db.transaction())
            throw engineError(m_db.lastError(), u"BEGIN"_s);
        m_rollbackOnly = false;
    }
    ++m_depth;
}

void Database::commit()
{
    recordCall(StatementRecorder::Call::Commit, {});
    // A commit with no open transaction does nothing, and an inner commit only lowers the depth.
    if (m_depth == 0)
        return;
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    // The depth is reset before the engine is called, so after either throw below the connection
    // is no longer in a transaction.
    m_depth = 0;
    if (m_rollbackOnly) {
        m_db.rollback();
        throw DatabaseError(u"La transaction a été annulée."_s, u"COMMIT"_s);
    }
    if (!m_db.commit()) {
        const DatabaseError failure = engineError(m_db.lastError(), u"COMMIT"_s);
        m_db.rollback();
        throw failure;
    }
}

void Database::rollback()
{
    recordCall(StatementRecorder::Call::Rollback, {});
    if (m_depth == 0)
        return;
    // An inner rollback sends nothing to the engine; it only marks the outer transaction so that
    // its commit will roll back and throw.
    if (m_depth > 1) {
        // An inner unit failed: the whole outer transaction must not commit.
        --m_depth;
        m_rollbackOnly = true;
        return;
    }
    m_depth = 0;
    m_rollbackOnly = false;
    m_db.rollback();
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    // A guard that was never committed rolls back at scope exit, including when an exception
    // leaves the scope.
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    // m_done is set first, so a commit that throws does not make the destructor call rollback
    // again.
    m_done = true;
    m_db.commit();
}
