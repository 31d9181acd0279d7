#include "catalogue/CatalogueImportRun.h"

#include "catalogue/SacemShares.h"
#include "core/Database.h"
#include "core/InLists.h"
#include "core/SqlRow.h"

using namespace Qt::StringLiterals;

namespace {

// Rows that receive a share from the file take this creator mark.
const QString kCreator = u"C"_s;

} // namespace

CatalogueImportRun::CatalogueImportRun(Database& db, Settings settings, int worksPerRun)
    : db_(db),
      settings_(settings),
      worksPerRun_(worksPerRun),
      newHolders_(db, u"AD"_s, {u"CodeCle"_s, u"CodeCAE"_s, u"Nom"_s}),
      newWorks_(db, u"OEU"_s, {u"Cocv"_s, u"TitreSacem"_s, u"TitreLong"_s, u"NatSacem"_s, u"Societe"_s}),
      groupLinks_(db, u"OeGroupes"_s, {u"cocv"_s, u"idgr"_s}),
      newShares_(db, u"OAd"_s, sacemshares::newRowColumns())
{
}

CatalogueImportRun::~CatalogueImportRun() = default;

CatalogueImportRun::ShareKey CatalogueImportRun::keyOf(const QString& cocv, const QString& holder,
                                                       const QString& category)
{
    return cocv + QChar(0x1f) + holder + QChar(0x1f) + category;
}

bool CatalogueImportRun::commitDue(const cat1::WorkRecord& next) const
{
    return works_.size() >= worksPerRun_ || codes_.contains(next.cocv);
}

void CatalogueImportRun::startWork(const cat1::WorkRecord& work)
{
    codes_.insert(work.cocv);
    works_.append({work, {}});
}

void CatalogueImportRun::addShare(const cat1::ShareRecord& share)
{
    works_.last().shares.append(share);
}

void CatalogueImportRun::finish()
{
    if (works_.isEmpty())
        return;
    read();
    for (const Work& work : std::as_const(works_)) {
        storeWork(work);
        const bool stored = storedWorks_.contains(work.record.cocv) || !settings_.noNewWorks;
        for (const cat1::ShareRecord& share : work.shares) {
            // Without a holder number every such holder would be the one key "SA".
            if (!stored || share.holderNumber.isEmpty()) {
                ++counts_.skipped;
                continue;
            }
            writeShare(work.record.cocv, share);
        }
    }
    newHolders_.write();
    newWorks_.write();
    groupLinks_.write();
    execInLists(db_, u"UPDATE OEU SET Societe = ? WHERE Cocv IN "_s, {companyValue(settings_.companyId)},
                companyOnly_);
    writeStoredRows();
    newShares_.write();
    clear();
}

void CatalogueImportRun::read()
{
    QVariantList codes;
    QVariantList holders;
    QSet<QString> asked;
    for (const Work& work : std::as_const(works_)) {
        codes << work.record.cocv;
        for (const cat1::ShareRecord& share : work.shares) {
            const QString key = share.holderKey();
            if (!share.holderNumber.isEmpty() && !asked.contains(key)) {
                asked.insert(key);
                holders << key;
            }
        }
    }
    selectInLists(db_, u"SELECT Cocv, NatSacem FROM OEU WHERE Cocv IN "_s, {}, {}, codes,
                  [this](const SqlRow& row) { storedWorks_.insert(row.text(0), row.text(1)); });
    selectInLists(db_, u"SELECT CodeCle FROM AD WHERE CodeCle IN "_s, {}, {}, holders,
                  [this](const SqlRow& row) { storedHolders_.insert(row.text(0)); });
    // Rows of a code the catalogue does not hold (a damaged database) are
    // found by the shares all the same, as an update by key would find them.
    selectInLists(db_, u"SELECT id_oad, Cocv, CodeCle, Categorie FROM OAd WHERE Cocv IN "_s, {}, {}, codes,
                  [this](const SqlRow& row) {
                      const qint64 id = row.value(0).toLongLong();
                      const QString cocv = row.text(1);
                      rowsByKey_[keyOf(cocv, row.text(2), row.text(3))].append(id);
                      rowsByWork_[cocv].append(id);
                  });
}

void CatalogueImportRun::storeWork(const Work& work)
{
    const cat1::WorkRecord& w = work.record;
    const auto stored = storedWorks_.constFind(w.cocv);
    if (stored != storedWorks_.cend()) {
        // The file gives the whole list of the work's holders: every share
        // of the work is put to 0 before the file's are written.
        for (const qint64 id : rowsByWork_.value(w.cocv))
            staged_.insert(id, {});
        if (!setNationality(db_, w, *stored, settings_.companyId) && settings_.companyId)
            companyOnly_ << w.cocv;
        return;
    }
    if (settings_.noNewWorks)
        return;
    newWorks_.add({w.cocv, w.title, w.title, w.nationality, companyValue(settings_.companyId)});
    ++counts_.works;
    if (settings_.groupId)
        groupLinks_.add({w.cocv, *settings_.groupId});
}

void CatalogueImportRun::writeShare(const QString& cocv, const cat1::ShareRecord& share)
{
    const QString holder = share.holderKey();
    if (!storedHolders_.contains(holder) && !holdersAdded_.contains(holder)) {
        newHolders_.add({holder, share.caeNumber, share.name});
        holdersAdded_.insert(holder);
        ++counts_.holders;
    }
    ++counts_.links;
    const ShareKey key = keyOf(cocv, holder, share.category);
    if (const auto rows = rowsByKey_.constFind(key); rows != rowsByKey_.cend()) {
        for (const qint64 id : *rows)
            staged_.insert(id, {share.qpDep, share.qpDrm, share.qpPhono, true});
        return;
    }
    // A holder named twice in a work: the second record is written over the row the first added.
    const sacemshares::Share values{cocv, holder, share.category, share.qpDep, share.qpDrm, share.qpPhono};
    if (const auto added = newRowByKey_.constFind(key); added != newRowByKey_.cend()) {
        newShares_.row(*added) = sacemshares::newRowValues(values, kCreator);
        return;
    }
    newRowByKey_.insert(key, newShares_.size());
    newShares_.add(sacemshares::newRowValues(values, kCreator));
}

// The stored rows get their new shares by their key, in statements of many
// rows on a server (each statement is a round trip there), one row at a time
// on the embedded engine, where a statement runs in the program itself and a
// long CASE would cost more than it saves.
void CatalogueImportRun::writeStoredRows()
{
    QVariantList zeroed;
    QList<qint64> written;
    for (auto it = staged_.cbegin(); it != staged_.cend(); ++it) {
        if (it->written)
            written << it.key();
        else
            zeroed << it.key();
    }
    execInLists(db_, u"UPDATE OAd SET QPDepSacem = 0, QPDrmSacem = 0, QPPhonoSacem = 0 WHERE id_oad IN "_s, {},
                zeroed);

    const qsizetype rowsPerStatement = db_.engine() == SqlEngine::Postgres ? 100 : 1;
    // One text for every statement: the last one is filled up with its first row.
    QString cases;
    QString keys = u"?"_s;
    for (qsizetype i = 0; i < rowsPerStatement; ++i) {
        cases += u" WHEN ? THEN CAST(? AS DOUBLE PRECISION)"_s;
        if (i > 0)
            keys += u", ?"_s;
    }
    const QString sql = u"UPDATE OAd SET Creator = ?, QPDepSacem = CASE id_oad"_s + cases
        + u" END, QPDrmSacem = CASE id_oad"_s + cases + u" END, QPPhonoSacem = CASE id_oad"_s + cases
        + u" END WHERE id_oad IN ("_s + keys + u")"_s;
    for (qsizetype first = 0; first < written.size(); first += rowsPerStatement) {
        QVariantList dep;
        QVariantList drm;
        QVariantList pho;
        QVariantList ids;
        for (qsizetype i = first; i < first + rowsPerStatement; ++i) {
            const qint64 id = written.at(i < written.size() ? i : first);
            const StagedRow row = staged_.value(id);
            dep << id << row.dep;
            drm << id << row.drm;
            pho << id << row.pho;
            ids << id;
        }
        db_.exec(sql, QVariantList{kCreator} + dep + drm + pho + ids);
    }
}

void CatalogueImportRun::clear()
{
    works_.clear();
    codes_.clear();
    storedWorks_.clear();
    storedHolders_.clear();
    rowsByKey_.clear();
    rowsByWork_.clear();
    staged_.clear();
    newRowByKey_.clear();
    holdersAdded_.clear();
    companyOnly_.clear();
}
