#pragma once

#include "core/MultiRowInsert.h"
#include "distributions/PhonoRecord.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class Database;
namespace importlookups {
class KnownWorks;
}

// The writes of a phono import gathered over a unit of records (see
// importbatch::Batch::gatheredRecord) and made together: the distribution
// lines, the new works and their group, the discs and the links of works to
// discs.
//
// A disc is written once per unit with what the records of the unit would
// have left in it one by one: its ISRC and title stay once they are set, its
// other details follow the last record.
class PhonoUnitWrites {
public:
    PhonoUnitWrites(Database& db, int distributionNumber, std::optional<int> groupId);
    ~PhonoUnitWrites();
    PhonoUnitWrites(const PhonoUnitWrites&) = delete;
    PhonoUnitWrites& operator=(const PhonoUnitWrites&) = delete;

    void addLine(const PhonoRecord& record, const QString& signature, qint64 lineNumber);
    bool workPending(const QString& cocv) const { return works_.contains(cocv); }
    // A work the run does not know yet: created when the catalogue does not hold it.
    void addWork(const QString& cocv, const PhonoRecord& record);
    // True when the unit already writes this disc (prefix, suffix as keys).
    bool discPending(const QString& prefix, const QString& suffix) const;
    // The disc of the record, created or refreshed as the record would.
    void refreshDisc(const PhonoRecord& record);
    // The link of the record's work to its disc, unless the table holds it.
    void linkWorkToDisc(const PhonoRecord& record);

    // Gives the works it created, the new works of the unit that the
    // catalogue did not hold (looked up together now).
    QStringList write(importlookups::KnownWorks& works);
    void discard();

private:
    QStringList writeWorks(importlookups::KnownWorks& works);
    struct Disc;
    bool longRecords_;
    Database& db_;
    int number_;
    std::optional<int> groupId_;
    MultiRowInsert lines_;
    std::vector<std::pair<QString, QVariantList>> workCandidates_; // code, OEU values
    MultiRowInsert newWorks_;
    MultiRowInsert workGroups_;
    QSet<QString> works_;
    std::vector<Disc> discs_;
    QHash<QString, int> discByReference_;
    MultiRowInsert newDiscs_;
    MultiRowInsert links_;
    QSet<QString> linksPending_;
};
