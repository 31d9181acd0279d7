#pragma once

#include "core/MultiRowInsert.h"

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
class NewMatchedKeys;
struct GeneralRightsRecord;

// The writes of a general-rights import gathered over a unit of records (see
// importbatch::Batch::gatheredRecord) and made together: the summed lines,
// the distribution lines, the new works and their group.
//
// A summed line is summed in memory by the rule the record-by-record import
// gives the server, in the same order, so that the amounts come out to the
// same bits; it is written once per unit. A line stored before the unit is
// read with a write lock (an UPDATE that changes nothing), so that nobody can
// sum into it between the reading and the writing.
class DgUnitWrites {
public:
    DgUnitWrites(Database& db, int distributionNumber, std::optional<int> groupId);
    ~DgUnitWrites();
    DgUnitWrites(const DgUnitWrites&) = delete;
    DgUnitWrites& operator=(const DgUnitWrites&) = delete;

    // Sums the record into the summed line of its key and gives the line's
    // place in the unit; a line the table does not hold yet is added.
    int sumIntoMatched(const GeneralRightsRecord& record, NewMatchedKeys& keys);
    const QString& matchedTitle(int line) const;

    bool workPending(const QString& cocv) const { return works_.contains(cocv); }
    // A work the run does not know yet: created when the catalogue does not hold it.
    void addWork(const QString& cocv, const QString& title, const GeneralRightsRecord& record);
    // The distribution line of the record, under the summed line `line`.
    void addLine(const GeneralRightsRecord& record, int line, const QString& signature, qint64 lineNumber);

    // Writes the unit: new summed lines first, for the keys of the distribution lines.
    // Gives the works it created, the new works of the unit that the
    // catalogue did not hold (looked up together now).
    QStringList write(importlookups::KnownWorks& works);
    // Forgets the unit, written or not.
    void discard();

private:
    QStringList writeWorks(importlookups::KnownWorks& works);
    struct Line;
    void writeMatched();

    Database& db_;
    int number_;
    bool longRecords_;
    std::optional<int> groupId_;
    std::vector<Line> lines_;
    QHash<QString, int> lineByKey_;
    MultiRowInsert newMatched_;
    MultiRowInsert distributionLines_;
    std::vector<int> lineOfDistributionLine_; // each distribution line's summed line
    std::vector<std::pair<QString, QVariantList>> workCandidates_; // code, OEU values
    MultiRowInsert newWorks_;
    MultiRowInsert workGroups_;
    QSet<QString> works_;
};
