#pragma once

#include "sacem/ExternalCatalogueStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A Cafe'Concerto catalogue file read into memory: fixed columns, the record
// type in positions 34-35, parties named rather than coded.
struct CafeConcertoParty {
    QString nom;
    QString categorie;
    double pOwn = 0;
    double mOwn = 0;
};

struct CafeConcertoWork {
    ExternalWork work; // without shares: they are decided against the names list
    QList<CafeConcertoParty> parties;
};

namespace cafeconcerto {

// The first line of every Cafe'Concerto file starts with it.
inline constexpr QStringView kSignature = u"M1120001289400000000000000000000000";

QString category(const QString& role);

struct Reading {
    std::optional<QList<CafeConcertoWork>> works;
    QString refusal;
};

Reading read(const QStringList& lines);

} // namespace cafeconcerto
