#pragma once

#include "core/report/Report.h"

#include <QList>
#include <QString>

class Database;

// The advances the society took back in its statements: the lines of a
// range of distributions that name a rights holder of origin, summed per
// holder of origin, phono first, then general rights.
namespace advancerepayments {

// A society code of origin that names nobody.
inline constexpr char16_t kNoOrigin[] = u"000000000";

struct PhonoRepayment {
    QString adOrigine;
    QString nomAdOrigine;
    double montant = 0;
};

struct GeneralRepayment {
    QString adOrigine;
    QString nomAdOrigine;
    double dep = 0;
    double drm = 0;
    double total() const { return dep + drm; }
};

struct Repayments {
    int firstRepart = 0;
    int lastRepart = 0;
    QList<PhonoRepayment> phono;     // by code of origin, then name
    QList<GeneralRepayment> general; // the same
};

// Distribution numbers from first to last, both included. Throws DatabaseError.
Repayments compute(Database& db, int firstRepart, int lastRepart);

// "Liste des remboursements d'avances": the phono list, then the
// general-rights list, each with its total.
Report report(const Repayments& repayments);

} // namespace advancerepayments
