#pragma once

#include "core/report/Report.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class Database;

// The two checks of the catalogue printed from the list of works: the works
// whose shares do not add up, and the works that nobody holds a share in.
namespace workreports {

// Distribution numbers from .. to, both included.
using DistributionRange = std::optional<std::pair<int, int>>;

struct InvalidShareWork {
    QString cocv;
    QString title;
    double dep = 0;
    double drm = 0;
    double phono = 0;
};

// The works whose own DEP, DRM or phono shares miss 100 by a point or more,
// by title; with a range, only the works with general-rights or phono lines
// in it. A family without any value counts as 0.
QList<InvalidShareWork> invalidShareWorks(Database& db, DistributionRange range = std::nullopt);
Report invalidSharesReport(const QList<InvalidShareWork>& rows, DistributionRange range = std::nullopt);

struct WorkTitle {
    QString cocv;
    QString title;
};

// Works without any share, by code; the SACEM title stands in for a missing title.
QList<WorkTitle> worksWithoutShares(Database& db);
Report withoutSharesReport(const QList<WorkTitle>& rows);

} // namespace workreports
