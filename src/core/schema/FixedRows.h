#pragma once

#include <QList>
#include <QString>

// Rows a table receives when the upgrade creates it, and that the program
// relies on afterwards (ids are fixed by their order).
namespace fixedrows {

struct RightsFamilyRow {
    int id;
    QString code;
    QString titre;
};
// The 20 families of rights, in the order of their id.
const QList<RightsFamilyRow>& rightsFamilies();

// Kinds of depot, in the order of their id.
const QStringList& depotKinds();

struct MovementTypeRow {
    QString libelle;
    QString libelleCourt;
    bool isStock;
};
// Kinds of stock movement, in the order of their id (the first is the sale).
const QList<MovementTypeRow>& movementTypes();

} // namespace fixedrows
