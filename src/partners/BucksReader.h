#pragma once

#include "partners/PartnerCatalogue.h"

#include <QStringList>

// "Bucks music": the catalogue report printed by the partner's royalty
// system, read line by line with the report's regular expressions.
class BucksReader {
public:
    PartnerCatalogue read(const QStringList& lines) const;

    // The role table Bucks music shares with Counterpoint.
    static QString categoryOf(const QString& roleCode);
    static QString notBucksFile();
    // The date stored for a date the report leaves blank.
    static QDate blankDate();
};
