#pragma once

#include <QList>
#include <QString>

class Database;

struct TableRowCount {
    QString table;
    qint64 rows = 0;
};

// The row count of every table of the database ("Informations fichiers").
class TableInformation {
public:
    explicit TableInformation(Database& db);

    // Every table in the order the database lists them, with its row count.
    // Throws DatabaseError when a count is refused.
    QList<TableRowCount> read();

private:
    Database& m_db;
};
