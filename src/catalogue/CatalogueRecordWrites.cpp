/*
 * Writes each record through its own statements. startWork() looks the work up: a stored work gets
 * its SACEM shares reset and its nationality or company updated, an unknown one is inserted with
 * its group link unless creation is off. addShare() makes sure the holder exists and writes the
 * share into the current work. writesSinceCommit_ counts the statements that change rows;
 * commitDue() reports a commit once it passes kWritesPerCommit, and finish(), called just before
 * the caller commits, sets it back to 0.
 */
#include "catalogue/CatalogueRecordWrites.h"

#include "catalogue/SacemShares.h"
#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace {

// A batch is committed at the first work boundary after this many writes.
constexpr int kWritesPerCommit = 500;
// Beyond this many keys the memory of known holders starts again empty.
constexpr int kMaxKnownHolders = 200000;

} // namespace

CatalogueRecordWrites::CatalogueRecordWrites(Database& db, Settings settings) : db_(db), settings_(settings) {}

bool CatalogueRecordWrites::commitDue(const cat1::WorkRecord&) const
{
    // Strictly more than 500: a batch is committed at the first work record after its 501st write,
    // whatever the work.
    return writesSinceCommit_ > kWritesPerCommit;
}

void CatalogueRecordWrites::startWork(const cat1::WorkRecord& work)
{
    currentWork_ = work.cocv;
    // Cleared first, so the shares of a work that is neither stored nor created are skipped by
    // addShare().
    currentWorkStored_ = false;
    const std::optional<QVariantList> row = db_.firstRow(u"SELECT NatSacem FROM OEU WHERE Cocv = ?"_s, {work.cocv});
    if (row) {
        sacemshares::resetWork(db_, work.cocv);
        ++writesSinceCommit_;
        // When setNationality() reports no write and a company is set, the company is written by
        // its own statement.
        if (setNationality(db_, work, row->at(0).toString(), settings_.companyId)) {
            ++writesSinceCommit_;
        } else if (settings_.companyId) {
            db_.exec(u"UPDATE OEU SET Societe = ? WHERE Cocv = ?"_s, {*settings_.companyId, work.cocv});
            ++writesSinceCommit_;
        }
        currentWorkStored_ = true;
        return;
    }
    // The work stays not stored, so all of its shares are counted as skipped.
    if (settings_.noNewWorks)
        return;
    db_.exec(u"INSERT INTO OEU (Cocv, TitreSacem, TitreLong, NatSacem, Societe) VALUES (?, ?, ?, ?, ?)"_s,
             {work.cocv, work.title, work.title, work.nationality, companyValue(settings_.companyId)});
    ++writesSinceCommit_;
    ++counts_.works;
    if (settings_.groupId) {
        db_.exec(u"INSERT INTO OeGroupes (cocv, idgr) VALUES (?, ?)"_s, {work.cocv, *settings_.groupId});
        ++writesSinceCommit_;
    }
    currentWorkStored_ = true;
}

void CatalogueRecordWrites::ensureHolder(const cat1::ShareRecord& share, const QString& key)
{
    if (knownHolders_.contains(key))
        return;
    // Clearing at the limit bounds memory; a forgotten holder is only looked up again, and the
    // lookup finds the row it already has.
    if (knownHolders_.size() >= kMaxKnownHolders)
        knownHolders_.clear();
    if (!db_.firstRow(u"SELECT 1 FROM AD WHERE CodeCle = ?"_s, {key})) {
        db_.exec(u"INSERT INTO AD (CodeCle, CodeCAE, Nom) VALUES (?, ?, ?)"_s, {key, share.caeNumber, share.name});
        ++writesSinceCommit_;
        ++counts_.holders;
    }
    knownHolders_.insert(key);
}

void CatalogueRecordWrites::addShare(const cat1::ShareRecord& share)
{
    // Without a holder number every such holder would be the one key "SA".
    if (!currentWorkStored_ || share.holderNumber.isEmpty()) {
        ++counts_.skipped;
        return;
    }
    const QString key = share.holderKey();
    ensureHolder(share, key);
    sacemshares::write(db_, {currentWork_, key, share.category, share.qpDep, share.qpDrm, share.qpPhono}, u"C"_s,
                       sacemshares::CreatorMark::EveryRowWritten);
    ++writesSinceCommit_;
    ++counts_.links;
}
