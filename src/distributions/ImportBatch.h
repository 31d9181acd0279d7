#pragma once

#include <QDate>
#include <QElapsedTimer>
#include <QByteArrayView>
#include <QSet>
#include <QString>

#include "distributions/RecordsAhead.h"
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Database;
class OperationLock;
class QIODevice;
class Progress;
class Prompter;
class Transaction;

// What the statement imports share: batched commits, the headings that the
// statements cannot match, and the group that collects the works created.
namespace importbatch {

// Commits pending records now and then, and at once when the import stops:
// once at least `size` records wait and two seconds have passed since the
// last commit, or when `maximum` records wait. Each commit writes every page
// the batch changed; spacing them bounds what a crash can lose to a few
// seconds of work, which the next run imports again.
//
// A record is either wholly written or not at all, while the records before
// it stay; a part of a record that may fail alone (a work, a film, a link)
// is undone alone. On PostgreSQL, where a failed statement stops the whole
// transaction, this takes savepoints, each a round trip to the server: a
// record first runs with its own savepoint only, and only when one of its
// parts fails is it undone and run again with a savepoint for each part.
class Batch {
public:
    explicit Batch(Database& db, int size = 500, int maximum = 100000);
    ~Batch(); // rolls back what was not committed
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Runs one record. A DatabaseError thrown by `work` undoes that record
    // only and is rethrown. `work` may run twice (see above): what it
    // remembers beyond the tables goes through whenKept().
    void record(const std::function<void()>& work);
    // The same for a record whose only write that may fail it is its first
    // statement, every later part going through optionalPart() or
    // optionalStatement(): where a failed statement undoes itself alone
    // (SQLite) such a record needs no savepoint of its own.
    void recordWithOneMandatoryWrite(const std::function<void()>& work);
    // Runs a part of a record that may fail on its own (a work, a film, a
    // link): on a DatabaseError that part is undone, the record goes on, and
    // false is returned.
    bool optionalPart(const std::function<void()>& work);
    // The same for a part made of one statement, which needs no savepoint
    // where a failed statement leaves the transaction usable (SQLite).
    bool optionalStatement(const std::function<void()>& work);
    // Runs `update` once the record running now is kept (once its unit is
    // written, for a gathered record or the writing of a unit), at once
    // otherwise: what an import remembers of the tables (a work created, a
    // link made) must not outlive a record that was undone.
    void whenKept(std::function<void()> update);
    // Commits what is pending (the gathered writes first).
    void commit();

    // Gathered writes. Records go in units of `unitRecords`: the import
    // gathers the rows of a unit's records in memory (gather) and writes
    // them together (write), a few statements for the whole unit. When the
    // unit fails to be written, or a record fails while it is gathered, the
    // unit is undone, forgotten (discard), and its records are run again one
    // by one (each one's replay, which runs it through record() or
    // recordWithOneMandatoryWrite()), so that exactly the failing record is
    // refused as it would have been alone. A unit is written before every
    // commit; unitRecords 0 leaves every record to replay, run at once.
    struct GatheredWrites {
        std::function<void()> write;
        std::function<void()> discard;
        int unitRecords = 500;
    };
    void setGatheredWrites(GatheredWrites writes) { gathered_ = std::move(writes); }
    // Runs one record through the unit (see above). Inside gather, parts
    // (optionalPart, optionalStatement) run as they are and whenKept() waits
    // until the unit is written.
    void gatheredRecord(const std::function<void()>& gather, std::function<void()> replay);
    // Whether records go through units at all (gatheredRecord() runs each
    // replay at once otherwise).
    bool gathersUnits() const { return gathered_.unitRecords > 0 && gathered_.write; }
    // Writes the unit gathered so far.
    void writeUnit();
    // True while gather runs.
    bool gathering() const { return gathering_; }
    // Work to run inside the transaction just before each commit: writes that
    // an import gathers over a batch and makes once (the last details of a
    // film...). It must not throw.
    void setBeforeCommit(std::function<void()> work) { beforeCommit_ = std::move(work); }

private:
    void ensureOpen();
    void recordDone();
    void undoRecord();
    void replayUnit();
    bool commitDue() const;

    Database& db_;
    std::function<void()> beforeCommit_;
    int size_;
    int maximum_;
    int pending_ = 0;
    QElapsedTimer sinceCommit_;
    std::unique_ptr<Transaction> transaction_;
    bool inRecord_ = false;
    bool partsWithoutSavepoints_ = false; // the first run of a record on PostgreSQL
    std::vector<std::function<void()>> kept_;
    GatheredWrites gathered_{{}, {}, 0};
    bool gathering_ = false;
    bool writingUnit_ = false;
    std::vector<std::function<void()>> unit_;     // the replays of the unit's records
    std::vector<std::function<void()>> unitKept_; // what waits for the unit to be written
};

// The records of a unit of gathered writes: `asked` when it is 0 or more;
// otherwise 500 on a server, where every statement is a round trip, and 0 on
// the embedded engine, whose prepared statements run in the program itself
// and make a record written at once cheaper than one gathered and copied.
int recordsPerWrite(const Database& db, int asked);

// A distribution line whose heading code has no row in Rubriques drops out of
// every statement: such codes are added while importing, once each.
class MissingHeadings {
public:
    // column: "scode" (general rights) or "smallscode" (phono). The codes
    // are remembered once the records that added them are kept.
    MissingHeadings(Database& db, Batch& batch, QString column);

    // Adds the code with the given name (the code itself when the name is
    // empty) unless Rubriques already knows it. True when added.
    bool ensure(const QString& code, const QString& name);
    // True when ensure() has nothing left to do for this code.
    bool settled(const QString& code) const { return code.isEmpty() || known_.contains(code); }
    int added() const { return added_; }

private:
    Database& db_;
    Batch& batch_;
    QString column_;
    QSet<QString> known_;
    int added_ = 0;
};

// What an import does when another workstation is importing into the same
// database: the window asks, the batch program waits or gives up as told.
enum class WhenBusy { Ask, Wait, GiveUp };

// What an import settles before its first record: the checks of the file and
// of the distribution number, the question about the line length, the lock
// that keeps every other import of the database waiting while this one runs,
// and the group of the new works (none when no work is to be created).
struct Preparation {
    int distributionNumber = 0;
    int recordLength = 0;
    QString groupName;
    std::optional<int> groupId;
    std::shared_ptr<OperationLock> lock; // held until the last copy of the preparation goes
};
struct PreparationRequest {
    QString filePath;
    QString typedNumber;
    bool generalRights = true; // false: a phono statement
    bool noNewWorks = false;
    QString groupName;
    QString defaultGroupName;
    WhenBusy whenBusy = WhenBusy::Ask;
    // Why a record cannot be read as one of this statement's (its parser's
    // error); empty when it can. The first record of the file is checked
    // before anything is written.
    std::function<QString(QByteArrayView record, int distributionNumber)> recordError;
};
// None when a check failed or the user declined or gave up waiting (the
// message was shown). progress is kept alive while the import waits for
// another one to end, and its interruption gives up waiting.
std::optional<Preparation> prepare(Database& db, Prompter& prompter, Progress& progress,
                                   const PreparationRequest& request);

// The name of the lock of statement imports (OperationLock).
QString importLockName();
// Takes the lock of statement imports, waiting for the import that holds it
// as whenBusy says; none when the user gave up (the message was shown).
std::unique_ptr<OperationLock> takeImportLock(Database& db, Prompter& prompter, Progress& progress,
                                              WhenBusy whenBusy);

// Thrown by an import for a record that is not one of its statement: the
// import stops before it, keeping the records before it, and shows why.
struct RecordRefused {
    QString reason;
};

// Reads every record of a statement: a record already stored (by its
// signature) is skipped, asking once whether to go on; every other one is
// handed to importRecord, with what the reading thread prepared of it, and
// importRecord stores it through the batch. Stops on the
// user's "Interrompre" (progress), on a database error and on a refused
// record (RecordRefused), which are shown; what was done stays committed.
// recordsRead follows the reader.
enum class ReadEnd { Finished, Interrupted };
using ImportRecord = std::function<void(const QByteArray& record, qint64 line, const PreparedRecord* prepared)>;
ReadEnd readRecords(Prompter& prompter, Progress& progress, RecordsAhead& records, Batch& batch,
                    qint64& recordsRead, const std::function<bool(qint64 line)>& alreadyStored,
                    const ImportRecord& importRecord);

// Runs one record that parseAhead read: refuses it when it could not be read,
// writes it at once (write) when the batch gathers no units, and otherwise
// gathers it (gather), keeping a copy for its replay.
template <class Record, class Gather, class Write>
void takeParsedRecord(Batch& batch, const PreparedRecord* prepared, Gather gather, Write write)
{
    const auto& parsed = static_cast<const ParsedAhead<Record>&>(*prepared).parsed;
    if (!parsed.ok())
        throw RecordRefused{parsed.error};
    if (!batch.gathersUnits()) {
        write(*parsed.record);
        return;
    }
    batch.gatheredRecord([&] { gather(*parsed.record); }, [write, kept = *parsed.record] { write(kept); });
}

// What a statement import is given while it reads its file: the batch its
// records go through, the headings it completes, and the file's signature name.
struct ImportSession {
    Batch& batch;
    MissingHeadings& headings;
    QString signature;
};
struct StatementSource {
    QString filePath;
    int recordLength = 0;
    QString linesTable;    // "RepartDG" or "RepartPhono", where stored records are found
    QString headingColumn; // "scode" or "smallscode"
    // What is made of each record on the reading thread, ahead of its import
    // (its fields, parsed); none: nothing.
    PrepareRecord prepare;
};
struct StatementEnd {
    ReadEnd end = ReadEnd::Finished;
    int headingsAdded = 0;
    // A French sentence about what the file held beyond its last record (a
    // truncated record, left out); empty when it ended cleanly.
    QString note;
};
// Reads a prepared statement file: `started` receives the session before the
// first record, `importRecord` each record not stored yet (see readRecords).
// A file that cannot be opened, or fails while it is read, ends the import
// as interrupted, with its message.
StatementEnd readStatement(Database& db, Prompter& prompter, Progress& progress, const StatementSource& source,
                           qint64& recordsRead, const std::function<void(ImportSession& session)>& started,
                           const ImportRecord& importRecord);

// Refuses a statement file that is missing, a folder or read-only, with its
// message.
bool checkStatementFile(Prompter& prompter, const QString& filePath);
// The distribution number typed by the user, when it is one a statement can
// carry (500 to 700); otherwise the message is shown and there is none.
std::optional<int> distributionNumber(Prompter& prompter, const QString& typed);
// Asks before reading a file whose lines plainly have another length than
// the distribution implies (or, without line breaks, whose size is not a
// whole number of records): read at the wrong length, every field of every
// record would be garbage.
bool confirmLineLength(Prompter& prompter, QIODevice& file, const QString& filePath, int recordLength,
                       int number);

} // namespace importbatch
