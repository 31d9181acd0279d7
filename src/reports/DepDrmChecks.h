#pragma once

#include "core/report/TableReport.h"

#include <QList>
#include <QString>

class Database;

// Checks of the matched general-rights lines (repartDGmatched) against the
// settings DRMmini, CoeffDEPDRM and ErreurDEPDRM: lines paid as mechanical
// rights only, and lines whose DEP/DRM ratio is unusual.
namespace depdrmchecks {

enum class Kind {
    DrmOnly, // DRM ≥ DRMmini and DEP < 0.01
    Ratio,   // both ≥ DRMmini and DEP/DRM outside CoeffDEPDRM ± ErreurDEPDRM
};

struct Line {
    QString cocv;
    QString titre;
    int repartorigine = 0;
    QString codead;
    QString nomadorigine;
    QString rubrique;
    QString rubnom;
    double montantdep = 0;
    double qpdep = 0;
    double montantdrm = 0;
    double qpdrm = 0;
    bool cumul = false;
};

// By work, distribution of origin, heading, account, then line. Throws
// DatabaseError.
QList<Line> lines(Database& db, Kind kind);

QString title(Kind kind);
TableReport report(const QList<Line>& lines, Kind kind);

} // namespace depdrmchecks
