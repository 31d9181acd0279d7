#include "distributions/ImportBatch.h"

#include "catalogue/ImportGroup.h"
#include "core/Database.h"
#include "core/OperationLock.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "distributions/ImportLookups.h"
#include "distributions/StatementFile.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace importbatch {

namespace {
const QString kRecordPoint = u"lirado_record"_s;
const QString kPartPoint = u"lirado_part"_s;
const QString kUnitPoint = u"lirado_unit"_s;
} // namespace

namespace {
constexpr qint64 kCommitIntervalMs = 2000;

QString unreadableFileMessage(const QFile& file)
{
    return u"Le fichier "_s + file.fileName() + u" ne peut pas être lu.\n"_s + file.errorString();
}

// An import adds lines, works and films all over the tables' indexes: with
// the embedded engine's small default cache (2 MB) it would read the same
// pages from the file again and again. The cache grows for the import and
// goes back to its size afterwards.
class ImportCache {
public:
    explicit ImportCache(Database& db) : db_(db)
    {
        if (db_.engine() != SqlEngine::Sqlite)
            return;
        // Negative: a size in kilobytes; positive: a number of pages.
        const qint64 current = db_.scalar(u"PRAGMA cache_size"_s).toLongLong();
        const qint64 currentKilobytes =
            current < 0 ? -current : current * db_.scalar(u"PRAGMA page_size"_s).toLongLong() / 1024;
        if (currentKilobytes >= kKilobytes)
            return;
        previous_ = current;
        db_.exec(u"PRAGMA cache_size = -"_s + QString::number(kKilobytes));
    }
    ~ImportCache()
    {
        if (!previous_)
            return;
        try {
            db_.exec(u"PRAGMA cache_size = "_s + QString::number(*previous_));
        } catch (const DatabaseError&) {
            // Only the speed of what follows depends on it.
        }
    }
    ImportCache(const ImportCache&) = delete;
    ImportCache& operator=(const ImportCache&) = delete;

private:
    static constexpr qint64 kKilobytes = 64 * 1024;
    Database& db_;
    std::optional<qint64> previous_;
};
} // namespace

Batch::Batch(Database& db, int size, int maximum) : db_(db), size_(size), maximum_(maximum)
{
    sinceCommit_.start();
}

Batch::~Batch() = default;

void Batch::ensureOpen()
{
    if (!transaction_)
        transaction_ = std::make_unique<Transaction>(db_);
}

namespace {
// A part failed during the first run of a record on PostgreSQL, which ran
// its parts without savepoints: the record is run again with them.
struct PartFailed {};
} // namespace

void Batch::record(const std::function<void()>& work)
{
    ensureOpen();
    db_.execRepeated(u"SAVEPOINT "_s + kRecordPoint);
    inRecord_ = true;
    partsWithoutSavepoints_ = db_.engine() == SqlEngine::Postgres;
    try {
        try {
            work();
        } catch (const PartFailed&) {
            undoRecord();
            partsWithoutSavepoints_ = false;
            work();
        }
    } catch (const DatabaseError&) {
        undoRecord();
        db_.exec(u"RELEASE SAVEPOINT "_s + kRecordPoint);
        inRecord_ = false;
        partsWithoutSavepoints_ = false;
        throw;
    }
    partsWithoutSavepoints_ = false;
    db_.execRepeated(u"RELEASE SAVEPOINT "_s + kRecordPoint);
    recordDone();
}

void Batch::undoRecord()
{
    db_.exec(u"ROLLBACK TO SAVEPOINT "_s + kRecordPoint);
    kept_.clear();
}

void Batch::recordDone()
{
    inRecord_ = false;
    for (const auto& update : kept_)
        update();
    kept_.clear();
    ++pending_;
    if (commitDue())
        commit();
}

bool Batch::commitDue() const
{
    return (pending_ >= size_ && sinceCommit_.elapsed() >= kCommitIntervalMs) || pending_ >= maximum_;
}

void Batch::gatheredRecord(const std::function<void()>& gather, std::function<void()> replay)
{
    if (!gathersUnits()) {
        replay();
        return;
    }
    ensureOpen();
    if (unit_.empty())
        db_.execRepeated(u"SAVEPOINT "_s + kUnitPoint);
    unit_.push_back(std::move(replay));
    inRecord_ = true;
    gathering_ = true;
    try {
        gather();
    } catch (const DatabaseError&) {
        inRecord_ = false;
        gathering_ = false;
        kept_.clear();
        replayUnit();
        return;
    }
    inRecord_ = false;
    gathering_ = false;
    for (auto& update : kept_)
        unitKept_.push_back(std::move(update));
    kept_.clear();
    ++pending_;
    if (unit_.size() >= size_t(gathered_.unitRecords))
        writeUnit();
    if (commitDue())
        commit();
}

void Batch::writeUnit()
{
    if (unit_.empty())
        return;
    try {
        writingUnit_ = true;
        gathered_.write();
        writingUnit_ = false;
        db_.execRepeated(u"RELEASE SAVEPOINT "_s + kUnitPoint);
    } catch (const DatabaseError&) {
        writingUnit_ = false;
        replayUnit();
        return;
    }
    unit_.clear();
    for (const auto& update : unitKept_)
        update();
    unitKept_.clear();
}

void Batch::replayUnit()
{
    db_.exec(u"ROLLBACK TO SAVEPOINT "_s + kUnitPoint);
    db_.exec(u"RELEASE SAVEPOINT "_s + kUnitPoint);
    unitKept_.clear();
    if (gathered_.discard)
        gathered_.discard();
    const std::vector<std::function<void()>> records = std::move(unit_);
    unit_.clear();
    // Counted once already: the replay counts them again.
    pending_ = std::max(0, pending_ - int(records.size()));
    // A record refused again stops the import there, as it would have alone:
    // the records after it in the unit are not written.
    for (const auto& replay : records)
        replay();
}

void Batch::recordWithOneMandatoryWrite(const std::function<void()>& work)
{
    if (db_.engine() == SqlEngine::Postgres) {
        record(work);
        return;
    }
    ensureOpen();
    inRecord_ = true;
    try {
        work();
    } catch (const DatabaseError&) {
        inRecord_ = false;
        kept_.clear();
        throw;
    }
    recordDone();
}

void Batch::whenKept(std::function<void()> update)
{
    if (writingUnit_)
        unitKept_.push_back(std::move(update));
    else if (inRecord_)
        kept_.push_back(std::move(update));
    else
        update();
}

bool Batch::optionalPart(const std::function<void()>& work)
{
    if (gathering_) {
        // A failure undoes the unit, whose records run again one by one.
        work();
        return true;
    }
    if (partsWithoutSavepoints_) {
        try {
            work();
        } catch (const DatabaseError&) {
            throw PartFailed{};
        }
        return true;
    }
    db_.execRepeated(u"SAVEPOINT "_s + kPartPoint);
    try {
        work();
    } catch (const DatabaseError&) {
        db_.exec(u"ROLLBACK TO SAVEPOINT "_s + kPartPoint);
        db_.exec(u"RELEASE SAVEPOINT "_s + kPartPoint);
        return false;
    }
    db_.execRepeated(u"RELEASE SAVEPOINT "_s + kPartPoint);
    return true;
}

bool Batch::optionalStatement(const std::function<void()>& work)
{
    // On PostgreSQL a failed statement aborts the whole transaction until it
    // is rolled back to a savepoint; SQLite undoes the statement alone.
    if (db_.engine() == SqlEngine::Postgres || gathering_)
        return optionalPart(work);
    try {
        work();
    } catch (const DatabaseError&) {
        return false;
    }
    return true;
}

void Batch::commit()
{
    pending_ = 0;
    sinceCommit_.restart();
    if (!transaction_)
        return;
    writeUnit();
    if (beforeCommit_)
        beforeCommit_();
    std::unique_ptr<Transaction> done = std::move(transaction_);
    done->commit();
}

int recordsPerWrite(const Database& db, int asked)
{
    if (asked >= 0)
        return asked;
    return db.engine() == SqlEngine::Postgres ? 500 : 0;
}

MissingHeadings::MissingHeadings(Database& db, Batch& batch, QString column)
    : db_(db), batch_(batch), column_(std::move(column))
{
}

bool MissingHeadings::ensure(const QString& code, const QString& name)
{
    // A blank code matches no heading whatever the table holds.
    if (code.isEmpty() || known_.contains(code))
        return false;
    // column_ is one of two fixed names, never a value from the file.
    const bool stored =
        db_.scalar(u"SELECT COUNT(*) FROM Rubriques WHERE "_s + column_ + u" = ?"_s, {code}).toLongLong() > 0;
    if (!stored)
        db_.exec(u"INSERT INTO Rubriques ("_s + column_ + u", nom) VALUES (?, ?)"_s,
                 {code, name.isEmpty() ? code : name});
    batch_.whenKept([this, code, added = !stored] {
        known_.insert(code);
        if (added)
            ++added_;
    });
    return !stored;
}

StatementEnd readStatement(Database& db, Prompter& prompter, Progress& progress, const StatementSource& source,
                           qint64& recordsRead, const std::function<void(ImportSession& session)>& started,
                           const ImportRecord& importRecord)
{
    QFile file(source.filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter.error(unreadableFileMessage(file));
        return {ReadEnd::Interrupted, 0, {}};
    }
    statementfile::RecordReader reader(file, source.recordLength);
    const ImportCache cache(db);
    Batch batch(db);
    MissingHeadings headings(db, batch, source.headingColumn);
    ImportSession session{batch, headings, statementfile::signatureName(source.filePath)};
    // Looked up before writing: on PostgreSQL a failed insert into a unique
    // signature would abort the whole batch, and any other error on the line
    // must not pass for a re-import.
    importlookups::StoredRecords stored(db, source.linesTable, session.signature);
    started(session);
    ReadEnd end = ReadEnd::Finished;
    {
        RecordsAhead records(reader, source.prepare);
        end = readRecords(
            prompter, progress, records, batch, recordsRead, [&](qint64 line) { return stored.contains(line); },
            importRecord);
    }
    QString note;
    if (reader.failed()) {
        // The records read before the failure stay; the rest were never seen.
        prompter.error(u"Le fichier "_s + source.filePath + u" n'a pas pu être lu jusqu'au bout.\n"_s
                       + reader.errorString());
        end = ReadEnd::Interrupted;
    } else if (end == ReadEnd::Finished && reader.truncated()) {
        note = reader.errorString() + u" Il n'a pas été importé."_s;
    }
    return {end, headings.added(), note};
}

bool checkStatementFile(Prompter& prompter, const QString& filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists()) {
        prompter.error(u"Fichier "_s + filePath + u" introuvable"_s);
        return false;
    }
    if (info.isDir()) {
        prompter.error(u"Le chemin "_s + filePath + u" est un dossier, pas un fichier de feuillet."_s);
        return false;
    }
    if (!(info.permissions() & QFileDevice::WriteOwner)) {
        prompter.error(u"Le fichier "_s + filePath + u" est en mode \"lecture seule\"."_s);
        return false;
    }
    return true;
}

std::optional<int> distributionNumber(Prompter& prompter, const QString& typed)
{
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok, 10);
    if (!ok || number < 500 || number > 700) {
        prompter.error(u"Le numéro de répartition n'est pas correct"_s);
        return std::nullopt;
    }
    return number;
}

bool confirmLineLength(Prompter& prompter, QIODevice& file, const QString& filePath, int recordLength, int number)
{
    std::optional<qint64> lineLength = statementfile::firstLineLength(file);
    if (!lineLength) {
        // Records may follow each other without line breaks; then the file
        // is one line, which must be made of whole records.
        if (file.isSequential() || file.size() % recordLength == 0)
            return true;
        lineLength = file.size();
    }
    if (*lineLength == recordLength)
        return true;
    const QString question = u"Les lignes du fichier "_s + filePath + u" ont "_s + QString::number(*lineLength)
        + u" caractères, alors que le feuillet de la répartition "_s + QString::number(number) + u" en compte "_s
        + QString::number(recordLength) + u".\r\nImporter quand même ?"_s;
    return prompter.ask(question, Choices::YesCancel, Answer::Cancel) == Answer::Yes;
}

namespace {

// What the file itself must show before anything is written: it can be read,
// it holds a record, its lines have the length of the distribution (or the
// user accepts another one), and its first record is one of the statement.
bool checkContent(Prompter& prompter, const PreparationRequest& request, int recordLength, int number)
{
    QFile file(request.filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter.error(unreadableFileMessage(file));
        return false;
    }
    QByteArray first;
    {
        statementfile::RecordReader reader(file, recordLength);
        if (!reader.next()) {
            if (reader.failed())
                prompter.error(u"Le fichier "_s + request.filePath + u" ne peut pas être lu.\n"_s
                               + reader.errorString());
            else if (reader.truncated())
                prompter.error(u"Le fichier "_s + request.filePath + u" ne contient aucun enregistrement complet.\n"_s
                               + reader.errorString());
            else
                prompter.error(u"Le fichier "_s + request.filePath + u" ne contient aucun enregistrement."_s);
            return false;
        }
        first = reader.record();
    }
    if (!file.seek(0)) {
        prompter.error(unreadableFileMessage(file));
        return false;
    }
    if (!confirmLineLength(prompter, file, request.filePath, recordLength, number))
        return false;
    if (request.recordError) {
        const QString error = request.recordError(first, number);
        if (!error.isEmpty()) {
            prompter.error(u"Le fichier "_s + request.filePath + u" n'est pas un feuillet (enregistrement n° 1).\n"_s
                           + error);
            return false;
        }
    }
    return true;
}

} // namespace

QString importLockName()
{
    return u"lirado-import"_s;
}

std::unique_ptr<OperationLock> takeImportLock(Database& db, Prompter& prompter, Progress& progress, WhenBusy whenBusy)
{
    std::unique_ptr<OperationLock> lock = OperationLock::tryTake(db, importLockName());
    if (lock)
        return lock;
    const QString holder = OperationLock::holder(db, importLockName());
    const QString busy = holder.isEmpty()
        ? u"Un import de feuillet est déjà en cours sur cette base depuis un autre poste."_s
        : u"Un import de feuillet est déjà en cours sur cette base ("_s + holder + u")."_s;
    switch (whenBusy) {
    case WhenBusy::GiveUp:
        prompter.error(busy + u"\r\nRelancez cet import quand l'autre sera terminé."_s);
        return nullptr;
    case WhenBusy::Ask:
        if (prompter.ask(busy + u"\r\nAttendre qu'il se termine pour lancer celui-ci ?"_s, Choices::YesNo,
                         Answer::Yes)
            != Answer::Yes)
            return nullptr;
        break;
    case WhenBusy::Wait:
        prompter.inform(busy + u"\r\nAttente de la fin de cet import..."_s);
        break;
    }
    // The lock is asked for again now and then; in between the window stays
    // alive and "Interrompre" gives up waiting.
    constexpr qint64 kRetryMs = 250;
    constexpr unsigned long kSliceMs = 25;
    QElapsedTimer sinceTry;
    sinceTry.start();
    for (;;) {
        progress.keepAlive();
        if (progress.cancelRequested())
            return nullptr;
        QThread::msleep(kSliceMs);
        if (sinceTry.elapsed() < kRetryMs)
            continue;
        if ((lock = OperationLock::tryTake(db, importLockName())))
            return lock;
        sinceTry.restart();
    }
}

std::optional<Preparation> prepare(Database& db, Prompter& prompter, Progress& progress,
                                   const PreparationRequest& request)
{
    if (!checkStatementFile(prompter, request.filePath))
        return std::nullopt;
    const std::optional<int> number = distributionNumber(prompter, request.typedNumber);
    if (!number)
        return std::nullopt;
    Preparation preparation;
    preparation.distributionNumber = *number;
    const auto kind = request.generalRights ? statementfile::Kind::GeneralRights : statementfile::Kind::Phono;
    preparation.recordLength = statementfile::recordLength(kind, *number);
    if (!checkContent(prompter, request, preparation.recordLength, *number))
        return std::nullopt;
    // Taken before the group and before the import reads what the tables
    // hold: what it learns of them stays true while it runs.
    preparation.lock = takeImportLock(db, prompter, progress, request.whenBusy);
    if (!preparation.lock)
        return std::nullopt;
    if (!request.noNewWorks) {
        const importgroup::Choice group = importgroup::resolve(db, prompter, request.groupName, request.defaultGroupName,
                                                               u"-"_s + QString::number(*number));
        if (!group.proceed)
            return std::nullopt;
        preparation.groupName = group.name;
        preparation.groupId = group.groupId;
    }
    return preparation;
}

ReadEnd readRecords(Prompter& prompter, Progress& progress, RecordsAhead& records, Batch& batch,
                    qint64& recordsRead, const std::function<bool(qint64 line)>& alreadyStored,
                    const ImportRecord& importRecord)
{
    bool running = true;
    bool duplicateAsked = false;
    try {
        while (running && records.next()) {
            progress.keepAlive();
            const qint64 line = records.recordNumber();
            recordsRead = line;
            if (alreadyStored(line)) {
                if (!duplicateAsked) {
                    duplicateAsked = true;
                    const Answer answer = prompter.ask(
                        u"Il semble que ce feuillet ait déjà été importé (mais peut-être avez-vous interrompu cet "
                        "import ?).\r\nSouhaitez-vous continuer ?"_s,
                        Choices::YesCancel, Answer::Cancel);
                    if (answer != Answer::Yes)
                        running = false;
                }
            } else {
                importRecord(records.record(), line, records.prepared());
            }
            progress.setProgress(recordsRead, 0);
            if (progress.cancelRequested())
                running = false;
        }
        batch.commit();
    } catch (const DatabaseError& e) {
        // The records before the failing one stay; the failing one left nothing.
        try {
            batch.commit();
        } catch (const DatabaseError&) {
        }
        prompter.error(e.message());
        return ReadEnd::Interrupted;
    } catch (const RecordRefused& refused) {
        try {
            batch.commit();
        } catch (const DatabaseError& e) {
            prompter.error(e.message());
        }
        prompter.error(u"L'enregistrement n° "_s + QString::number(recordsRead)
                       + u" n'est pas un enregistrement de feuillet : l'import s'arrête avant lui.\n"_s
                       + refused.reason);
        return ReadEnd::Interrupted;
    }
    return running ? ReadEnd::Finished : ReadEnd::Interrupted;
}

} // namespace importbatch
