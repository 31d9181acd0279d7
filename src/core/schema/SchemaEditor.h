#pragma once

#include "core/SqlDialect.h"

#include <QString>
#include <QStringList>

class Database;
class Progress;

// Works on one table at a time, its current table, with a dictionary of the
// table's columns and indexes read from the database. Each change first looks
// at the dictionary, so a change already made is never made twice.
class SchemaEditor {
public:
    SchemaEditor(Database& db, Progress& progress);

    // Makes a table current and reads its dictionary (announcing it as
    // "Mise à jour de <table>"). Selecting the current table again reads nothing.
    void select(const QString& table);
    const QString& table() const { return m_table; }
    bool exists() const { return m_exists; }

    bool hasColumn(const QString& name) const;
    // Declared width of a character column, -1 when absent or without width.
    int columnWidth(const QString& name) const;
    bool hasIndex(const QString& name) const;

    // Adds the column unless the dictionary has it. The dictionary is not
    // read again. Returns whether the column was added.
    bool addColumn(const QString& name, const QString& type);
    void dropColumn(const QString& name);
    void createIndex(const QString& name, const QString& fields, bool unique = false);
    // Reads the current table's dictionary again.
    void reread();
    // Runs the CREATE TABLE statement when the current table does not exist;
    // returns whether it ran.
    bool createTableIfMissing(const QString& statement);
    // Runs a statement as it is (after translation of the schema's type words).
    void run(const QString& statement);
    // Runs a statement with bound values.
    void run(const QString& statement, const QVariantList& params);

    // The database, for a step that must read rows before it changes them.
    Database& database() { return m_db; }
    // Notes a change made to the data itself (not to the layout), which the
    // upgrade shows once it is over.
    void report(const QString& line) { m_reports << line; }
    const QStringList& reports() const { return m_reports; }

private:
    void readDictionary();

    Database& m_db;
    Progress& m_progress;
    QString m_table = QStringLiteral("_z_");
    bool m_exists = false;
    QList<ColumnInfo> m_columns;
    QStringList m_indexes;
    QStringList m_reports;
};
