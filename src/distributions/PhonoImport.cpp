/*
 * Imports a phono distribution statement: importbatch::prepare checks the file and settles its
 * number and group, then readStatement hands each parsed record to gatherRecord or writeRecord.
 * Each record stores its RepartPhono line and, where they are not known yet, its heading, work,
 * disc and disc–work link. Gathered records collect their writes in a PhonoUnitWrites unit that is
 * written or discarded as a whole. Single records write the line as the one mandatory step and the
 * rest as optional ones. The run's memory of works, discs and links changes only through whenKept,
 * so it holds only writes whose batch was kept.
 */
#include "distributions/PhonoImport.h"

#include "distributions/PhonoUnitWrites.h"

#include "catalogue/ImportGroup.h"
#include "core/Database.h"
#include "core/DistributionNumbers.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "distributions/ImportBatch.h"
#include "distributions/ImportLookups.h"
#include "distributions/PhonoRecord.h"
#include "distributions/StatementFile.h"
#include "distributions/StatementLineRows.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

using statementlines::keyText;

// Every short record of a disc compares equal to these empty details, so the disc memory skips
// their refresh after the first one.
const DiscDetails kNoDetails;

// A disc as the statement names it, and the link of a work to it.
struct DiscReference {
    QString prefix;
    QString suffix;
    // Equality and qHash let references and links serve as keys of the run's memories.
    bool operator==(const DiscReference&) const = default;
};
size_t qHash(const DiscReference& r, size_t seed = 0)
{
    return qHashMulti(seed, r.prefix, r.suffix);
}
struct DiscLink {
    DiscReference disc;
    QString cocv;
    bool operator==(const DiscLink&) const = default;
};
size_t qHash(const DiscLink& l, size_t seed = 0)
{
    return qHashMulti(seed, l.disc, l.cocv);
}

} // namespace

// What this run remembers of the catalogue, so that the same work, disc and
// link are looked up once rather than for each record naming them.
struct PhonoImport::Lookups {
    importlookups::KnownWorks works;
    // Both memories use their default capacity and start afresh once it is reached.
    importlookups::LastValues<DiscDetails, DiscReference> discs{}; // details last written
    importlookups::SeenKeys<DiscLink> discLinks{};                // in DOEU
};

PhonoImport::PhonoImport(Database& db, Prompter& prompter, Progress& progress)
    : db_(db), prompter_(prompter), progress_(progress)
{
}

PhonoImport::~PhonoImport() = default;

QString PhonoImport::defaultGroupName(const QDate& today)
{
    return importgroup::defaultName(u"ImportPhono_"_s, today);
}

QString PhonoImport::stateText(State state)
{
    switch (state) {
    case State::Finished:
        return u"Import terminé"_s;
    case State::Interrupted:
        return u"Import interrompu"_s;
    case State::NotStarted:
        break;
    }
    return {};
}

// Records of distributions from kFirstLongRecordNumber on carry work and disc details; shorter
// ones carry only the references.
bool PhonoImport::longRecords() const { return number_ >= distribution::kFirstLongRecordNumber; }

PhonoImport::State PhonoImport::run(const Options& options)
{
    // All state of a previous run is reset, so one PhonoImport can be run again.
    counters_ = {};
    groupName_.clear();
    note_.clear();
    groupId_.reset();
    noNewWorks_ = options.noNewWorks;

    const std::optional<importbatch::Preparation> preparation = importbatch::prepare(
        db_, prompter_, progress_,
        {options.filePath, options.distributionNumber, false, noNewWorks_, options.groupName,
         defaultGroupName(options.today), options.whenBusy,
         [](QByteArrayView record, int number) { return parsePhonoRecord(record, number).error; }});
    // Without a preparation nothing is read.
    if (!preparation)
        return State::NotStarted;
    number_ = preparation->distributionNumber;
    const int length = preparation->recordLength;
    groupName_ = preparation->groupName;
    groupId_ = preparation->groupId;

    // The memory and the unit live only for this call; the guard clears every pointer to them on
    // each way out, exceptions included.
    Lookups lookups{importlookups::KnownWorks(db_)};
    lookups_ = &lookups;
    PhonoUnitWrites unit(db_, number_, groupId_);
    unit_ = &unit;
    const auto detach = qScopeGuard([this] {
        batch_ = nullptr;
        headings_ = nullptr;
        lookups_ = nullptr;
        unit_ = nullptr;
    });
    const importbatch::StatementEnd end = importbatch::readStatement(
        db_, prompter_, progress_,
        {options.filePath, length, u"RepartPhono"_s, u"smallscode"_s,
         importbatch::parseAhead(parsePhonoRecord, number_)},
        counters_.recordsRead,
        [this, &options](importbatch::ImportSession& session) {
            batch_ = &session.batch;
            headings_ = &session.headings;
            signature_ = session.signature;
            // Writing a unit creates its missing works in one go. They are added to the memory and
            // counted only once the batch is kept, so a rolled-back batch leaves neither.
            session.batch.setGatheredWrites({[this] {
                                                 const QStringList created = unit_->write(lookups_->works);
                                                 batch_->whenKept([this, created] {
                                                     for (const QString& cocv : created)
                                                         lookups_->works.add(cocv);
                                                     counters_.newWorks += created.size();
                                                 });
                                             },
                                             [this] { unit_->discard(); }, importbatch::recordsPerWrite(db_, options.recordsPerWrite)});
        },
        [this](const QByteArray&, qint64 line, const importbatch::PreparedRecord* prepared) {
            importbatch::takeParsedRecord<PhonoRecord>(
                *batch_, prepared, [this, line](const PhonoRecord& record) { gatherRecord(record, line); },
                [this, line](const PhonoRecord& record) { writeRecord(record, line); });
        });
    counters_.headingsAdded = end.headingsAdded;
    note_ = end.note;
    // Any end other than Finished counts as Interrupted.
    return end.end == importbatch::ReadEnd::Finished ? State::Finished : State::Interrupted;
}

void PhonoImport::writeRecord(const PhonoRecord& record, qint64 lineNumber)
{
    try {
        batch_->recordWithOneMandatoryWrite([&] { importRecord(record, signature_, lineNumber); });
    } catch (const DatabaseError&) {
        // The import stops at this record, read before the rest of its unit.
        counters_.recordsRead = lineNumber;
        throw;
    }
}

// The distribution line is the record's only mandatory write and comes first:
// every later part may fail alone and the record still counts.
void PhonoImport::importRecord(const PhonoRecord& record, const QString& signature, qint64 lineNumber)
{
    insertLine(record, signature, lineNumber);
    // A heading is ensured only until it is settled; a failed attempt does not stop the record.
    if (!headings_->settled(record.Rubrique))
        batch_->optionalStatement([&] { headings_->ensure(record.Rubrique, record.heading.RubNom); });
    const QString cocv = keyText(record.Cocv);
    // With noNewWorks no work is created. Otherwise contains() asks the catalogue only for works
    // the memory does not hold.
    if (!noNewWorks_ && !lookups_->works.contains(cocv)) {
        // The work's insert and its group link succeed or fail together as one part.
        if (batch_->optionalPart([&] { createWork(record); })) {
            batch_->whenKept([this, cocv] {
                lookups_->works.add(cocv);
                ++counters_.newWorks;
            });
        }
    }
    const DiscReference reference{record.RefPrefixe, record.RefSuffixe};
    // A short record holds no disc details: only whether the disc exists matters.
    const DiscDetails& details = longRecords() ? record.disc : kNoDetails;
    // A disc named by many records with the same details is refreshed once; a change in its
    // details refreshes it again.
    if (!lookups_->discs.holds(reference, details)) {
        if (batch_->optionalStatement([&] { refreshDisc(record); }))
            batch_->whenKept([this, reference, details] { lookups_->discs.set(reference, details); });
    }
    const DiscLink link{reference, cocv};
    // Each work–disc link is looked for in DOEU at most once per run after it is made or found.
    if (!lookups_->discLinks.contains(link)) {
        if (batch_->optionalStatement([&] { linkWorkToDisc(record); }))
            batch_->whenKept([this, link] { lookups_->discLinks.insert(link); });
    }
}

// The same record, its writes gathered into the unit (see PhonoUnitWrites).
void PhonoImport::gatherRecord(const PhonoRecord& record, qint64 lineNumber)
{
    unit_->addLine(record, signature_, lineNumber);
    if (!headings_->settled(record.Rubrique))
        headings_->ensure(record.Rubrique, record.heading.RubNom);
    const QString cocv = keyText(record.Cocv);
    // Whether the catalogue holds the work is asked when the unit is written,
    // for all its works together.
    if (!noNewWorks_ && !unit_->workPending(cocv) && !lookups_->works.remembered(cocv))
        unit_->addWork(cocv, record);
    const DiscReference reference{record.RefPrefixe, record.RefSuffixe};
    const DiscDetails& details = longRecords() ? record.disc : kNoDetails;
    // A disc the unit writes already takes every later record: the memory of
    // the run tells only what was written before the unit.
    if (unit_->discPending(record.RefPrefixe, record.RefSuffixe) || !lookups_->discs.holds(reference, details)) {
        unit_->refreshDisc(record);
        // The disc is remembered only once the batch holding the unit is kept.
        batch_->whenKept([this, reference, details] { lookups_->discs.set(reference, details); });
    }
    const DiscLink link{reference, cocv};
    if (!lookups_->discLinks.contains(link)) {
        unit_->linkWorkToDisc(record);
        batch_->whenKept([this, link] { lookups_->discLinks.insert(link); });
    }
}

void PhonoImport::insertLine(const PhonoRecord& r, const QString& signature, qint64 lineNumber)
{
    // The statement text is built once, on the first call, and reused for every line.
    static const QString insert = statementlines::insertStatement(u"RepartPhono"_s, statementlines::phonoColumns());
    SqlValues values;
    statementlines::appendPhonoValues(values, number_, r, signature, lineNumber);
    db_.execWith(insert, values);
}

void PhonoImport::createWork(const PhonoRecord& r)
{
    const QVariant cocv = keyText(r.Cocv);
    if (longRecords()) {
        const auto& w = r.work;
        db_.exec(u"INSERT INTO OEU (Cocv, TitreSacem, TitreLong, Genre, ISWC, repRole1, repNom1, repIpi1, repRole2, "
                 "repNom2, repIpi2, repRole3, repNom3, repIpi3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {cocv, r.TitreOeuvre, r.TitreOeuvre, r.Genre, w.ISWC, w.parties[0].role, w.parties[0].nom,
                  w.parties[0].ipi, w.parties[1].role, w.parties[1].nom, w.parties[1].ipi, w.parties[2].role,
                  w.parties[2].nom, w.parties[2].ipi});
    } else {
        db_.exec(u"INSERT INTO OEU (Cocv, TitreSacem, TitreLong, Genre) VALUES (?, ?, ?, ?)"_s,
                 {cocv, r.TitreOeuvre, r.TitreOeuvre, r.Genre});
    }
    // A created work joins the import group when there is one.
    if (groupId_)
        db_.exec(u"INSERT INTO OeGroupes (cocv, idgr) VALUES (?, ?)"_s, {cocv, *groupId_});
}

// A disc entered by hand or by an earlier statement keeps its ISRC and title;
// the society's code, EAN, producer and label follow the latest statement.
void PhonoImport::refreshDisc(const PhonoRecord& r)
{
    const QVariantList reference{keyText(r.RefPrefixe), keyText(r.RefSuffixe)};
    // Of several discs with the same reference, the one with the lowest id is the one kept up to
    // date.
    const QVariant id =
        db_.scalar(u"SELECT MIN(id_disque) FROM Disques WHERE RefPrefixe = ? AND RefSuffixe = ?"_s, reference);
    // No row, or a NULL MIN, means the disc is new and is added with whatever details the record
    // has.
    if (!id.isValid() || id.isNull()) {
        if (longRecords()) {
            const DiscDetails& d = r.disc;
            db_.exec(u"INSERT INTO Disques (RefPrefixe, RefSuffixe, isrc, CodeDisqueSacem, EAN, NomProd, Marque, "
                     "Nom) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     reference + QVariantList{d.isrc, d.CodeDisqueSacem, d.EAN, d.NomProd, d.Marque, d.Nom});
        } else {
            db_.exec(u"INSERT INTO Disques (RefPrefixe, RefSuffixe) VALUES (?, ?)"_s, reference);
        }
        return;
    }
    if (!longRecords())
        return; // a short record holds no disc details
    const DiscDetails& d = r.disc;
    // An empty isrc or Nom takes the record's value; a non-empty one stays, while the other four
    // columns are always overwritten.
    db_.exec(u"UPDATE Disques SET isrc = COALESCE(NULLIF(isrc, ''), ?), CodeDisqueSacem = ?, EAN = ?, NomProd = ?, "
             "Marque = ?, Nom = COALESCE(NULLIF(Nom, ''), ?) WHERE id_disque = ?"_s,
             {d.isrc, d.CodeDisqueSacem, d.EAN, d.NomProd, d.Marque, d.Nom, id});
}

void PhonoImport::linkWorkToDisc(const PhonoRecord& r)
{
    const QVariantList key{keyText(r.RefPrefixe), keyText(r.RefSuffixe), keyText(r.Cocv)};
    // A link already in DOEU, from an earlier run or entered by hand, is left as it is, its
    // NbOccurences untouched.
    if (db_.firstRow(u"SELECT 1 FROM DOEU WHERE RefPrefixe = ? AND RefSuffixe = ? AND Cocv = ?"_s, key))
        return;
    // A new link starts with one occurrence.
    db_.exec(u"INSERT INTO DOEU (RefPrefixe, RefSuffixe, Cocv, NbOccurences) VALUES (?, ?, ?, ?)"_s,
             key + QVariantList{1});
}
