/*
 * Integrates a SACEM HRF2 return file into the catalogue inside a single transaction. run() checks
 * and opens the file. readAll() then finds or creates the import group, empties all-zero CAE
 * codes, builds the HolderDirectory and ReturnUnit, and feeds the works in runs. For each work,
 * integrate() matches the waiting work, adds or completes the OEU row and rewrites its SACEM
 * shares. The caches senders_, correspondences_ and grouped_ last across runs, while the unit's
 * loaded rows and queued inserts are flushed at the end of each run.
 */
#include "sacem/Hrf2ReturnImport.h"

#include "sacem/Hrf2ReturnUnit.h"

#include "catalogue/ImportGroup.h"
#include "catalogue/SacemShares.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Column widths of OEU: a longer returned title is cut alike on every engine.
constexpr int kTitreSacemWidth = 50;
// Returned titles are cut to the OEU widths: 50 for TitreSacem, 80 for TitreLong and 50 for
// SousTitre.
constexpr int kTitreLongWidth = 80;
constexpr int kSousTitreWidth = 50;
// A publisher share below this counts as none.
constexpr double kNoShare = 0.01;
// Shares read back from either engine compare equal within this.
constexpr double kSameShare = 1e-7;

const QString kReturnDepot = u"HRF2"_s;

// The publisher's own shares of a share row: a row holding none of them only
// carries SACEM's view of the work.
const QString kShareColumns =
    u"id_oad, CodeCle, Categorie, QPDepSacem, QPDrmSacem, QPPhonoSacem, QPDep, QPDrm, QPPhono, QPDivers, QPEtranger, "
    u"QPPartitions, QPRecueils, QPLicences, QPEtDep, QPEtDrm, QPEtPhono, QPEtDivers, QPEtPartitions, QPEtRecueils, "
    u"QPEtLicences, QPAutre1, QPAutre2, QPAutre3, QPAutre4, QPAutre5"_s;
// In kShareColumns, indexes 0 to 5 are id_oad, CodeCle, Categorie and the three SACEM shares, and
// indexes 6 to 25 are the twenty publisher shares tested in writeShares().
constexpr int kFirstPublisherShare = 6;
constexpr int kPublisherShareCount = 20;

// Holds either the summed returned shares or the stored shares of one holder and category.
struct SacemValues {
    double dep = 0;
    double drm = 0;
    double pho = 0;
    bool consistent = true; // false when two rows of one holder and category differ
};

bool same(double a, double b)
{
    return std::abs(a - b) < kSameShare;
}

bool same(const SacemValues& a, const SacemValues& b)
{
    // A side marked inconsistent never compares the same, so a holder whose stored rows disagree
    // is always rewritten.
    return a.consistent && b.consistent && same(a.dep, b.dep) && same(a.drm, b.drm) && same(a.pho, b.pho);
}

bool isZero(const SacemValues& v)
{
    // Unlike same(), this ignores the consistent flag.
    return same(v.dep, 0) && same(v.drm, 0) && same(v.pho, 0);
}

using ShareKey = QPair<QString, QString>; // codecle, categorie

QVariant nullText()
{
    // A null QVariant typed as QString, which writes SQL NULL as text.
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace

Hrf2ReturnImport::Hrf2ReturnImport(Database& db, Prompter& prompter, Progress& progress)
    : db_(db), prompter_(prompter), progress_(progress)
{
}

Hrf2ReturnImport::~Hrf2ReturnImport() = default;

QString Hrf2ReturnImport::groupNameFor(const QDateTime& now)
{
    // Seconds are the finest part of the name, so two imports started in the same second share a
    // group name; readAll() then finds that group as existing.
    return u"ImportHRF2-"_s + now.toString(u"dd-MM-yyyy hh:mm:ss"_s);
}

QString Hrf2ReturnImport::countMessage(int works)
{
    return QString::number(works) + u" oeuvres intégrées "_s;
}

Hrf2ReturnImport::Outcome Hrf2ReturnImport::run(const Options& options)
{
    now_ = options.now;
    // A worksPerRun of 0 or less becomes 1, so every run holds at least one work.
    worksPerRun_ = std::max(1, options.worksPerRun);
    QFile file(options.filePath);
    // isFile() rejects directories and missing paths before the open is attempted.
    if (!QFileInfo(options.filePath).isFile() || !file.open(QIODevice::ReadOnly)) {
        prompter_.error(u"Fichier "_s + options.filePath + u" introuvable"_s);
        return Outcome::NotStarted;
    }
    progress_.setStep(u"Lecture du fichier"_s);
    hrf2::ReturnReader reader(file);
    // Each failed check reports through the prompter and returns before any transaction is opened.
    switch (reader.open()) {
    case hrf2::ReturnReader::Opening::Empty:
        prompter_.error(u"Le fichier "_s + options.filePath + u" est vide, import annulé"_s);
        return Outcome::NotStarted;
    case hrf2::ReturnReader::Opening::NotHrf2:
        prompter_.error(u"Ce fichier n'est pas au format HRF2, import annulé"_s);
        return Outcome::NotStarted;
    case hrf2::ReturnReader::Opening::Ok:
        break;
    }
    try {
        // The commit follows readAll(), so any DatabaseError it throws, including a reading
        // failure, leaves the transaction uncommitted and gives Failed.
        Transaction transaction(db_);
        readAll(reader, file.size());
        transaction.commit();
    } catch (const DatabaseError& e) {
        prompter_.error(e.message());
        return Outcome::Failed;
    }
    return Outcome::Finished;
}

void Hrf2ReturnImport::readAll(hrf2::ReturnReader& reader, qint64 fileSize)
{
    groupName_ = groupNameFor(now_);
    // This is recorded before resolve(), which creates the group when it is absent; the unit
    // receives it.
    groupExisted_ = db_.firstRow(u"SELECT 1 FROM Groupes WHERE nom = ?"_s, {groupName_}).has_value();
    // The name is its own default: found again when it exists, else created without a question.
    groupId_ = *importgroup::resolve(db_, prompter_, groupName_, groupName_, QString()).groupId;

    progress_.setStep(u"Nettoyage des codes CAE/IPI (AD)"_s);
    db_.exec(u"UPDATE AD SET CodeCAE = NULL WHERE CodeCAE = '000000000'"_s);
    progress_.setStep(u"Nettoyage des codes CAE/IPI (ExtAD)"_s);
    db_.exec(u"UPDATE ExtAD SET CodeCAE = NULL WHERE CodeCAE = '000000000'"_s);
    // The directory is built after the CAE cleanup, so it reads the cleaned AD.
    holders_ = std::make_unique<hrf2::HolderDirectory>(db_);
    unit_ = std::make_unique<hrf2::ReturnUnit>(db_, groupId_, groupExisted_);
    unit_->setShareColumns(kShareColumns);

    // The works go by runs (see hrf2::ReturnUnit); a code met again ends the
    // run before it, so that its second reading sees what the first wrote.
    QList<hrf2::ReturnedWork> run;
    QSet<QString> codesInRun;
    // Order within a run: load the run into the unit, integrate each work, write the new holders,
    // then write the unit's queued rows. Progress follows the reader's byte position.
    const auto integrateRun = [&] {
        unit_->load(run);
        for (const hrf2::ReturnedWork& work : std::as_const(run)) {
            integrate(work);
            progress_.keepAlive();
        }
        holders_->writeNewHolders();
        unit_->write();
        run.clear();
        codesInRun.clear();
        progress_.setProgress(reader.position(), fileSize);
    };
    hrf2::ReturnedWork work;
    while (reader.next(work)) {
        // A work SACEM gave no code is not registered yet: nothing of it is kept.
        if (work.sacemCode.isEmpty())
            continue;
        // With worksPerRun 500, the 501st work starts a new run. A code repeated inside a run
        // flushes the run first.
        if (codesInRun.contains(work.sacemCode) || run.size() >= worksPerRun_)
            integrateRun();
        codesInRun.insert(work.sacemCode);
        run.append(work);
    }
    // A read failure is found only after the loop, but nothing is committed, including earlier
    // runs.
    if (reader.failed())
        throw DatabaseError(u"La lecture du fichier a échoué : rien n'a été intégré."_s, QString());
    // This flushes the last run; it still runs when the run is empty.
    integrateRun();
}

void Hrf2ReturnImport::addReport(const QString& msg, const hrf2::ReturnedWork& work)
{
    // numligne counts report rows from 1, not lines of the file.
    report_.append({static_cast<int>(report_.size()) + 1, msg, work.title, work.sacemCode});
}

void Hrf2ReturnImport::integrate(const hrf2::ReturnedWork& work)
{
    ++worksIntegrated_;
    progress_.setStep(QString::number(worksIntegrated_) + u": "_s + work.sacemCode + u" - "_s + work.title);
    std::optional<int> companyId;
    matchWaitingWork(work, companyId);
    // A work without a return date takes the date of now_.
    storeWork(work, companyId, work.returnDate.value_or(now_.date()));
    writeShares(work);
}

void Hrf2ReturnImport::matchWaitingWork(const hrf2::ReturnedWork& work, std::optional<int>& companyId)
{
    // A sentId of 0 or less means there is no waiting work to look for.
    const QVariantList* waiting = work.sentId > 0 ? unit_->waitingWork(work.sentId) : nullptr;
    if (!waiting) {
        addReport(u"Pas de correspondance dans les oeuvres en attente"_s, work);
        return;
    }
    // The first return of the code dates it; reading the same return again changes nothing.
    const QString cotage = waiting->at(0).toString().trimmed();
    const QVariant numImport = waiting->at(1);
    if (const int company = waiting->at(2).toInt(); company > 0)
        companyId = company;
    // The waiting work is coded again only when its code differs or its column 4 is null, so
    // reading the same return again leaves it as it is.
    if (waiting->at(3).toString() != work.sacemCode || waiting->at(4).isNull())
        unit_->codeWaitingWork(work.sentId, work.sacemCode, now_);
    addCorrespondence(work.sacemCode, cotage, numImport);
}

void Hrf2ReturnImport::addCorrespondence(const QString& cocv, const QString& cotage, const QVariant& numImport)
{
    if (cotage.isEmpty() || numImport.isNull())
        return;
    const int import = numImport.toInt();
    auto sender = senders_.constFind(import);
    if (sender == senders_.cend()) {
        const std::optional<QVariantList> row =
            db_.firstRow(u"SELECT idExpediteur FROM ExtImports WHERE NumImport = ?"_s, {import});
        // An import with no sender is cached as nullopt too, so each import number is queried at
        // most once.
        sender = senders_.insert(import, row && !row->at(0).isNull() ? std::optional<int>(row->at(0).toInt())
                                                                     : std::nullopt);
    }
    // A correspondence names a partner and the partner's number; without either it would match nothing.
    if (!sender->has_value())
        return;
    const int partner = **sender;
    // The partner's numbers are read once: CorOe has no index to look one up.
    auto known = correspondences_.find(partner);
    if (known == correspondences_.end()) {
        known = correspondences_.insert(partner, {});
        QSqlQuery q = db_.select(u"SELECT num FROM CorOe WHERE idexpediteur = ?"_s, {partner});
        while (q.next())
            known->insert(q.value(0).toString());
    }
    // The cotage is inserted after it is added, so a later work with the same cotage for the same
    // partner adds nothing more.
    if (known->contains(cotage))
        return;
    unit_->addCorrespondence(cocv, cotage, partner);
    known->insert(cotage);
}

void Hrf2ReturnImport::storeWork(const hrf2::ReturnedWork& work, const std::optional<int>& companyId,
                                 const QDate& returnDate)
{
    // The deposit date is the start of the return day.
    const QDateTime depositDate = returnDate.startOfDay();
    const QVariantList* stored = unit_->storedWork(work.sacemCode);
    if (stored) {
        const QString titreSacem = stored->at(0).toString();
        const QString titreLong = stored->at(1).toString();
        const QString sousTitre = stored->at(2).toString();
        // Stored titles are kept and only empty ones are filled. For example, an empty TitreSacem
        // and a 70-character returned title give its first 50 characters.
        const QString newTitreSacem = titreSacem.isEmpty() ? work.title.left(kTitreSacemWidth) : titreSacem;
        const QString newTitreLong = titreLong.isEmpty() ? work.title.left(kTitreLongWidth) : titreLong;
        const QString newSousTitre =
            sousTitre.isEmpty() && !work.subtitle.isEmpty() ? work.subtitle.left(kSousTitreWidth) : sousTitre;
        // The UPDATE runs only when something differs, so reading the same return again writes
        // nothing; the report row is added either way.
        const bool changed = newTitreSacem != titreSacem || newTitreLong != titreLong || newSousTitre != sousTitre
            || stored->at(3).toString() != kReturnDepot || stored->at(4).toDateTime() != depositDate;
        if (changed)
            db_.exec(u"UPDATE OEU SET TitreSacem = ?, TitreLong = ?, SousTitre = ?, DepotSacem = ?, "
                     u"DateDepotSacem = ? WHERE Cocv = ?"_s,
                     {newTitreSacem.isEmpty() ? nullText() : QVariant(newTitreSacem),
                      newTitreLong.isEmpty() ? nullText() : QVariant(newTitreLong),
                      newSousTitre.isEmpty() ? nullText() : QVariant(newSousTitre), kReturnDepot, depositDate,
                      work.sacemCode});
        addReport(u"Oeuvre mise à jour"_s, work);
    } else {
        // The new work is queued in the unit and written with the run. Its company is a null int
        // when no waiting work matched.
        unit_->addWork({work.sacemCode, companyId ? QVariant(*companyId) : QVariant(QMetaType::fromType<int>()),
                        work.title.left(kTitreLongWidth), work.title.left(kTitreSacemWidth),
                        work.subtitle.isEmpty() ? nullText() : QVariant(work.subtitle.left(kSousTitreWidth)),
                        kReturnDepot, depositDate});
        addReport(u"Oeuvre ajoutée"_s, work);
    }
    // grouped_ spans runs, so each code is checked for the group at most once per import.
    if (grouped_.contains(work.sacemCode))
        return;
    grouped_.insert(work.sacemCode);
    if (!unit_->inGroup(work.sacemCode))
        unit_->addToGroup(work.sacemCode);
}

void Hrf2ReturnImport::writeShares(const hrf2::ReturnedWork& work)
{
    // The parties as holders of the catalogue; a holder named twice in one
    // category holds the sum of its lines.
    QList<ShareKey> order;
    QHash<ShareKey, SacemValues> returned;
    for (const hrf2::ReturnedParty& party : work.parties) {
        if (party.name.isEmpty() && party.cae.isEmpty()) {
            addReport(u"Ayant droit sans nom ni numéro CAE ignoré (ligne "_s + QString::number(party.lineNumber)
                          + u")"_s,
                      work);
            continue;
        }
        // Lines are summed per holder and category. For example, two DRM lines of 25 and 25 for
        // one holder give 50.
        const ShareKey key{holders_->keyFor(party.name, party.cae), party.category};
        auto it = returned.find(key);
        if (it == returned.end()) {
            order << key;
            it = returned.insert(key, {});
        }
        it->dep += party.dep;
        it->drm += party.drm;
        it->pho += party.pho;
    }

    // The shares as they stood before the return, to tell what it changes.
    QHash<ShareKey, SacemValues> before;
    bool resetNeeded = false;
    QVariantList orphans;
    // Each row gives id_oad at index 0, then the key, the category, and the SACEM dep, drm and pho
    // at indexes 3 to 5.
    for (const QVariantList& row : unit_->shares(work.sacemCode)) {
        const ShareKey key{row.at(1).toString(), row.at(2).toString()};
        const SacemValues values{row.at(3).toDouble(), row.at(4).toDouble(), row.at(5).toDouble()};
        bool holdsPublisherShare = false;
        for (int i = kFirstPublisherShare; i < kFirstPublisherShare + kPublisherShareCount; ++i)
            holdsPublisherShare = holdsPublisherShare || std::abs(row.at(i).toDouble()) >= kNoShare;
        const bool givenAgain = returned.contains(key);
        // A row that only held SACEM's view goes, unless the return gives it again.
        if (!holdsPublisherShare && !givenAgain) {
            orphans << row.at(0);
            continue;
        }
        // A stored holder left out of the return that still has non-zero SACEM shares calls
        // resetWork() for the whole work.
        if (!givenAgain && !isZero(values))
            resetNeeded = true;
        // Several stored rows with the same key mark the key inconsistent when their values
        // differ.
        auto it = before.find(key);
        if (it == before.end())
            before.insert(key, values);
        else if (!same(*it, values))
            it->consistent = false;
    }
    for (const QVariant& id : std::as_const(orphans))
        db_.exec(u"DELETE FROM OAd WHERE id_oad = ?"_s, {id});
    if (resetNeeded)
        sacemshares::resetWork(db_, work.sacemCode);

    for (const ShareKey& key : std::as_const(order)) {
        const SacemValues& values = returned.value(key);
        const auto previous = before.constFind(key);
        const bool unchanged = previous != before.cend() && same(*previous, values);
        // After a reset, every returned row is written again, even an unchanged one.
        if (unchanged && !resetNeeded)
            continue;
        // A row stored already is updated now; a new one is added with the run.
        const sacemshares::Share share{work.sacemCode, key.first, key.second, values.dep, values.drm, values.pho};
        // A row that already exists is written now through sacemshares::write; a new row is queued
        // in the unit.
        if (previous != before.cend())
            sacemshares::write(db_, share, u"H"_s, sacemshares::CreatorMark::NewRowsOnly);
        else
            unit_->addShare(share, u"H"_s);
        // An unchanged row written again after a reset adds no report row.
        if (previous == before.cend())
            addReport(u"L'AD n°"_s + key.first + u" a été ajouté"_s, work);
        else if (!unchanged)
            addReport(u"Les % de l'AD n°"_s + key.first + u" ont été mis à jour"_s, work);
    }
}
