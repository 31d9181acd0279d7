#pragma once

#include "sacem/ExternalCatalogueStore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A partner's "Catalog Shipment" file (Counterpoint) read into memory: its
// works with their shares, and the parties those shares name by code.
struct ShipmentShare {
    QString partyCode;
    QString categorie;
    bool control = false;
    bool originalPublisher = false; // role "OP"
    double pOwn = 0;
    double pColl = 0;
    double mOwn = 0;
    double mColl = 0;
};

struct ShipmentWork {
    ExternalWork work; // without shares: they name their parties by code
    QList<ShipmentShare> shares;
};

struct CatalogShipment {
    QString sendingNumber;
    QList<ShipmentWork> works;
    QHash<QString, ExternalParty> parties; // by code, from the "18" and "19" records
    QStringList refusedWorks;              // French lines for the final message
};

namespace catalogshipment {

QString category(const QString& role);

struct Reading {
    std::optional<CatalogShipment> shipment;
    QString refusal; // why the file is refused as a whole
};

Reading read(const QStringList& lines);

} // namespace catalogshipment
