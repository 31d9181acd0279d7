#include "partners/ConversionFromPreviousVersion.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "distributions/ImportBatch.h"
#include "partners/ConversionWrites.h"
#include "partners/OldHolderFile.h"
#include "partners/OldRecordFile.h"
#include "partners/OldRecordRows.h"
#include "partners/OldWorkFile.h"

#include <QDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Gathered on both engines: the old records are wide (40 to 80 columns once
// converted) and the embedded engine too takes them faster in a few large
// statements than one savepoint and five statements per record.
constexpr int kRecordsPerWrite = 500;

QString pathShown(const QString& directory, const QString& fileName)
{
    return QDir::toNativeSeparators(QDir::cleanPath(directory)) + QDir::separator() + fileName;
}

} // namespace

ConversionFromPreviousVersion::ConversionFromPreviousVersion(Database& db, Progress& progress, int recordsPerWrite)
    : m_db(db)
    , m_progress(progress)
    , m_recordsPerWrite(recordsPerWrite)
{
}

ConversionFromPreviousVersion::~ConversionFromPreviousVersion() = default;

ConversionFromPreviousVersion::Outcome ConversionFromPreviousVersion::run(const QString& directory)
{
    m_outcome = {};
    m_writes = std::make_unique<ConversionWrites>(m_db, QDate::currentDate());
    try {
        importbatch::Batch batch(m_db);
        m_batch = &batch;
        batch.setGatheredWrites({[this] { m_writes->write(); }, [this] { m_writes->discard(); },
                                 m_recordsPerWrite >= 0 ? m_recordsPerWrite : kRecordsPerWrite});
        m_writes->loadStoredKeys();
        convertHolders(directory);
        if (!m_progress.cancelRequested())
            convertWorks(directory);
        batch.commit();
    } catch (const DatabaseError& e) {
        // Records fail alone; what reaches here is the connection or a commit failing.
        note(u"Conversion arrêtée : "_s + e.message()
             + u" ; les enregistrements repris depuis la dernière validation sont perdus."_s);
    }
    m_batch = nullptr;
    m_writes.reset();
    if (m_progress.cancelRequested())
        note(u"Conversion interrompue : les enregistrements déjà repris sont conservés."_s);
    const Counts& c = m_outcome.counts;
    note(u"Ayants droit repris : "_s + QString::number(c.holdersAdded) + u", non repris : "_s
         + QString::number(c.holdersLeftOut) + u"."_s);
    note(u"Oeuvres reprises : "_s + QString::number(c.worksAdded) + u", non reprises : "_s
         + QString::number(c.worksLeftOut) + u"."_s);
    note(u"Parts reprises : "_s + QString::number(c.sharesAdded) + u", non reprises : "_s
         + QString::number(c.sharesLeftOut) + u"."_s);
    note(u"Formats repris : "_s + QString::number(c.formatsAdded) + u", commercialisations reprises : "_s
         + QString::number(c.releasesAdded) + u"."_s);
    return m_outcome;
}

void ConversionFromPreviousVersion::noteTrailing(const QString& fileName, qint64 bytes)
{
    if (bytes == 1)
        note(fileName + u" : le dernier octet ne forme pas un enregistrement complet ; il est ignoré."_s);
    else if (bytes > 1)
        note(fileName + u" : les "_s + QString::number(bytes)
             + u" derniers octets ne forment pas un enregistrement complet ; ils sont ignorés."_s);
}

void ConversionFromPreviousVersion::convertHolders(const QString& directory)
{
    m_progress.setStep(u"Traitement des Ayants droit"_s);
    OldRecordFile file(OldRecordFile::locate(directory, oldholderfile::kFileName), oldholderfile::kRecordSize);
    if (!file.open()) {
        note(u"Fichier "_s + pathShown(directory, oldholderfile::kFileName) + u" ne peut être ouvert."_s);
        return;
    }
    const qint64 total = file.recordCount();
    QByteArray record;
    while (!m_progress.cancelRequested() && file.next(record)) {
        m_progress.setProgress(file.recordNumber(), total);
        m_progress.keepAlive();
        const OldHolder holder = oldholderfile::parse(record);
        if (!holder.active)
            continue;
        if (holder.codeCle.trimmed().isEmpty()) {
            leaveOut(u"Ayant droit « "_s + holder.nom + u" » (enregistrement "_s
                         + QString::number(file.recordNumber()) + u") sans code : non repris."_s,
                     m_outcome.counts.holdersLeftOut);
            continue;
        }
        m_batch->gatheredRecord([this, &holder] { gatherHolder(holder); },
                                [this, holder] { replayHolder(holder); });
    }
    noteTrailing(oldholderfile::kFileName, file.trailingBytes());
}

void ConversionFromPreviousVersion::noteWhenKept(const QString& message)
{
    m_batch->whenKept([this, message] { note(message); });
}

void ConversionFromPreviousVersion::leaveOut(const QString& message, int& count)
{
    // A record of its own all the same: its note keeps its place among those of the records around it.
    const auto gather = [this, message, &count] {
        m_batch->whenKept([this, message, &count] {
            note(message);
            ++count;
        });
    };
    m_batch->gatheredRecord(gather, [this, gather] { m_batch->record(gather); });
}

void ConversionFromPreviousVersion::gatherHolder(const OldHolder& h)
{
    if (m_writes->holderKnown(h.codeCle)) {
        noteWhenKept(u"Ayant droit "_s + h.codeCle + u" ("_s + h.nom + u") déjà présent : non repris."_s);
        m_batch->whenKept([this] { ++m_outcome.counts.holdersLeftOut; });
        return;
    }
    m_writes->addHolder(h);
    m_batch->whenKept([this] { ++m_outcome.counts.holdersAdded; });
}

void ConversionFromPreviousVersion::replayHolder(const OldHolder& h)
{
    try {
        m_batch->record([this, &h] {
            gatherHolder(h);
            m_writes->write();
        });
    } catch (const DatabaseError& e) {
        m_writes->discard();
        note(u"Ayant droit "_s + h.codeCle + u" : "_s + e.message() + u" ; non repris."_s);
        ++m_outcome.counts.holdersLeftOut;
    }
}

void ConversionFromPreviousVersion::convertWorks(const QString& directory)
{
    m_progress.setStep(u"Traitement des Oeuvres"_s);
    OldRecordFile file(OldRecordFile::locate(directory, oldworkfile::kFileName), oldworkfile::kRecordSize);
    if (!file.open()) {
        note(u"Fichier "_s + pathShown(directory, oldworkfile::kFileName) + u" ne peut être ouvert."_s);
        return;
    }
    const qint64 total = file.recordCount();
    QByteArray record;
    while (!m_progress.cancelRequested() && file.next(record)) {
        m_progress.setProgress(file.recordNumber(), total);
        m_progress.keepAlive();
        // Shared with its replay rather than copied into it, field by field, for every work.
        const auto parsed = std::make_shared<const OldWork>(oldworkfile::parse(record));
        const OldWork& work = *parsed;
        if (!work.active)
            continue;
        if (work.cocv.trimmed().isEmpty()) {
            leaveOut(u"Oeuvre « "_s + work.titre + u" » (enregistrement "_s + QString::number(file.recordNumber())
                         + u") sans code : non reprise."_s,
                     m_outcome.counts.worksLeftOut);
            continue;
        }
        m_batch->gatheredRecord([this, &work] { gatherWork(work); }, [this, parsed] { replayWork(*parsed); });
    }
    noteTrailing(oldworkfile::kFileName, file.trailingBytes());
}

void ConversionFromPreviousVersion::gatherWork(const OldWork& w)
{
    if (m_writes->workKnown(w.cocv)) {
        noteWhenKept(u"Oeuvre "_s + w.cocv + u" ("_s + w.titre + u") déjà présente : non reprise."_s);
        m_batch->whenKept([this] { ++m_outcome.counts.worksLeftOut; });
        return;
    }
    m_writes->addWork(w);
    if (w.declaredShareCount > oldworkfile::kShareSlots)
        noteWhenKept(u"Oeuvre "_s + w.cocv + u" : "_s + QString::number(w.declaredShareCount)
                     + u" parts annoncées, le fichier n'en contient que 20 ; ces 20 sont reprises."_s);
    Counts added;
    for (const OldShare& s : w.shares) {
        if (oldrecordrows::shareKeyFits(s)) {
            ++added.sharesAdded;
            continue;
        }
        noteWhenKept(u"Oeuvre "_s + w.cocv + u" : la part de l'ayant droit "_s + s.codeCle
                     + u" n'est pas reprise, son code dépasse "_s + QString::number(oldrecordrows::kShareKeyWidth)
                     + u" caractères."_s);
        ++added.sharesLeftOut;
    }
    added.formatsAdded = int(w.formats.size());
    added.releasesAdded = int(w.releases.size());
    m_batch->whenKept([this, added] {
        Counts& c = m_outcome.counts;
        ++c.worksAdded;
        c.sharesAdded += added.sharesAdded;
        c.sharesLeftOut += added.sharesLeftOut;
        c.formatsAdded += added.formatsAdded;
        c.releasesAdded += added.releasesAdded;
    });
}

void ConversionFromPreviousVersion::replayWork(const OldWork& w)
{
    try {
        m_batch->record([this, &w] {
            gatherWork(w);
            m_writes->write();
        });
    } catch (const DatabaseError& e) {
        // Nothing of the work stayed: neither its counts nor its notes on shares.
        m_writes->discard();
        note(u"Oeuvre "_s + w.cocv + u" : "_s + e.message() + u" ; non reprise."_s);
        ++m_outcome.counts.worksLeftOut;
    }
}
