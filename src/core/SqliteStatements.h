#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>

class QSqlDatabase;
class SqlValues;
class SqlRow;
struct sqlite3;
struct sqlite3_stmt;

// The statements an embedded database runs again and again, prepared once on
// the engine itself. Going through the engine's own interface rather than the
// generic driver matters for imports, which run a handful of statements per
// record over hundreds of thousands of records: the driver spends more time
// naming each bound value than the engine spends storing the row.
//
// Values are bound and read as the generic driver does, so that callers see
// no difference: a null text, byte array or date is bound as NULL, a date as
// ISO text; integers come back as qlonglong, reals as double, NULL as a null
// QString variant.
class SqliteStatements {
public:
    // Settles how the engine works, once, before the program opens its first
    // embedded database.
    static void configureEngine();

    // The connection must be open; it must outlive this object or see clear() first.
    explicit SqliteStatements(QSqlDatabase& connection);
    ~SqliteStatements();
    SqliteStatements(const SqliteStatements&) = delete;
    SqliteStatements& operator=(const SqliteStatements&) = delete;

    // Runs a statement; gives the number of rows it changed. Throws DatabaseError.
    int exec(const QString& sql, const QVariantList& params);
    int execWith(const QString& sql, const SqlValues& values);
    // Runs a query and gives the values of its first row, if any.
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& params);
    std::optional<QVariantList> firstRowWith(const QString& sql, const SqlValues& values);
    // Runs a query and hands each row to onRow while it is current. onRow
    // must run no statement of this connection: the one being read could be
    // the one it needs, or be put away to make room for it.
    void forEachRow(const QString& sql, const QVariantList& params, const std::function<void(const SqlRow&)>& onRow);
    // The key the last successful INSERT of the connection gave its row.
    qint64 lastInsertRowid() const;
    // Whether the column is the table's INTEGER PRIMARY KEY, that is its rowid.
    bool isRowidAlias(const QString& table, const QString& column);
    // Forgets every statement (before the tables change or the connection closes).
    void clear();

private:
    // A statement text seen before, kept so that its characters stay where they are.
    struct KnownText {
        QString sql;
        sqlite3_stmt* statement = nullptr;
    };

    sqlite3_stmt* statementFor(const QString& sql);
    void bind(sqlite3_stmt* statement, const QString& sql, const QVariantList& params);
    void bind(sqlite3_stmt* statement, const QString& sql, const SqlValues& values);
    int run(sqlite3_stmt* statement, const QString& sql);
    std::optional<QVariantList> firstRowOf(sqlite3_stmt* statement, const QString& sql);
    [[noreturn]] void fail(const QString& sql);

    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
    // The same statements found by the address of their characters. Callers
    // pass the same literal for each record: finding it by address spares
    // hashing and comparing a text of several hundred characters each time.
    // An address stands for one text only while that text is alive and
    // unchanged, which the copy held in KnownText guarantees (a shared text is
    // copied before it is changed).
    QHash<const QChar*, KnownText> m_byAddress;
    QHash<std::pair<QString, QString>, bool> m_rowidAliases; // (table, column) -> answer
    // The texts bound to the statement running now, one after the other in
    // UTF-8: one buffer reused from statement to statement.
    QByteArray m_textBuffer;
};
