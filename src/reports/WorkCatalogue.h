#pragma once

#include "core/report/TableReport.h"

#include <QList>
#include <QString>

class Database;

// "Catalogue des oeuvres": the works of one company, each with its shares
// when asked.
namespace workcatalogue {

enum class Order { Cocv, Cotage, Titre };

struct Options {
    int company = 0;
    Order order = Order::Cocv;
    bool holders = false;          // "Afficher les Ayants Droit Commerciaux"
    bool sacemShares = false;      // their society percentages (needs holders)
    bool commercialShares = false; // their commercial percentages (needs holders)
};

struct Share {
    QString codecle;
    QString nom;
    QString categorie;
    double qpdepsacem = 0, qpdrmsacem = 0, qpphonosacem = 0;
    double qpdep = 0, qpdrm = 0, qpphono = 0, qpdivers = 0, qpetranger = 0, qppartitions = 0, qprecueils = 0,
           qplicences = 0;
};

struct Work {
    QString cocv;
    QString titre;
    QString interprete;
    QString cotage;
    QList<Share> shares; // filled only with Options::holders, by name then entry
};

// Throws DatabaseError.
QList<Work> works(Database& db, const Options& options);
// The company's name, empty when there is none of that id.
QString companyName(Database& db, int company);

TableReport report(const QList<Work>& works, const QString& companyName, const Options& options);

} // namespace workcatalogue
