/*
 * Runs a CAT1 catalogue import: run() opens the file, tells its kind from the first bytes and
 * refuses HRF2, prepares the group for new works, then readAll() takes the records through a
 * cat1::Reader into the CatalogueWrites chosen by writesFor(). All writes happen inside one
 * transaction, which readAll() commits and reopens only when the writer reports a commit is due.
 * The writer is asked that at a work record, before the work starts, so every committed batch ends
 * between two works. Counters, kind, group name and warnings stay on the object for the caller
 * once run() returns.
 */
#include "catalogue/CatalogueImport.h"

#include "catalogue/CatalogueImportRun.h"
#include "catalogue/CatalogueRecordWrites.h"
#include "catalogue/ImportGroup.h"
#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"

#include <QFile>
#include <QFileInfo>


using namespace Qt::StringLiterals;

namespace {

// The works a run gathers on a server (see CatalogueImportRun).
constexpr int kWorksPerRunOnServer = 250;

// Width of Groupes.nom: a longer name is cut the same way on every engine.
constexpr int kGroupNameWidth = 100;

} // namespace

CatalogueImport::CatalogueImport(Database& db, Prompter& prompter, Progress& progress)
    : db_(db), prompter_(prompter), progress_(progress)
{
}

QString CatalogueImport::defaultGroupName(const QDate& today)
{
    return importgroup::defaultName(u"ImportCatSacem_"_s, today);
}

QString CatalogueImport::stateText(State state)
{
    switch (state) {
    case State::Finished:
        return u"Import terminé"_s;
    case State::Interrupted:
    case State::Failed:
        return u"Import interrompu"_s;
    // NotStarted leaves the switch and gets the empty string below.
    case State::NotStarted:
        break;
    }
    return {};
}

bool CatalogueImport::prepareGroup(const Options& options)
{
    // Only new works go into a group, so with no name or no work creation there is nothing to
    // resolve and the import goes on with no group.
    if (options.groupName.isEmpty() || options.noNewWorks)
        return true;
    const QString defaultName = defaultGroupName(options.today);
    const QString name = options.groupName.left(kGroupNameWidth);
    // The suffix gets what the name leaves of the column width, so the two together hold at most
    // kGroupNameWidth characters: a 90-character name leaves 10 characters of the file's name.
    const QString suffix = QFileInfo(options.filePath).fileName().left(kGroupNameWidth - name.size());
    const importgroup::Choice choice = importgroup::resolve(db_, prompter_, name, defaultName, suffix);
    // The user declined: run() returns NotStarted before any transaction is opened.
    if (!choice.proceed)
        return false;
    groupName_ = choice.name;
    groupId_ = choice.groupId;
    return true;
}

CatalogueImport::State CatalogueImport::run(const Options& options)
{
    QFile file(options.filePath);
    // The isFile() check turns away a directory or a missing path with the same message as a file
    // that cannot be opened.
    if (!QFileInfo(options.filePath).isFile() || !file.open(QIODevice::ReadOnly)) {
        prompter_.error(u"Fichier "_s + options.filePath + u" introuvable"_s);
        return State::NotStarted;
    }
    // peek() does not consume the bytes, so the Reader built below still starts at the file's
    // first byte.
    kind_ = cat1::detectKind(file.peek(cat1::kSniffLength));
    if (*kind_ == cat1::Kind::Hrf2) {
        prompter_.error(u"Le fichier "_s + options.filePath
                        + u" est au format HRF2 : importez-le avec la commande « Importer un catalogue SACEM au "
                          u"format HRF2 »."_s);
        return State::NotStarted;
    }
    // Stored before prepareGroup() and readAll() because writesFor() builds the writer's settings
    // from these fields.
    companyId_ = options.companyId;
    noNewWorks_ = options.noNewWorks;
    // prepareGroup() may query the database; an error there ends the run as NotStarted, with
    // nothing begun.
    try {
        if (!prepareGroup(options))
            return State::NotStarted;
    } catch (const DatabaseError& e) {
        prompter_.error(e.message());
        return State::NotStarted;
    }
    cat1::Reader reader(file, *kind_);
    const State state = readAll(reader, options.filePath, options.worksPerRun);
    // Warnings are noted whatever the state, so an interrupted or failed read still reports an
    // empty line or a partial block met so far.
    noteReaderWarnings(reader);
    return state;
}

std::unique_ptr<CatalogueWrites> CatalogueImport::writesFor(int worksPerRun)
{
    const CatalogueWrites::Settings settings{companyId_, groupId_, noNewWorks_};
    // On a server every statement is a round trip: works go by runs there.
    if (worksPerRun < 0)
        worksPerRun = db_.engine() == SqlEngine::Postgres ? kWorksPerRunOnServer : 0;
    // 0 writes each record as it comes; a positive count, such as 250 on a server, gathers that
    // many works per run.
    if (worksPerRun == 0)
        return std::make_unique<CatalogueRecordWrites>(db_, settings);
    return std::make_unique<CatalogueImportRun>(db_, settings, worksPerRun);
}

CatalogueImport::State CatalogueImport::readAll(cat1::Reader& reader, const QString& filePath, int worksPerRun)
{
    State state = State::Finished;
    bool inWork = false;
    try {
        // The writer is made after the transaction opens, so its first statements already fall
        // inside it.
        db_.begin();
        const std::unique_ptr<CatalogueWrites> writes = writesFor(worksPerRun);
        while (reader.next()) {
            const QByteArray& record = reader.record();
            const cat1::RecordType type = cat1::recordType(record);
            // An interruption takes effect between two works only.
            if (type != cat1::RecordType::Share && progress_.cancelRequested()) {
                state = State::Interrupted;
                break;
            }
            // Counted after the cancel check: the record at which an interruption stops is neither
            // counted nor written.
            ++counters_.recordsRead;
            switch (type) {
            case cat1::RecordType::Header:
                progress_.setStep(u"En-tête de bande"_s);
                break;
            case cat1::RecordType::Trailer:
                progress_.setStep(u"Fin de bande"_s);
                break;
            case cat1::RecordType::Work: {
                const cat1::WorkRecord work = cat1::readWork(record);
                // Asked before startWork(): finish() writes what the writer holds, the commit
                // closes the batch on the previous work, and the new work opens the next
                // transaction.
                if (writes->commitDue(work)) {
                    writes->finish();
                    db_.commit();
                    db_.begin();
                }
                writes->startWork(work);
                inWork = true;
                break;
            }
            case cat1::RecordType::Share:
                // A share before any work cannot be placed.
                if (inWork)
                    writes->addShare(cat1::readShare(record));
                else
                    ++counters_.skipped;
                break;
            case cat1::RecordType::Other:
                ++counters_.skipped;
                break;
            }
            // The total number of records is not known while streaming, so 0 is passed as the
            // maximum.
            progress_.setProgress(counters_.recordsRead, 0);
            progress_.keepAlive();
        }
        if (reader.failed())
            throw DatabaseError(u"Lecture du fichier "_s + filePath + u" impossible."_s, QString());
        // An interruption also reaches here through the break: the works read before it are
        // finished and committed, so Interrupted keeps them.
        writes->finish();
        db_.commit();
        const CatalogueWrites::Counts& written = writes->counts();
        counters_.holders = written.holders;
        counters_.works = written.works;
        counters_.links = written.links;
        // The writer's skips add to those counted here for misplaced shares and unknown records.
        counters_.skipped += written.skipped;
    } catch (const DatabaseError& e) {
        // The open batch holds whole works only: undoing it leaves no work
        // with its shares put to 0 and not written again.
        db_.rollback();
        prompter_.error(e.message());
        return State::Failed;
    }
    return state;
}

void CatalogueImport::noteReaderWarnings(const cat1::Reader& reader)
{
    // An empty line with nothing non-blank after it gives no warning.
    if (reader.stoppedAtEmptyLine() && reader.linesAfterEmptyLine() > 0)
        warnings_ << u"Une ligne vide a arrêté la lecture du fichier : les "_s
                + QString::number(reader.linesAfterEmptyLine()) + u" ligne(s) suivante(s) n'ont pas été importées."_s;
    if (reader.partialBlockLength() > 0)
        warnings_ << u"Le dernier enregistrement du fichier est incomplet ("_s
                + QString::number(reader.partialBlockLength()) + u" caractères sur 120) : il n'a pas été importé."_s;
    for (const QString& warning : warnings_)
        prompter_.warn(warning);
}
