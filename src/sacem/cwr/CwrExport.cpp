#include "sacem/cwr/CwrExport.h"

#include "core/Database.h"
#include "core/Identifiers.h"
#include "core/MultiRowInsert.h"
#include "core/OperationLock.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "sacem/cwr/CwrCatalogueReader.h"
#include "sacem/cwr/CwrFileWriter.h"
#include "sacem/cwr/CwrText.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

using namespace Qt::StringLiterals;

struct CwrExport::Company {
    QString name;
    QString ipi;       // compact eleven digits
    QString submitter; // the CISAC code the file name carries
};

namespace {

// The file's numbering allows four digits of sequence per year.
constexpr int kLastSequence = 9999;

} // namespace

QString CwrExport::finalMessage() const
{
    return u"Export CWR N°"_s + QString::number(m_exportNumber) + u" : fichier "_s
        + QDir::toNativeSeparators(m_filePath) + u", "_s + QString::number(m_worksSent)
        + u" oeuvre(s) envoyée(s), "_s + QString::number(m_heldBack.size()) + u" retenue(s)"_s;
}

int CwrExport::nextSequence(Database& db, int companyId, int year)
{
    return db.scalar(u"SELECT COALESCE(MAX(sequence), 0) + 1 FROM cwrexports WHERE idsociete = ? AND annee = ?"_s,
                     {companyId, year})
        .toInt();
}

QString CwrExport::nextFileName(Database& db, int companyId, const QString& recipient, cwr::Version version,
                                const QDate& day)
{
    const QString submitter =
        db.scalar(u"SELECT cisaccode FROM societes WHERE id = ?"_s, {companyId}).toString().trimmed().toUpper();
    if (submitter.isEmpty() || recipient.isEmpty())
        return {};
    return CwrFileWriter::fileName(day.year(), nextSequence(db, companyId, day.year()), submitter, recipient,
                                   version);
}

std::optional<CwrExport::Company> CwrExport::company(int companyId)
{
    const std::optional<QVariantList> row =
        m_db.firstRow(u"SELECT nom, codecae, cisaccode FROM societes WHERE id = ?"_s, {companyId});
    if (!row) {
        m_prompter.error(u"La société n°"_s + QString::number(companyId) + u" n'existe pas, export impossible."_s);
        return std::nullopt;
    }
    Company c;
    c.name = row->at(0).toString().trimmed();
    const QString ipi = row->at(1).toString().trimmed();
    c.submitter = row->at(2).toString().trimmed().toUpper();
    if (c.submitter.isEmpty()) {
        m_prompter.error(u"La société "_s + c.name + u" n'a pas de code d'émetteur CISAC : renseignez-le dans "
                         u"les paramètres de la société avant l'export CWR."_s);
        return std::nullopt;
    }
    const cwrtext::Converted submitter = cwrtext::convert(c.submitter);
    if (c.submitter.size() < 2 || !submitter.complete() || submitter.text != c.submitter
        || c.submitter.contains(u' ')) {
        m_prompter.error(u"Le code d'émetteur CISAC de la société "_s + c.name + u" (« "_s + c.submitter
                         + u" ») doit compter 2 ou 3 lettres ou chiffres, export impossible."_s);
        return std::nullopt;
    }
    if (ipi.isEmpty()) {
        m_prompter.error(u"La société "_s + c.name + u" n'a pas de numéro IPI : renseignez-le dans les paramètres "
                         u"de la société avant l'export CWR."_s);
        return std::nullopt;
    }
    const identifiers::Checked checked = identifiers::ipiNameNumber(ipi);
    if (!checked.valid()) {
        m_prompter.error(u"Le numéro IPI de la société "_s + c.name + u" est invalide : "_s + checked.problem);
        return std::nullopt;
    }
    c.ipi = checked.value;
    return c;
}

bool CwrExport::recipientKnown(const QString& code)
{
    if (m_db.scalar(u"SELECT COUNT(*) FROM cwrsocietes WHERE code = ?"_s, {code}).toInt() > 0)
        return true;
    m_prompter.error(u"La société destinataire « "_s + code + u" » n'est pas dans la liste des sociétés CWR, "
                     u"export impossible."_s);
    return false;
}

CwrExport::Outcome CwrExport::run(const Options& options)
{
    m_filePath.clear();
    m_exportNumber = 0;
    m_worksSent = 0;
    m_heldBack.clear();
    try {
        const std::optional<Company> c = company(options.companyId);
        if (!c || !recipientKnown(options.recipient))
            return Outcome::Refused;
        if (options.groupId
            && m_db.scalar(u"SELECT COUNT(*) FROM groupes WHERE id = ?"_s, {*options.groupId}).toInt() == 0) {
            m_prompter.error(u"Le groupe n°"_s + QString::number(*options.groupId) + u" n'existe pas."_s);
            return Outcome::Refused;
        }
        return write(options, *c);
    } catch (const DatabaseError& e) {
        m_filePath.clear();
        m_exportNumber = 0;
        m_worksSent = 0;
        m_prompter.error(e.message());
        return Outcome::Failed;
    }
}

CwrExport::Outcome CwrExport::write(const Options& options, const Company& company)
{
    m_progress.setStep(u"Lecture des oeuvres"_s);
    QList<cwr::Work> firstRegistrations;
    QList<cwr::Work> revisions;
    cwr::Preparer preparer;
    qsizetype read = 0;
    cwrcatalogue::forEach(m_db, {options.companyId, company.ipi, options.recipient, options.groupId, options.all},
                          [&](cwr::WorkInput&& input) {
                              ++read;
                              cwr::Prepared prepared = preparer.prepare(input);
                              if (!prepared.holdBack.isEmpty())
                                  m_heldBack.append({input.cocv, input.title, prepared.holdBack});
                              else
                                  (prepared.work.revision ? revisions : firstRegistrations)
                                      .append(std::move(prepared.work));
                          });
    if (read == 0) {
        m_prompter.inform(u"Aucune oeuvre à exporter vers ce destinataire."_s);
        return Outcome::Refused;
    }
    const qsizetype total = firstRegistrations.size() + revisions.size();
    if (total == 0) {
        m_prompter.warn(u"Aucune oeuvre ne peut être enregistrée : voir les oeuvres retenues et leur motif."_s);
        return Outcome::Refused;
    }

    const QDateTime created = options.created.isValid() ? options.created : QDateTime::currentDateTime();
    const int year = created.date().year();
    Transaction transaction(m_db);
    // Two workstations exporting at once would both read the same last
    // number and give their files the same one.
    if (!OperationLock::tryTakeUntilCommit(m_db, lockName())) {
        m_prompter.error(u"Un autre poste exporte un fichier CWR en ce moment ; réessayez dans un instant."_s);
        return Outcome::Refused;
    }
    const int sequence = nextSequence(m_db, options.companyId, year);
    if (sequence > kLastSequence) {
        m_prompter.error(u"Les 9999 numéros de fichier CWR de l'année sont épuisés, export impossible."_s);
        return Outcome::Refused;
    }
    const QString fileName =
        CwrFileWriter::fileName(year, sequence, company.submitter, options.recipient, options.version);
    const QString path =
        QFileInfo(options.target).isDir() ? QDir(options.target).filePath(fileName) : options.target;
    if (QFileInfo::exists(path)
        && m_prompter.ask(u"Le fichier "_s + QDir::toNativeSeparators(path) + u" existe déjà. Voulez-vous le "
                          u"remplacer ?"_s,
                          Choices::OkCancel, Answer::Cancel)
            != Answer::Ok)
        return Outcome::Cancelled;

    const int exportNumber = int(m_db.insertReturningId(
        u"INSERT INTO cwrexports (idsociete, destinataire, version, annee, sequence, fichier, dateexport, "
        u"nboeuvres, nbretenues) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {options.companyId, options.recipient, cwr::versionText(options.version), year, sequence, fileName, created,
         int(total), int(m_heldBack.size())},
        u"cwrexports"_s, u"numexport"_s));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_prompter.error(u"Impossible de créer le fichier "_s + QDir::toNativeSeparators(path) + u" : "_s
                         + file.errorString());
        return Outcome::Failed;
    }
    MultiRowInsert sent(m_db, u"cwroeuvres"_s,
                        {u"cocv"_s, u"destinataire"_s, u"typetransaction"_s, u"numtransaction"_s});
    sent.fixedColumn(u"numexport"_s, exportNumber);
    try {
        CwrFileWriter writer(file, options.version);
        writer.writeHeader({company.ipi, cwrtext::convert(company.name).text}, created);
        m_progress.setStep(u"Écriture du fichier CWR"_s);
        qint64 done = 0;
        for (const auto& [type, works] : {std::pair{u"NWR"_s, &firstRegistrations}, std::pair{u"REV"_s, &revisions}}) {
            if (works->isEmpty())
                continue;
            writer.beginGroup(type);
            for (qsizetype i = 0; i < works->size(); ++i) {
                m_progress.setProgress(++done, total);
                m_progress.keepAlive();
                if (m_progress.cancelRequested()) {
                    file.cancelWriting();
                    m_heldBack.clear();
                    m_prompter.inform(u"Export interrompu : aucun fichier n'est écrit et aucune oeuvre n'est "
                                      u"marquée envoyée."_s);
                    return Outcome::Interrupted;
                }
                const cwr::Work& work = works->at(i);
                writer.writeTransaction(work);
                sent.add({work.submitterNumber, options.recipient, type, int(i)});
            }
            writer.endGroup();
        }
        writer.writeTrailer();
    } catch (const std::runtime_error&) {
        file.cancelWriting();
        m_prompter.error(u"Impossible d'écrire le fichier "_s + QDir::toNativeSeparators(path) + u" : "_s
                         + file.errorString());
        return Outcome::Failed;
    }
    sent.write();
    if (!file.commit()) {
        m_prompter.error(u"Impossible d'écrire le fichier "_s + QDir::toNativeSeparators(path) + u" : "_s
                         + file.errorString());
        return Outcome::Failed;
    }
    transaction.commit();
    m_filePath = path;
    m_exportNumber = exportNumber;
    m_worksSent = int(total);
    return Outcome::Exported;
}
