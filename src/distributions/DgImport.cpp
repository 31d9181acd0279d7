#include "distributions/DgImport.h"

#include "distributions/DgUnitWrites.h"

#include "catalogue/ImportGroup.h"
#include "core/Database.h"
#include "core/DistributionNumbers.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "distributions/GeneralRightsRecord.h"
#include "distributions/ImportBatch.h"
#include "distributions/ImportLookups.h"
#include "distributions/ImportedFilms.h"
#include "distributions/NewMatchedKeys.h"
#include "distributions/StatementFile.h"
#include "distributions/StatementLineRows.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// What this run remembers of the catalogue, so that the same work is looked
// up once rather than for each record naming it.
struct DgImport::Lookups {
    importlookups::KnownWorks works;
    NewMatchedKeys matchedKeys;
};

// The summed line a record went into. Its key is the record's own; its title
// is the line's when the line was there before the record, the record's
// otherwise (kept as a reference: the record outlives the line's use).
struct DgImport::MatchedLine {
    qint64 id = 0;
    const QString& recordTitle;
    std::optional<QString> storedTitle;

    const QString& title() const { return storedTitle ? *storedTitle : recordTitle; }
};

DgImport::DgImport(Database& db, Prompter& prompter, Progress& progress)
    : db_(db), prompter_(prompter), progress_(progress)
{
}

DgImport::~DgImport() = default;

QString DgImport::defaultGroupName(const QDate& today)
{
    return importgroup::defaultName(u"ImportDg_"_s, today);
}

QString DgImport::stateText(State state)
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

DgImport::State DgImport::run(const Options& options)
{
    counters_ = {};
    groupName_.clear();
    note_.clear();
    groupId_.reset();
    noNewWorks_ = options.noNewWorks;

    const std::optional<importbatch::Preparation> preparation = importbatch::prepare(
        db_, prompter_, progress_,
        {options.filePath, options.distributionNumber, true, noNewWorks_, options.groupName,
         defaultGroupName(options.today), options.whenBusy,
         [](QByteArrayView record, int number) { return parseGeneralRightsRecord(record, number).error; }});
    if (!preparation)
        return State::NotStarted;
    number_ = preparation->distributionNumber;
    const int length = preparation->recordLength;
    groupName_ = preparation->groupName;
    groupId_ = preparation->groupId;

    Lookups lookups{importlookups::KnownWorks(db_), NewMatchedKeys(db_)};
    lookups_ = &lookups;
    std::optional<ImportedFilms> films;
    DgUnitWrites unit(db_, number_, groupId_);
    unit_ = &unit;
    const auto detach = qScopeGuard([this] {
        batch_ = nullptr;
        headings_ = nullptr;
        lookups_ = nullptr;
        films_ = nullptr;
        unit_ = nullptr;
    });
    const importbatch::StatementEnd end = importbatch::readStatement(
        db_, prompter_, progress_,
        {options.filePath, length, u"RepartDG"_s, u"scode"_s,
         importbatch::parseAhead(parseGeneralRightsRecord, number_)},
        counters_.recordsRead,
        [this, &films, &options](importbatch::ImportSession& session) {
            batch_ = &session.batch;
            headings_ = &session.headings;
            signature_ = session.signature;
            films_ = &films.emplace(db_, session.batch);
            session.batch.setBeforeCommit([this] { films_->writePending(); });
            session.batch.setGatheredWrites({[this] {
                                                 const QStringList created = unit_->write(lookups_->works);
                                                 films_->writeUnit();
                                                 keepCreatedWorks(created);
                                             },
                                             [this] {
                                                 unit_->discard();
                                                 films_->discardUnit();
                                             },
                                             importbatch::recordsPerWrite(db_, options.recordsPerWrite)});
        },
        [this](const QByteArray&, qint64 line, const importbatch::PreparedRecord* prepared) {
            importbatch::takeParsedRecord<GeneralRightsRecord>(
                *batch_, prepared, [this, line](const GeneralRightsRecord& record) { gatherRecord(record, line); },
                [this, line](const GeneralRightsRecord& record) { writeRecord(record, line); });
        });
    counters_.headingsAdded = end.headingsAdded;
    note_ = end.note;
    return end.end == importbatch::ReadEnd::Finished ? State::Finished : State::Interrupted;
}

void DgImport::writeRecord(const GeneralRightsRecord& record, qint64 lineNumber)
{
    try {
        batch_->recordWithOneMandatoryWrite([&] { importRecord(record, signature_, lineNumber); });
    } catch (const DatabaseError&) {
        // The import stops at this record, read before the rest of its unit.
        counters_.recordsRead = lineNumber;
        throw;
    }
}

// The summed line is the record's only mandatory write and comes first: every
// later part may fail alone and the record still counts.
void DgImport::importRecord(const GeneralRightsRecord& record, const QString& signature, qint64 lineNumber)
{
    const MatchedLine line = sumIntoMatched(record);
    if (!headings_->settled(record.Rubrique))
        batch_->optionalStatement([&] { headings_->ensure(record.Rubrique, record.heading.RubNom); });
    if (!noNewWorks_ && !lookups_->works.contains(record.COCV)) {
        if (batch_->optionalPart([&] { createWork(line, record); })) {
            batch_->whenKept([this, cocv = record.COCV] {
                lookups_->works.add(cocv);
                ++counters_.newWorks;
            });
        }
    }
    if (record.hasFilm())
        films_->take(record, record.COCV);
    batch_->optionalStatement([&] { insertLine(record, line, signature, lineNumber); });
}

void DgImport::keepCreatedWorks(const QStringList& created)
{
    batch_->whenKept([this, created] {
        for (const QString& cocv : created)
            lookups_->works.add(cocv);
        counters_.newWorks += created.size();
    });
}

// The same record, its writes gathered into the unit (see DgUnitWrites).
void DgImport::gatherRecord(const GeneralRightsRecord& record, qint64 lineNumber)
{
    const int line = unit_->sumIntoMatched(record, lookups_->matchedKeys);
    if (!headings_->settled(record.Rubrique))
        headings_->ensure(record.Rubrique, record.heading.RubNom);
    // Whether the catalogue holds the work is asked when the unit is written,
    // for all its works together.
    if (!noNewWorks_ && !unit_->workPending(record.COCV) && !lookups_->works.remembered(record.COCV))
        unit_->addWork(record.COCV, unit_->matchedTitle(line), record);
    if (record.hasFilm())
        films_->take(record, record.COCV);
    unit_->addLine(record, line, signature_, lineNumber);
}

DgImport::MatchedLine DgImport::sumIntoMatched(const GeneralRightsRecord& r)
{
    // The key's seven values: the insert's first values too.
    const auto appendKey = [&r](SqlValues& values) {
        values.orEmpty(r.COCV) << r.RepartOrigine;
        values.orEmpty(r.Rubrique) << r.TypeRepart;
        values.orEmpty(r.CodeAD).orEmpty(r.IndicatifOrdre).orEmpty(r.CodeFilm);
    };
    const MatchedKey matchedKey{r.COCV, r.RepartOrigine, r.Rubrique, r.TypeRepart, r.CodeAD, r.IndicatifOrdre,
                                r.CodeFilm};
    MatchedLine line{0, r.TitreOeuvre, std::nullopt};
    if (!lookups_->matchedKeys.surelyAbsent(matchedKey)) {
        // The amounts are summed by the server in the statement that finds
        // the line: read and written back in two steps, a sum made meanwhile
        // by anyone else would be lost. An amount stored as zero (below 0.01
        // either way) is replaced by the record's; any other, debit or
        // credit, is summed. A line that a damaged database holds twice is
        // summed into its first copy only.
        const int dep = r.MontantDEPDigitsAboveZero ? 1 : 0;
        const int drm = r.MontantDRMDigitsAboveZero ? 1 : 0;
        SqlValues values;
        values << dep << r.MontantDEP << r.MontantDEP << dep << r.QPDep << drm << r.MontantDRM << r.MontantDRM
               << r.QPDrm << dep << drm;
        appendKey(values);
        appendKey(values);
        const std::optional<QVariantList> summed = db_.firstRowWith(
            u"UPDATE RepartDGmatched SET "
            "MontantDEP = CASE WHEN ? = 0 THEN MontantDEP WHEN ABS(COALESCE(MontantDEP, 0)) >= 0.01 "
            "THEN MontantDEP + ? ELSE ? END, "
            "QPDep = CASE WHEN ? = 1 AND ABS(COALESCE(MontantDEP, 0)) >= 0.01 AND COALESCE(QPDep, 0) < 0.01 "
            "THEN ? ELSE QPDep END, "
            "MontantDRM = CASE WHEN ? = 0 THEN MontantDRM WHEN ABS(COALESCE(MontantDRM, 0)) >= 0.01 "
            "THEN MontantDRM + ? ELSE ? END, "
            "QPDrm = ?, "
            "Cumul = CASE WHEN (? = 1 AND ABS(COALESCE(MontantDEP, 0)) >= 0.01) "
            "OR (? = 1 AND ABS(COALESCE(MontantDRM, 0)) >= 0.01) THEN TRUE ELSE Cumul END "
            "WHERE COCV = ? AND RepartOrigine = ? AND Rubrique = ? AND TypeRepart = ? AND CodeAD = ? "
            "AND IndicatifOrdre = ? AND CodeFilm = ? AND Id = (SELECT MIN(Id) FROM RepartDGmatched WHERE COCV = ? "
            "AND RepartOrigine = ? AND Rubrique = ? AND TypeRepart = ? AND CodeAD = ? AND IndicatifOrdre = ? "
            "AND CodeFilm = ?) RETURNING Id, TitreOeuvre"_s,
            values);
        if (summed) {
            line.id = summed->at(0).toLongLong();
            line.storedTitle = summed->at(1).toString();
            return line;
        }
    }
    SqlValues values;
    appendKey(values);
    values << r.TitreOeuvre << r.TitreFilm << r.CodeCompo << r.QPDep << r.MontantDEP << r.QPDrm << r.MontantDRM
           << r.ADOrigine << r.NomAdOrigine << false;
    line.id = db_.insertReturningIdWith(
        u"INSERT INTO RepartDGmatched (COCV, RepartOrigine, Rubrique, TypeRepart, CodeAD, IndicatifOrdre, "
        "CodeFilm, TitreOeuvre, TitreFilm, CodeCompo, QPDep, MontantDEP, QPDrm, MontantDRM, ADOrigine, "
        "NomAdOrigine, Cumul) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        values, u"RepartDGmatched"_s, u"Id"_s);
    lookups_->matchedKeys.added(matchedKey);
    return line;
}

void DgImport::createWork(const MatchedLine& line, const GeneralRightsRecord& r)
{
    if (number_ >= distribution::kFirstLongRecordNumber) {
        const auto& w = r.work;
        db_.exec(u"INSERT INTO OEU (Cocv, TitreSacem, TitreLong, ISWC, repRole1, repNom1, repIpi1, repRole2, "
                 "repNom2, repIpi2, repRole3, repNom3, repIpi3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {r.COCV, line.title(), line.title(), w.ISWC, w.parties[0].role, w.parties[0].nom,
                  w.parties[0].ipi, w.parties[1].role, w.parties[1].nom, w.parties[1].ipi, w.parties[2].role,
                  w.parties[2].nom, w.parties[2].ipi});
    } else {
        db_.exec(u"INSERT INTO OEU (Cocv, TitreSacem, TitreLong) VALUES (?, ?, ?)"_s,
                 {r.COCV, line.title(), line.title()});
    }
    if (groupId_)
        db_.exec(u"INSERT INTO OeGroupes (cocv, idgr) VALUES (?, ?)"_s, {r.COCV, *groupId_});
}

void DgImport::insertLine(const GeneralRightsRecord& r, const MatchedLine& line, const QString& signature,
                          qint64 lineNumber)
{
    static const QString insert =
        statementlines::insertStatement(u"RepartDG"_s, statementlines::generalRightsColumns());
    SqlValues values;
    statementlines::appendGeneralRightsValues(values, line.id, number_, r, line.title(), signature, lineNumber);
    db_.execWith(insert, values);
}
