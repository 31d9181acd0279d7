/*
 * Batches the database work of a run of returned works. load() clears the caches and refills them
 * with a few IN-list selects: ExtOE rows by sent id, OEU and OAd rows by SACEM code, and OeGroupes
 * links when the group existed before. Lookups answer from these hashes. The add methods queue
 * rows in MultiRowInsert buffers, codeWaitingWork() collects codes by id, and write() flushes all
 * of them. The shares select is built from the columns given to setShareColumns(), so those are
 * set before load().
 */
#include "sacem/Hrf2ReturnUnit.h"

#include "catalogue/SacemShares.h"
#include "core/Database.h"
#include "core/InLists.h"
#include "core/SqlRow.h"
#include "sacem/Hrf2ReturnReader.h"

using namespace Qt::StringLiterals;

namespace hrf2 {

namespace {

// Columns `first` to `end - 1` of the row.
QVariantList valuesOf(const SqlRow& row, int first, int end)
{
    QVariantList values;
    values.reserve(end - first);
    for (int i = first; i < end; ++i)
        values << row.value(i);
    return values;
}

} // namespace

ReturnUnit::ReturnUnit(Database& db, int groupId, bool groupExisted)
    : db_(db),
      groupId_(groupId),
      groupExisted_(groupExisted),
      newWorks_(db, u"OEU"_s,
                {u"Cocv"_s, u"Societe"_s, u"TitreLong"_s, u"TitreSacem"_s, u"SousTitre"_s, u"DepotSacem"_s,
                 u"DateDepotSacem"_s}),
      groupLinks_(db, u"OeGroupes"_s, {u"cocv"_s, u"idgr"_s}),
      newShares_(db, u"OAd"_s, sacemshares::newRowColumns()),
      correspondences_(db, u"CorOe"_s, {u"cocv"_s, u"num"_s, u"idexpediteur"_s})
{
}

ReturnUnit::~ReturnUnit() = default;

void ReturnUnit::load(const QList<ReturnedWork>& works)
{
    waiting_.clear();
    stored_.clear();
    shares_.clear();
    linkedBefore_.clear();
    QVariantList sent;
    QVariantList codes;
    for (const ReturnedWork& work : works) {
        if (work.sentId > 0)
            sent << work.sentId;
        codes << work.sacemCode;
    }
    // The five columns land at indices 0 to 4 of each cached row. codeWaitingWork() relies on
    // this, writing CodeSacem at 3 and DateRetourSacem at 4.
    selectInLists(db_, u"SELECT id, Cotage, NumImport, IdSociete, CodeSacem, DateRetourSacem FROM ExtOE WHERE id IN "_s,
                  {}, {}, sent, [this](const SqlRow& row) {
                      waiting_.insert(row.value(0).toLongLong(), valuesOf(row, 1, 6));
                  });
    selectInLists(db_,
                  u"SELECT Cocv, TitreSacem, TitreLong, SousTitre, DepotSacem, DateDepotSacem FROM OEU "
                  u"WHERE Cocv IN "_s,
                  {}, {}, codes, [this](const SqlRow& row) {
                      // A damaged catalogue holding a code twice: its first row counts.
                      const QString cocv = row.text(0);
                      if (!stored_.contains(cocv))
                          stored_.insert(cocv, valuesOf(row, 1, 6));
                  });
    // Each work's rows in the order of their keys, as a read of its own gives them.
    const int shareCount = int(shareColumns_.count(u',')) + 1;
    selectInLists(db_, u"SELECT "_s + shareColumns_ + u", Cocv FROM OAd WHERE Cocv IN "_s, u" ORDER BY id_oad"_s, {},
                  codes, [this, shareCount](const SqlRow& row) {
                      shares_[row.text(shareCount)].append(valuesOf(row, 0, shareCount + 1));
                  });
    // A group created by this import holds no links before the run, so no select is needed.
    if (groupExisted_) {
        selectInLists(db_, u"SELECT cocv FROM OeGroupes WHERE idgr = ? AND cocv IN "_s, {}, {groupId_}, codes,
                      [this](const SqlRow& row) { linkedBefore_.insert(row.text(0)); });
    }
}

const QVariantList* ReturnUnit::waitingWork(qint64 id) const
{
    const auto found = waiting_.constFind(id);
    return found == waiting_.cend() ? nullptr : &*found;
}

void ReturnUnit::codeWaitingWork(qint64 id, const QString& sacemCode, const QDateTime& when)
{
    // The codes go in one statement per date: a run has one.
    if (!codesGiven_.isEmpty() && when != codedAt_)
        writeWaitingCodes();
    codedAt_ = when;
    // An id coded twice keeps only the last code.
    codesGiven_.insert(id, sacemCode);
    // A second work sent under the same id sees the first one's code.
    if (auto found = waiting_.find(id); found != waiting_.end()) {
        (*found)[3] = sacemCode;
        (*found)[4] = when;
    }
}

const QVariantList* ReturnUnit::storedWork(const QString& cocv) const
{
    const auto found = stored_.constFind(cocv);
    return found == stored_.cend() ? nullptr : &*found;
}

void ReturnUnit::addWork(QVariantList row)
{
    newWorks_.add(std::move(row));
}

void ReturnUnit::addToGroup(const QString& cocv)
{
    groupLinks_.add({cocv, groupId_});
}

const QList<QVariantList>& ReturnUnit::shares(const QString& cocv) const
{
    // A static empty list lets the returned reference outlive the call for codes with no shares.
    static const QList<QVariantList> none;
    const auto found = shares_.constFind(cocv);
    return found == shares_.cend() ? none : *found;
}

void ReturnUnit::addShare(const sacemshares::Share& share, const QString& creator)
{
    newShares_.add(sacemshares::newRowValues(share, creator));
}

void ReturnUnit::addCorrespondence(const QString& cocv, const QString& number, int partner)
{
    correspondences_.add({cocv, number, partner});
}

void ReturnUnit::write()
{
    newWorks_.write();
    groupLinks_.write();
    correspondences_.write();
    newShares_.write();
    writeWaitingCodes();
}

void ReturnUnit::writeWaitingCodes()
{
    if (codesGiven_.isEmpty())
        return;
    // One statement for the run: each id's code chosen by a CASE, the ids
    // listed again to find the rows.
    QString cases;
    QString ids;
    QVariantList caseValues;
    QVariantList idValues;
    for (auto it = codesGiven_.cbegin(); it != codesGiven_.cend(); ++it) {
        cases += u" WHEN ? THEN ?"_s;
        ids += ids.isEmpty() ? u"?"_s : u", ?"_s;
        caseValues << it.key() << it.value();
        idValues << it.key();
    }
    // For codes {7: "A", 9: "B"} this gives "CASE id WHEN ? THEN ? WHEN ? THEN ? END,
    // DateRetourSacem = ? WHERE id IN (?, ?)". It is bound to 7, "A", 9, "B", the date, 7, 9,
    // which is the order of the placeholders.
    db_.exec(u"UPDATE ExtOE SET CodeSacem = CASE id"_s + cases + u" END, DateRetourSacem = ? WHERE id IN ("_s + ids
                 + u")"_s,
             caseValues + QVariantList{codedAt_} + idValues);
    // Clearing keeps a later write() or date change from sending these codes again.
    codesGiven_.clear();
}

} // namespace hrf2
