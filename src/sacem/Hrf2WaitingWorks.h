#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class Database;

// The works of the holding tables that the export and the simulation look at,
// and their shares, in the program's own order: works by folded title, title
// and id, shares by category weight and id. Both engines and every run give
// the same order, so the same file.
namespace hrf2 {

struct WorkFilter {
    std::optional<int> company;
    std::optional<int> importNumber;
    bool includeExported = false;
};

struct WaitingWork {
    qint64 id = 0;
    QString titre;
    QString cotage;
    QString codecontrat;
    QString nationalite;
    QString codesacem;
    QString soustitre;
};

struct WaitingShare {
    qint64 id = 0; // ExtOAD.idextoad
    QString categorie;
    int weight = 3; // of the category, for the order of the shares
    double pOwn = 0;
    double pColl = 0;
    double mOwn = 0;
    double mColl = 0;
    QString lettrage;
    bool control = false;
    std::optional<qint64> holderId; // ExtAD.id, when that row still exists
    QString nom;
    QString codecae;
};

// The weight of a category in the order of the shares; the categories the
// layout gives no weight (AC, AR, AD, ARR...) come after the writers and
// before the publishers.
int categoryWeight(const QString& category);

// The works with contracts that the filter keeps, in title order.
QList<WaitingWork> waitingWorks(Database& db, const WorkFilter& filter);
// The shares of those works by work id, each list in share order.
QHash<qint64, QList<WaitingShare>> waitingShares(Database& db, const WorkFilter& filter);

} // namespace hrf2
