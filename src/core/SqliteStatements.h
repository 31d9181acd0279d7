#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class QSqlDatabase;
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
    // The connection must be open; it must outlive this object or see clear() first.
    explicit SqliteStatements(QSqlDatabase& connection);
    ~SqliteStatements();
    SqliteStatements(const SqliteStatements&) = delete;
    SqliteStatements& operator=(const SqliteStatements&) = delete;

    // Runs a statement; gives the number of rows it changed. Throws DatabaseError.
    int exec(const QString& sql, const QVariantList& params);
    // Runs a query and gives the values of its first row, if any.
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& params);
    // The key the last successful INSERT of the connection gave its row.
    qint64 lastInsertRowid() const;
    // Whether the column is the table's INTEGER PRIMARY KEY, that is its rowid.
    bool isRowidAlias(const QString& table, const QString& column);
    // Forgets every statement (before the tables change or the connection closes).
    void clear();

private:
    sqlite3_stmt* statementFor(const QString& sql);
    void bind(sqlite3_stmt* statement, const QString& sql, const QVariantList& params);
    [[noreturn]] void fail(const QString& sql);

    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
    QHash<QString, bool> m_rowidAliases; // "table.column" -> answer
    QList<QByteArray> m_texts; // the texts bound to the statement running now
};
