#pragma once

#include "catalogue/SqlSelect.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class Database;

// The waiting works SACEM has returned with their code ("Liste des oeuvres
// retournées par la SACEM"), latest return first.
namespace returnedworks {

struct Row {
    qint64 id = 0; // ExtOE.id
    QString cotage;
    QString codeSacem;
    QString titre;
    QDateTime dateRetour;
    QVariant numImport;
    QVariant numExport;
};

// id, cotage, codesacem, titre, dateretoursacem, numimport, numexport; no order.
SqlSelect select();
// The rows of select(), latest return first.
QList<Row> list(Database& db);

} // namespace returnedworks
