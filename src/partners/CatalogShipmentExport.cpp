/*
 * Writes one company's catalogue to a Catalog Shipment file for a partner. `holders`, `worksOf`
 * and `sharesOf` read the ad, oeu and oad tables into memory. `worksOf` must run first because it
 * numbers the share groups that `sharesOf` sorts into. `run` then walks the works in code order
 * and settles each party the first time one of its shares appears, which is when the partner code
 * allocators are called. It fills one reused `catalogshipment::Work` per work and appends its
 * records to a buffer that is flushed to a `QSaveFile` in blocks. The new codes, the exports row,
 * the file commit and the transaction commit come last, in that order.
 */
#include "partners/CatalogShipmentExport.h"

#include "core/Database.h"
#include "core/OperationLock.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "partners/CatalogShipmentWriter.h"
#include "core/SqlRow.h"
#include "core/TextHash.h"
#include "partners/PartnerCodes.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QVarLengthArray>

#include <algorithm>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The file is handed to the disk in blocks of about this many bytes.
constexpr qsizetype kWriteBlock = 1 << 20;

// Numbers given to texts (work codes, holder keys).
using TextIndex = std::unordered_map<QString, int, TextHash>;

// Name and CAE code of one ad row, looked up by its codecle.
struct Holder {
    QString name;
    QString cae;
};

// A holder named by the shares, settled at its first share in the file's
// order, where its code is handed out.
struct PartyInShipment {
    QString codecle;
    // Set at the party's first share in the export loop, so each party asks `holderCodes` at most
    // once and later shares reuse `subPublisher`, `code` and `holder`.
    bool settled = false;
    bool subPublisher = false;
    QString code;
    // Points into the const `names` hash, which `run` keeps unchanged for the whole loop.
    const Holder* holder = nullptr; // none when the holder is gone
};

struct ShareRow {
    // Index into the parties vector, numbered in the order `partyIndex` first met each codecle.
    int party = 0; // in the parties of the shipment
    QString category;
    double depSacem = 0;
    double drmSacem = 0;
    double phonoSacem = 0;
    double dep = 0;
    double drm = 0;
    double phono = 0;
};

struct WorkRow {
    QString cocv;
    QString title;
    QDate created;
    // Works with equal cocv get the same group, so they list the same shares.
    int shares = 0; // the group of its shares
};

// The shares of the works, grouped by work in the order of their rows.
struct Shares {
    std::vector<ShareRow> rows;
    // Holds groups.size() + 1 entries; a group with no shares has equal start and end.
    std::vector<qsizetype> groupStarts; // group g: rows[groupStarts[g], groupStarts[g + 1])
};

bool isComposer(QStringView category)
{
    return category == u"C" || category == u"AC" || category == u"CA";
}

bool isPublisher(QStringView category)
{
    return category == u"E" || category == u"ES" || category == u"SE";
}

QHash<QString, Holder> holders(Database& db)
{
    // A key held twice (duplicates are listed elsewhere) is named by its first row.
    QHash<QString, Holder> found;
    // `ORDER BY id` makes the "first row" the one with the lowest id.
    db.forEachRow(u"SELECT codecle, nom, codecae FROM ad ORDER BY id"_s, {}, [&found](const SqlRow& row) {
        const QString key = row.text(0);
        if (!found.contains(key))
            found.insert(key, {row.text(1), row.text(2)});
    });
    return found;
}

// The works in the program's order, not the engine's: both engines write the
// same file. Numbers the groups of shares in `groups`.
std::vector<WorkRow> worksOf(Database& db, qint64 companyId, TextIndex& groups)
{
    std::vector<WorkRow> works;
    // The long title is used when it is not empty; otherwise the SACEM title is used, and NULLs
    // become ''.
    db.forEachRow(u"SELECT cocv, datecrea, COALESCE(titrelong, ''), COALESCE(titresacem, '') "
                  u"FROM oeu WHERE societe = ?"_s,
                  {companyId}, [&works](const SqlRow& row) {
                      QString longTitle = row.text(2);
                      works.push_back({row.text(0), longTitle.isEmpty() ? row.text(3) : std::move(longTitle),
                                       row.date(1)});
                  });
    std::sort(works.begin(), works.end(), [](const WorkRow& a, const WorkRow& b) { return a.cocv < b.cocv; });
    groups.reserve(works.size());
    for (WorkRow& work : works) // works that share a code share their shares too
        work.shares = groups.try_emplace(work.cocv, int(groups.size())).first->second;
    return works;
}

// Reads the oad rows of the company's works in id_oad order and registers each party at its first
// row. Each row is tagged with its work group, and the rows are returned sorted into groups.
Shares sharesOf(Database& db, qint64 companyId, const TextIndex& groups, TextIndex& partyIndex,
                std::vector<PartyInShipment>& parties)
{
    std::vector<ShareRow> read;
    std::vector<int> groupOfRow;
    // The shares of a work usually follow one another: its code is looked up once for them all.
    QString lastCocv;
    int lastGroup = -1;
    db.forEachRow(
        u"SELECT s.cocv, s.codecle, s.categorie, COALESCE(s.qpdepsacem, 0), COALESCE(s.qpdrmsacem, 0), "
        u"COALESCE(s.qpphonosacem, 0), COALESCE(s.qpdep, 0), COALESCE(s.qpdrm, 0), COALESCE(s.qpphono, 0) "
        u"FROM oad s WHERE EXISTS (SELECT 1 FROM oeu w WHERE w.cocv = s.cocv AND w.societe = ?) ORDER BY s.id_oad"_s,
        {companyId}, [&](const SqlRow& row) {
            QString cocv = row.text(0);
            // A new code, or the previous lookup having failed, triggers a fresh lookup in
            // `groups`.
            if (lastGroup < 0 || cocv != lastCocv) {
                const auto group = groups.find(cocv);
                lastGroup = group == groups.end() ? -1 : group->second;
                lastCocv = std::move(cocv);
            }
            // The SQL match and the exact `QString` hash lookup can disagree, and such rows are
            // dropped before their party is registered.
            if (lastGroup < 0)
                return; // no work of the shipment has that very code
            const QString codecle = row.text(1);
            const auto [party, added] = partyIndex.try_emplace(codecle, int(parties.size()));
            if (added)
                parties.push_back({codecle, false, false, {}, nullptr});
            groupOfRow.push_back(lastGroup);
            // The category is trimmed so that the exact comparisons in `isComposer` and
            // `isPublisher` match.
            read.push_back({party->second, row.text(2).trimmed(), row.real(3), row.real(4), row.real(5), row.real(6),
                            row.real(7), row.real(8)});
        });
    // Grouped by a counting sort, which keeps the order of the rows in each group.
    Shares shares;
    // For example, with 2 groups and rows tagged 1, 0, 1, the counts at g + 1 are [0, 1, 2] and
    // the prefix sums are [0, 1, 3]. Row 0 then goes to slot 1, row 1 to slot 0 and row 2 to slot
    // 2.
    shares.groupStarts.assign(groups.size() + 1, 0);
    for (const int group : groupOfRow)
        ++shares.groupStarts[group + 1];
    for (std::size_t g = 1; g < shares.groupStarts.size(); ++g)
        shares.groupStarts[g] += shares.groupStarts[g - 1];
    // One write cursor per group, starting at the group's start; the end sentinel is left out.
    std::vector<qsizetype> next(shares.groupStarts.begin(), shares.groupStarts.end() - 1);
    shares.rows.resize(read.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        shares.rows[next[groupOfRow[i]]++] = std::move(read[i]);
    return shares;
}

} // namespace

CatalogShipmentExport::CatalogShipmentExport(Database& db, Prompter& prompter, Progress& progress)
    : m_db(db)
    , m_prompter(prompter)
    , m_progress(progress)
{
}

// Checks the company, partner, path and overwrite answer before opening the transaction. Any
// refusal after that returns with the transaction uncommitted and the file cancelled or never
// committed.
CatalogShipmentExport::Result CatalogShipmentExport::run(const Options& options)
{
    Result result;
    // Shows the message and returns the result with `written` still false.
    const auto refuse = [&result, this](const QString& message) {
        m_prompter.error(message);
        result.message = message;
        return result;
    };
    // An id of 0 or below skips the query and counts as no company.
    const std::optional<QVariantList> company =
        options.companyId > 0 ? m_db.firstRow(u"SELECT nom FROM societes WHERE id = ?"_s, {options.companyId})
                              : std::nullopt;
    if (!company)
        return refuse(u"Pas de société selectionnée, Export impossible"_s);
    const std::optional<QVariantList> partner =
        options.partnerId > 0 ? m_db.firstRow(u"SELECT nom FROM tiers WHERE id = ?"_s, {options.partnerId})
                              : std::nullopt;
    if (!partner)
        return refuse(u"Pas de Tiers éditeur selectionné, Export impossible"_s);
    // An empty path ends the run without a message or an error.
    if (options.filePath.isEmpty())
        return result;
    // An existing file is replaced only on an explicit Yes; the default answer is No.
    if (QFileInfo::exists(options.filePath)
        && m_prompter.ask(u"Ce fichier existe déjà, l'ecraser ?"_s, Choices::YesNo, Answer::No) != Answer::Yes)
        return result;

    Transaction transaction(m_db);
    // The lock is taken inside the transaction, so its lifetime follows that transaction's commit.
    if (!OperationLock::tryTakeUntilCommit(m_db, partnercodes::lockName()))
        return refuse(u"Un autre poste attribue des codes de correspondance en ce moment ; réessayez dans un instant."_s);

    m_progress.setStep(u"Lecture du catalogue"_s);
    partnercodes::Allocator workCodes(m_db, partnercodes::Kind::Work, options.partnerId);
    partnercodes::Allocator holderCodes(m_db, partnercodes::Kind::Holder, options.partnerId);
    const QHash<QString, Holder> names = holders(m_db);
    TextIndex groups;
    const std::vector<WorkRow> works = worksOf(m_db, options.companyId, groups);
    TextIndex partyIndex;
    std::vector<PartyInShipment> parties;
    // Needs the `groups` filled by `worksOf` just above.
    const Shares shares = sharesOf(m_db, options.companyId, groups, partyIndex, parties);
    const int workCount = int(works.size());

    // `QSaveFile` writes to a temporary file, and the target is only replaced by `commit()`.
    QSaveFile file(options.filePath);
    if (!file.open(QIODevice::WriteOnly))
        return refuse(u"Impossible de créer le fichier "_s + options.filePath + u" : "_s + file.errorString());
    // The records are gathered in one buffer handed to the file a block at a time.
    QByteArray bytes = catalogshipment::header(company->at(0).toString(), options.date);
    // The margin above `kWriteBlock` leaves room for the records of the work that pushes the
    // buffer past the flush threshold.
    bytes.reserve(kWriteBlock + 64 * 1024);

    m_progress.setStep(u"Export du catalogue"_s);
    int number = 0;
    // Cleared field by field below, so no data from the previous work leaks into the next.
    catalogshipment::Work work; // one for all: its lists keep their room from work to work
    QVarLengthArray<int, 8> composers;
    QVarLengthArray<int, 8> publishers;
    for (const WorkRow& row : works) {
        m_progress.setProgress(number, workCount);
        m_progress.keepAlive();
        // Cancelling drops the temporary file and returns before the new codes and the transaction
        // are committed.
        if (m_progress.cancelRequested()) {
            file.cancelWriting();
            return refuse(u"Export interrompu : aucun fichier écrit, aucun code donné."_s);
        }
        // The work's code is asked for before its records are checked, but a refused work ends the
        // whole run uncommitted.
        work.code = workCodes.codeOf(row.cocv);
        work.title = row.title;
        work.created = row.created;
        work.sacemShares.clear();
        work.contractShares.clear();
        work.composers.clear();
        work.publishers.clear();
        composers.clear();
        publishers.clear();
        const qsizetype first = shares.groupStarts[row.shares];
        const qsizetype last = shares.groupStarts[row.shares + 1];
        for (qsizetype i = first; i < last; ++i) {
            const ShareRow& share = shares.rows[i];
            PartyInShipment& party = parties[share.party];
            // Sub-publishers get no code and no holder, and all of their shares are skipped.
            if (!party.settled) {
                party.settled = true;
                party.subPublisher = holderCodes.isSubPublisher(party.codecle);
                if (!party.subPublisher) {
                    const auto holder = names.constFind(party.codecle);
                    party.holder = holder == names.cend() ? nullptr : &*holder;
                    party.code = holderCodes.codeOf(party.codecle);
                }
            }
            if (party.subPublisher)
                continue;
            const QString& code = party.code;
            // The SACEM record is skipped only when all three SACEM shares are zero.
            if (share.depSacem != 0 || share.drmSacem != 0 || share.phonoSacem != 0)
                work.sacemShares << catalogshipment::SacemShare{code, share.category, share.depSacem, share.drmSacem};
            // A party whose codecle is missing from ad still has a code and its SACEM record, but
            // no contract or name records.
            if (!party.holder)
                continue; // the holder is gone: only its SACEM share is known
            const Holder* const known = party.holder;
            if (share.dep != 0 || share.drm != 0)
                work.contractShares << catalogshipment::ContractShare{code, known->name, share.dep, share.phono};
            // The small index arrays list each party at most once per work, even when it holds
            // several composer or publisher shares.
            if (isComposer(share.category) && !composers.contains(share.party)) {
                composers.append(share.party);
                work.composers << catalogshipment::Party{code, known->name, known->cae};
            }
            if (isPublisher(share.category) && !publishers.contains(share.party)) {
                publishers.append(share.party);
                work.publishers << catalogshipment::Party{code, known->name, known->cae};
            }
        }
        // `number` is the work's counter in the file; on refusal the writer truncates `bytes` back
        // to where this work began.
        const QString refusal = catalogshipment::appendWorkRecords(bytes, work, number);
        if (!refusal.isEmpty()) {
            file.cancelWriting();
            return refuse(u"L'oeuvre "_s + row.cocv + u" (« "_s + row.title + u" ») ne peut pas être exportée : "_s
                          + refusal + u". Export annulé, aucun fichier écrit."_s);
        }
        // Flushed after the work is complete, so each write holds only whole works.
        if (bytes.size() >= kWriteBlock) {
            file.write(bytes);
            bytes.resize(0); // keeps its room
        }
        ++number;
    }
    // Writes whatever remains after the last block flush.
    file.write(bytes);

    const QString observations =
        u"EXPORT pour tiers "_s + partner->at(0).toString() + u" et société "_s + company->at(0).toString();
    // The new codes are written inside the transaction, before the file is committed.
    workCodes.writeNewCodes();
    holderCodes.writeNewCodes();
    // The observations text is cut to 200 characters.
    m_db.exec(u"INSERT INTO exports (dateexport, observations, valide) VALUES (?, ?, ?)"_s,
              {options.date.startOfDay(), observations.left(200), true});
    // If the rename fails, the codes and the exports row stay uncommitted.
    if (!file.commit())
        return refuse(u"Impossible d'écrire le fichier "_s + options.filePath + u" : "_s + file.errorString());
    // Committed only after the file is in place, so the codes and the file are kept together.
    transaction.commit();
    m_progress.setProgress(workCount, workCount);

    result.written = true;
    result.works = number;
    result.newWorkCodes = workCodes.created();
    result.newHolderCodes = holderCodes.created();
    result.message = u"Catalog Shipment créé : %1 oeuvre(s), %2 nouveau(x) code(s) d'oeuvre, %3 nouveau(x) code(s) "
                     u"d'ayant droit."_s.arg(number)
                         .arg(result.newWorkCodes)
                         .arg(result.newHolderCodes);
    return result;
}
