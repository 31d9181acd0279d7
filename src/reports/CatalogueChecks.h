#pragma once

#include "core/report/TableReport.h"

#include <QList>
#include <QString>

class Database;

// Listings that check the catalogue against the imported distributions.
namespace cataloguechecks {

struct WorkTitle {
    QString cocv;
    QString titre;
};

// "Oeuvres n'ayant jamais généré de droits": the works whose code stands in
// no general-rights and no phono line, by title then code. Throws
// DatabaseError.
QList<WorkTitle> worksWithoutRights(Database& db);
TableReport worksWithoutRightsReport(const QList<WorkTitle>& works);

// "Attributions proportionnelles": what the society distributed under the
// work code "0000000000" (attached to no work), per society account.
struct Attribution {
    QString code; // "SA" + the six characters of the account from the fourth on
    QString nom;  // the rights holder of that code; empty when none
    double dep = 0;
    double drm = 0;
    double phono = 0;

    double total() const { return dep + drm + phono; }
};
// By name then code. Throws DatabaseError.
QList<Attribution> proportionalAttributions(Database& db, int first, int last);
TableReport proportionalAttributionsReport(const QList<Attribution>& rows, int first, int last);

} // namespace cataloguechecks
