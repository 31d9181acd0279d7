/*
 * Writes one company's waiting works to an HRF2 declaration file and marks each work it sends with
 * a new export number. run resets the state, makes the refusing checks, refreshes the contract
 * flag, lists the waiting works and confirms the sender, then hands over to write. write builds
 * each work's declaration, skips works that cannot be written, and adds check-report rows for
 * skipped works and for works sent with invalid totals. The file is committed before the database
 * transaction. finalMessage and the report read the number, count and rows left by the last run.
 */
#include "sacem/Hrf2Export.h"

#include "core/Database.h"
#include "core/FrenchFormat.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "sacem/Hrf2ContractFlag.h"
#include "sacem/Hrf2References.h"
#include "sacem/Hrf2WaitingWorks.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

hrf2::CheckRow reportRow(const hrf2::WaitingWork& work, const hrf2::ShareTotals& totals, const QString& reason)
{
    // The values follow CheckRow's field order: mechanical collected comes before performance
    // collected, then performance owned and mechanical owned.
    return {work.id, work.titre, work.cotage, work.codecontrat, reason, totals.mechanicalCollected(),
            totals.performanceCollected(), totals.performanceOwned(), totals.mechanicalOwned()};
}

// The work as the file carries it; nothing when one of its shares lost its
// external holder (the declaration would be missing a party).
std::optional<hrf2::Work> declaredWork(const hrf2::WaitingWork& stored, const QList<hrf2::WaitingShare>& shares,
                                       const hrf2::References& references)
{
    hrf2::Work work;
    work.id = stored.id;
    work.sacemCode = stored.codesacem;
    work.nationality = references.nationality(stored.nationalite);
    work.title = stored.titre;
    work.subtitle = stored.soustitre;
    for (const hrf2::WaitingShare& s : shares) {
        // One share without a holder drops the whole work. The caller then reports it as "Ayant
        // droit introuvable" instead of writing a declaration with a party missing.
        if (!s.holderId)
            return std::nullopt;
        hrf2::Party party;
        party.category = s.categorie;
        party.name = s.nom;
        party.cae = s.codecae;
        party.performanceOwned = s.pOwn;
        party.performanceCollected = s.pColl;
        party.mechanicalOwned = s.mOwn;
        party.mechanicalCollected = s.mColl;
        party.lettering = s.lettrage;
        party.control = s.control;
        // The agreement is looked up from the share's holder id in References, not taken from the
        // share row.
        party.agreement = references.agreementOf(*s.holderId);
        work.parties.append(std::move(party));
    }
    return work;
}

} // namespace

QString Hrf2Export::defaultFileName(const QDate& today)
{
    // Slashes in the French date become dashes, because a slash in the name would be read as a
    // folder separator.
    return u"Hrf2Sacem_"_s + frenchformat::date(today).replace(u'/', u'-') + u".txt"_s;
}

QString Hrf2Export::finalMessage() const
{
    // Uses the values from the last run, which are zero after a refused, cancelled, interrupted or
    // failed run.
    return u"Export N°"_s + QString::number(m_exportNumber) + u" terminé et validé le "_s
        + frenchformat::date(m_date) + u", "_s + QString::number(m_worksSent) + u" oeuvre(s)"_s;
}

Hrf2Export::Outcome Hrf2Export::run(const Options& options)
{
    // Cleared first, so a run that stops early shows no number, count or rows from an earlier
    // export.
    m_report.clear();
    m_exportNumber = 0;
    m_worksSent = 0;
    m_date = options.declarationDate;
    try {
        // An existing file is replaced only on Ok. Cancel is the default answer, and any other
        // answer ends the run as Cancelled.
        if (QFileInfo::exists(options.filePath)
            && m_prompter.ask(u"Le fichier "_s + options.filePath + u" existe déjà. Voulez-vous le remplacer ?"_s,
                              Choices::OkCancel, Answer::Cancel)
                != Answer::Ok)
            return Outcome::Cancelled;
        if (m_db.scalar(u"SELECT COUNT(*) FROM extcg"_s).toInt() == 0) {
            m_prompter.error(u"Il n'y a aucun contrat, export impossible."_s);
            return Outcome::Refused;
        }
        if (m_db.scalar(u"SELECT COUNT(*) FROM societes WHERE id = ?"_s, {options.companyId}).toInt() == 0) {
            m_prompter.error(u"La société n°"_s + QString::number(options.companyId)
                             + u" n'existe pas, export impossible."_s);
            return Outcome::Refused;
        }
        hrf2contractflag::recompute(m_db);
        const QList<hrf2::WaitingWork> works =
            hrf2::waitingWorks(m_db, {options.companyId, options.importNumber, false});
        if (works.isEmpty()) {
            m_prompter.inform(u"Aucune nouvelle oeuvre à exporter, export impossible."_s);
            return Outcome::Refused;
        }
        const std::optional<hrf2::Sender> sender = confirmedSender(options.companyId);
        if (!sender)
            return Outcome::Cancelled;
        return write(options, *sender, works);
    } catch (const DatabaseError& e) {
        m_report.clear();
        m_exportNumber = 0;
        m_worksSent = 0;
        m_prompter.error(e.message());
        return Outcome::Failed;
    }
}

std::optional<hrf2::Sender> Hrf2Export::confirmedSender(int companyId)
{
    const std::optional<QVariantList> row =
        m_db.firstRow(u"SELECT a.nom, a.codecae FROM societes s JOIN extad a ON a.id = s.idextad WHERE s.id = ?"_s,
                      {companyId});
    // Without an external holder, the user may go on with an empty Sender. No is the default
    // answer, and it cancels the export.
    if (!row) {
        if (m_prompter.ask(u"Cette société n'a pas d'ayant droit externe émetteur : l'en-tête du fichier sera "
                           u"écrit sans nom ni code CAE.\r\nContinuer ?"_s,
                           Choices::YesNo, Answer::No)
            != Answer::Yes)
            return std::nullopt;
        return hrf2::Sender{};
    }
    hrf2::Sender sender{row->at(0).toString(), row->at(1).toString()};
    // A CAE code that is too long gives nullopt after the error, so run ends as Cancelled, not as
    // Refused.
    if (!hrf2::Writer::senderFits(sender)) {
        m_prompter.error(u"Le code CAE de l'ayant droit émetteur de la société dépasse 10 chiffres, "
                         u"export impossible."_s);
        return std::nullopt;
    }
    return sender;
}

Hrf2Export::Outcome Hrf2Export::write(const Options& options, const hrf2::Sender& sender,
                                      const QList<hrf2::WaitingWork>& works)
{
    const hrf2::WorkFilter filter{options.companyId, options.importNumber, false};
    // The shares of every waiting work are read once, keyed by work id, using the same filter as
    // the works themselves.
    const QHash<qint64, QList<hrf2::WaitingShare>> shares = hrf2::waitingShares(m_db, filter);
    const hrf2::References references(m_db);
    // A negative maxWorks is treated as 0. The loop then stops at once, and the file gets only its
    // header and trailer.
    const int maximum = std::max(options.maxWorks, 0);

    // Written beside the target and renamed only once every work is marked,
    // so that a failure leaves a previous file whole.
    QSaveFile file(options.filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_prompter.error(u"Impossible de créer le fichier "_s + QDir::toNativeSeparators(options.filePath) + u" : "_s
                         + file.errorString());
        return Outcome::Failed;
    }
    Transaction transaction(m_db);
    // The export row is inserted before any work, so that each mark can carry its number.
    m_exportNumber = int(m_db.insertReturningId(u"INSERT INTO hrfexports (valide, dateexport) VALUES (?, ?)"_s,
                                                 {true, QDateTime(options.declarationDate, QTime(0, 0))},
                                                 u"hrfexports"_s, u"numexport"_s));
    hrf2::Writer writer(file);
    writer.writeHeader(sender, options.declarationDate);
    m_progress.setStep(u"Export des oeuvres"_s);
    // The progress total is the smaller of the cap and the number of waiting works: a cap of 50
    // with 120 waiting shows progress out of 50. examined counts every work looked at, skipped
    // ones included.
    const qint64 expected = std::min<qint64>(maximum, works.size());
    qint64 examined = 0;
    for (const hrf2::WaitingWork& stored : works) {
        // The cap counts works sent, not works examined, so skipped works do not use it up.
        if (m_worksSent >= maximum)
            break;
        m_progress.setProgress(++examined, expected);
        m_progress.keepAlive();
        if (m_progress.cancelRequested()) {
            // cancelWriting discards the temporary file, and the return leaves the transaction
            // uncommitted, which is the premise of the message shown.
            file.cancelWriting();
            m_exportNumber = 0;
            m_worksSent = 0;
            m_report.clear();
            m_prompter.inform(u"Export interrompu : aucune oeuvre n'est marquée et le fichier n'est pas écrit."_s);
            return Outcome::Interrupted;
        }
        const QList<hrf2::WaitingShare> workShares = shares.value(stored.id);
        hrf2::ShareTotals totals;
        // The totals are summed before declaredWork, so a work dropped for a missing holder still
        // shows its totals in the report.
        for (const hrf2::WaitingShare& s : workShares)
            totals.add(s.pOwn, s.pColl, s.mOwn, s.mColl);
        const std::optional<hrf2::Work> work = declaredWork(stored, workShares, references);
        if (!work) {
            m_report.append(reportRow(stored, totals, u"Ayant droit introuvable"_s));
            continue;
        }
        if (const auto refused = writer.refusal(*work)) {
            m_report.append(reportRow(stored, totals, *refused));
            continue;
        }
        // Another workstation may have sent the work since it was read: the
        // one whose mark lands sends it.
        if (m_db.exec(u"UPDATE extoe SET numexport = ? WHERE id = ? AND numexport IS NULL"_s,
                      {m_exportNumber, stored.id})
            == 0)
            continue;
        writer.writeAccepted(*work);
        ++m_worksSent;
        // Both collected totals must be exactly 100.00. Otherwise the work is still sent and also
        // listed in the report.
        if (!totals.collectedTotalsValid())
            m_report.append(reportRow(stored, totals, u"% invalide, fiche exportée."_s));
    }
    writer.writeTrailer();
    // The file is committed before the transaction. A failed rename therefore returns before any
    // mark is committed, whereas committing in the other order could leave works marked that no
    // file carries.
    if (!file.commit()) {
        m_prompter.error(u"Impossible d'écrire le fichier "_s + QDir::toNativeSeparators(options.filePath) + u" : "_s
                         + file.errorString());
        m_exportNumber = 0;
        m_worksSent = 0;
        m_report.clear();
        return Outcome::Failed;
    }
    transaction.commit();
    return Outcome::Exported;
}
