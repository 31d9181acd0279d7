#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;

// The statement periods (periodes), latest first, as every window that asks
// for a period or a distribution range offers them.
namespace accountperiods {

struct Period {
    int id = 0;
    QString libelle;
    int annee = 0;
    int repartmin = 0;
    int repartmax = 0;
    QDate datemin;
    QDate datemax;
    double seamARepartir = 0;
};

// Every period, the latest distributions first.
QList<Period> all(Database& db);
// The period of that id; none when there is no such period.
std::optional<Period> find(Database& db, int id);

} // namespace accountperiods
