#pragma once

#include <QList>
#include <QString>

struct IndexDefinition {
    QString name;
    QString fields; // "Cocv, CodeCle"
    bool unique = false;
};

// A table of the model with its current layout, in the schema's type words.
struct TableDefinition {
    QString name;
    QString createStatement;
    QList<IndexDefinition> indexes;
};

// The tables that the start-up upgrade never creates (it only widens them):
// catalogue, distribution lines, accounts and settings. A new database gets
// them from here; every other table comes from the upgrade steps.
const QList<TableDefinition>& baseTables();
