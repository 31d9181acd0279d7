#pragma once

#include "core/SqlDialect.h"

// The embedded engine (one file AD.nx1 in the database directory).
class SqliteDialect final : public SqlDialect {
public:
    SqlEngine engine() const override { return SqlEngine::Sqlite; }
    bool tableExists(Database& db, const QString& table) const override;
    QStringList tableNames(Database& db) const override;
    QList<ColumnInfo> columns(Database& db, const QString& table) const override;
    QStringList indexNames(Database& db, const QString& table) const override;
    QString definePointsVirgules(Database& db) const override;
    void ensureFoldFunction(Database& db) const override;
    qint64 lastInsertId(Database& db, const QString& table, const QString& column) const override;
    void lockUntilCommit(Database& db, const QString& lockName) const override;
    // LIKE itself ignores case and accents on this engine's connections (see
    // SqliteFunctions): searches stay as fast as a plain LIKE.
    QString foldedLike(const QString& column) const override;

protected:
    QString engineTypeWord(const QString& word, bool inCreateTable) const override;
    QStringList addAutoIncrementColumn(const QString& table, const QString& column) const override;
};
