#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One box of "Vider les fichiers" and the tables it empties.
struct EmptyingBox {
    QString caption;
    QStringList tables;
};

// Removes every row of chosen groups of tables, when the support technician
// asks for it. The settings, companies, headings, periods, families of rights,
// HRF2 export numbers and the commercial-management tables are in no group.
class TableEmptier {
public:
    explicit TableEmptier(Database& db);

    // The boxes in the order they are shown and emptied.
    static const QList<EmptyingBox>& boxes();

    // Empties the tables of the ticked boxes (indexes into boxes()) in one
    // transaction: either every one is empty afterwards, or, when the database
    // refuses one (DatabaseError), none has lost a row. Returns the tables
    // emptied, in order.
    QStringList empty(const QList<int>& tickedBoxes);

private:
    Database& m_db;
};
