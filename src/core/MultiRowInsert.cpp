#include "core/MultiRowInsert.h"

#include "core/Database.h"
#include "core/PostgresCopy.h"

#include <QVersionNumber>

#include <algorithm>

using namespace Qt::StringLiterals;

int MultiRowInsert::boundValueLimit(Database& db)
{
    if (db.engine() == SqlEngine::Postgres)
        return 65535; // the protocol counts them on 16 bits
    const QVersionNumber version = QVersionNumber::fromString(db.scalar(u"SELECT sqlite_version()"_s).toString());
    return version >= QVersionNumber(3, 32) ? 32766 : 999;
}

MultiRowInsert::MultiRowInsert(Database& db, QString table, QStringList columns, int rowsPerStatement)
    : db_(db), table_(std::move(table)), columns_(std::move(columns))
{
    const int byLimit = boundValueLimit(db_) / int(std::max<qsizetype>(1, columns_.size()));
    rowsPerStatement_ = std::max(1, std::min(rowsPerStatement, byLimit));
}

void MultiRowInsert::skipStored(const QStringList& keyColumns)
{
    keyColumns_ = keyColumns;
    statements_.clear();
}

void MultiRowInsert::fixedColumn(const QString& column, int value)
{
    fixedColumns_ << column;
    fixedValues_ << QString::number(value);
    statements_.clear();
}

void MultiRowInsert::add(QVariantList row)
{
    rows_.append(std::move(row));
}

QString MultiRowInsert::statementFor(qsizetype rows) const
{
    QString oneRow = u"("_s;
    for (qsizetype c = 0; c < columns_.size(); ++c)
        oneRow += c == 0 ? u"?"_s : u", ?"_s;
    if (keyColumns_.isEmpty()) {
        for (const QString& value : fixedValues_)
            oneRow += u", "_s + value;
    }
    oneRow += u')';
    QString values;
    values.reserve((oneRow.size() + 2) * rows);
    for (qsizetype r = 0; r < rows; ++r) {
        if (r > 0)
            values += u", "_s;
        values += oneRow;
    }
    QString sql = u"INSERT INTO "_s + table_ + u" ("_s + (columns_ + fixedColumns_).join(u", "_s) + u") "_s;
    if (keyColumns_.isEmpty()) {
        sql += u"VALUES "_s + values;
    } else {
        // The rows as a table of their own (columns column1, column2...,
        // named alike by both engines), less those already stored.
        QStringList picked;
        for (qsizetype c = 0; c < columns_.size(); ++c)
            picked << u"v.column"_s + QString::number(c + 1);
        picked += fixedValues_;
        QStringList matches;
        for (const QString& key : keyColumns_)
            matches << u"s."_s + key + u" = v.column"_s + QString::number(columns_.indexOf(key) + 1);
        sql += u"SELECT "_s + picked.join(u", "_s) + u" FROM (VALUES "_s + values + u") AS v WHERE NOT EXISTS "
               "(SELECT 1 FROM "_s + table_ + u" s WHERE "_s + matches.join(u" AND "_s) + u')';
    }
    return sql;
}

QVariantList MultiRowInsert::takeValues(qsizetype first, qsizetype count)
{
    // Moved, not copied: a statement carries thousands of values.
    QVariantList values;
    values.reserve(count * columns_.size());
    for (qsizetype r = first; r < first + count; ++r) {
        for (QVariant& value : rows_[r])
            values.append(std::move(value));
    }
    return values;
}

void MultiRowInsert::putBack(QVariantList& values, qsizetype first, qsizetype count)
{
    qsizetype at = 0;
    for (qsizetype r = first; r < first + count; ++r) {
        for (QVariant& value : rows_[r])
            value = std::move(values[at++]);
    }
}

void MultiRowInsert::write()
{
    // On the server, plain rows go by COPY: no statement to parse per row.
    // Rows that must skip stored ones need the INSERT ... SELECT form.
    if (copyAllowed_ && keyColumns_.isEmpty() && !rows_.isEmpty() && postgrescopy::available(db_)) {
        postgrescopy::copyRows(db_, table_, columns_ + fixedColumns_, rows_, fixedValues_);
        rows_.clear();
        return;
    }
    // A full statement, then the rest in statements of 2^n rows: a few sizes
    // only, each prepared once, whatever number of rows a write holds.
    qsizetype first = 0;
    while (first < rows_.size()) {
        const qsizetype left = rows_.size() - first;
        qsizetype count = rowsPerStatement_;
        if (left < count) {
            count = 1;
            while (count * 2 <= left)
                count *= 2;
        }
        auto text = statements_.find(count);
        if (text == statements_.end())
            text = statements_.insert(count, statementFor(count));
        QVariantList values = takeValues(first, count);
        try {
            db_.exec(*text, values);
        } catch (...) {
            putBack(values, first, count); // the rows stay as they were given
            throw;
        }
        putBack(values, first, count);
        first += count;
    }
    rows_.clear();
}
