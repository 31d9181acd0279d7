#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// Rows for one table gathered in memory and sent as multi-row
// INSERT ... VALUES (...), (...) statements with bound values: on a server
// every statement is a round trip, and a few hundred rows cost about as much
// as one. The same text runs on both engines; each statement carries no more
// bound values than the engine accepts.
//
// On PostgreSQL, plain rows go by COPY instead (see PostgresCopy), unless
// insertOnly() asks for the INSERT form.
//
// With skipStored(), a row whose key columns match a row already in the table
// is left out (a link that exists). Its values then reach PostgreSQL without
// the type of the target column: keep that form for text columns.
class MultiRowInsert {
public:
    MultiRowInsert(Database& db, QString table, QStringList columns, int rowsPerStatement = 500);

    // Leaves out the rows whose keyColumns (a part of the columns) match a
    // stored row. Rows added in the same write must not repeat a key.
    void skipStored(const QStringList& keyColumns);

    // A column that every row fills with the same number, written in the
    // statement itself (it needs no type from a bound value).
    void fixedColumn(const QString& column, int value);

    // Keeps the INSERT form on the server too (a benchmark's floor measures
    // exactly that form).
    void insertOnly() { copyAllowed_ = false; }

    // One value per column, in the order of the columns.
    void add(QVariantList row);
    // The row added last, to complete before it is written.
    QVariantList& last() { return rows_.last(); }
    QVariantList& row(qsizetype index) { return rows_[index]; }
    qsizetype size() const { return rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    void clear() { rows_.clear(); }

    // Writes the rows gathered, in their order, then forgets them. Throws
    // DatabaseError; the rows are kept then, for the caller to clear.
    void write();

    // The most bound values one statement may carry on this connection: 999
    // for embedded engines older than 3.32, 32766 since; 65535 for PostgreSQL.
    static int boundValueLimit(Database& db);

private:
    QString statementFor(qsizetype rows) const;
    // The values of rows [first, first + count) moved out into one list, and back.
    QVariantList takeValues(qsizetype first, qsizetype count);
    void putBack(QVariantList& values, qsizetype first, qsizetype count);

    Database& db_;
    QString table_;
    QStringList columns_;
    QStringList keyColumns_;
    QStringList fixedColumns_;
    QStringList fixedValues_;
    int rowsPerStatement_;
    bool copyAllowed_ = true;
    QList<QVariantList> rows_;
    // The texts of the statements of each size written so far, built once:
    // the engine finds their prepared forms by them.
    QHash<qsizetype, QString> statements_;
};
