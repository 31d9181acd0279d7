#pragma once

#include "sacem/ExternalCatalogueStore.h"

#include <QList>
#include <QString>
#include <QStringList>

// A partner's file as a format reader understood it, before anything is
// written: the storing side only has to find each party and hand the works
// to the ExternalCatalogueStore.
struct PartnerWork {
    // The work, with one share per party in the order read; their idAd is
    // filled in when the parties are found in ExtAD.
    ExternalWork work;
    QList<ExternalParty> parties;
    // Original publishers are marked for the declaration's matching
    // (ExtMatch), one flag per party.
    QList<bool> originalPublisher;
};

struct PartnerCatalogue {
    // Empty when the file is one of the format's; else the message that
    // stops the import before anything is written.
    QString refusal;
    QList<PartnerWork> works;
    // Works left out, one French line each (catalogue number too long...).
    QStringList refusedWorks;
    // Dates the report left blank, stored as 1900-01-01.
    int blankDates = 0;
};

// The width of ExtOE.cotage: a longer number would be cut into another
// work's number, so such a work is refused instead.
inline constexpr int kCatalogueNumberWidth = 10;

inline QString catalogueNumberTooLong(const QString& cotage, const QString& title)
{
    return QStringLiteral("Oeuvre \"%1\" non importée : numéro de catalogue trop long (%2)").arg(title, cotage);
}
