/*
 * Imports a CGP1 file of general contracts into ExtCG, adding unknown holders to ExtAD along the
 * way. run() checks the file, counts its lines for the progress total, rewinds, requires a header
 * first line, then reads each line inside one transaction. Contract lines go to store(), which
 * updates the contract with the same code or inserts it, after ensureHolder() has added any
 * missing assignor or assignee. counters_ is reset on each run and on failure, and finalMessage()
 * reports the ignored lines from it.
 */
#include "sacem/Cgp1Import.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "sacem/Cgp1Reader.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Reads the whole file once with a reader just to count lines, leaving the file at its end; run()
// seeks back to the start afterwards.
qint64 countLines(QFile& file)
{
    qint64 lines = 0;
    cgp1::Reader reader(file);
    while (reader.next())
        ++lines;
    return lines;
}

// A CAE number made of nothing but zeros names nobody: SACEM writes it where
// a party is unknown.
bool namesAParty(const QString& cae)
{
    // Returns true at the first character other than '0', so "00012" names a party and "0000" does
    // not; an empty string also returns false.
    for (QChar c : cae) {
        if (c != u'0')
            return true;
    }
    return false;
}

} // namespace

Cgp1Import::Cgp1Import(Database& db, Prompter& prompter, Progress& progress)
    : db_(db)
    , prompter_(prompter)
    , progress_(progress)
{
}

// Always starts with the completion text; the ignored-lines sentence is added in the singular for
// one line, in the plural for more, and not at all for zero.
QString Cgp1Import::finalMessage() const
{
    QString text = u"Import Terminé."_s;
    if (counters_.linesIgnored == 1)
        text += u"\r\n1 ligne ressemblant à un contrat a été ignorée (trop courte ou sans numéro de contrat)."_s;
    else if (counters_.linesIgnored > 1)
        text += u"\r\n"_s + QString::number(counters_.linesIgnored)
            + u" lignes ressemblant à des contrats ont été ignorées (trop courtes ou sans numéro de contrat)."_s;
    return text;
}

bool Cgp1Import::run(const QString& filePath)
{
    // Reset first so an early return leaves no counts from an earlier run.
    counters_ = {};
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile()) {
        prompter_.error(u"Aucun Ficher à importer !"_s);
        return false;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter_.error(u"Impossible d'ouvrir le fichier "_s + filePath + u" : "_s + file.errorString());
        return false;
    }
    // The total includes the header line, matching linesRead, which starts at 1.
    const qint64 lineCount = countLines(file);
    file.seek(0);
    cgp1::Reader reader(file);
    // An empty file fails here too, since there is no first line to check.
    if (!reader.next() || !cgp1::isHeader(reader.line())) {
        prompter_.error(u"Ce fichier n'est pas au format CG1 Correct."_s);
        return false;
    }
    progress_.setStep(u"Import des contrats généraux"_s);
    // Counts the header already read, so with 10 lines the progress runs from 2/10 to 10/10.
    qint64 linesRead = 1;
    try {
        // Every store() of the run shares this transaction, and commit is only reached after the
        // last line is read.
        Transaction transaction(db_);
        while (reader.next()) {
            const cgp1::Line line = cgp1::readLine(reader.line());
            // Lines of any other kind are neither stored nor counted.
            if (line.kind == cgp1::LineKind::Contract) {
                ++counters_.contractsRead;
                store(line.contract);
            } else if (line.kind == cgp1::LineKind::Ignored) {
                ++counters_.linesIgnored;
            }
            progress_.setProgress(++linesRead, lineCount);
            progress_.keepAlive();
        }
        transaction.commit();
    } catch (const DatabaseError& e) {
        // On a database failure the commit is skipped and all counts are zeroed, so finalMessage()
        // then reports no ignored lines.
        counters_ = {};
        prompter_.error(e.message());
        return false;
    }
    return true;
}

// Both parties are checked before the contract row is written, so the holders exist by the time it
// is stored.
void Cgp1Import::store(const cgp1::Contract& contract)
{
    ensureHolder(contract.assignorCae, contract.assignorName);
    ensureHolder(contract.assigneeCae, contract.assigneeName);
    // The values follow both statements' placeholder order, with Code last, where it serves as the
    // UPDATE's key and as the INSERT's last column.
    const QVariantList values{contract.assignorCae, contract.assigneeCae, contract.startDate, contract.endDate,
                              contract.assignorName, contract.assigneeName, contract.code};
    const int replaced = db_.exec(u"UPDATE ExtCG SET CodeCed = ?, CodeCess = ?, DateDeb = ?, DateFin = ?, "
                                  u"NomCed = ?, NomCess = ? WHERE Code = ?"_s,
                                  values);
    // Any updated row counts as one replacement, even if several rows share the code, and no
    // insert follows.
    if (replaced > 0) {
        ++counters_.contractsReplaced;
        return;
    }
    db_.exec(u"INSERT INTO ExtCG (CodeCed, CodeCess, DateDeb, DateFin, NomCed, NomCess, Code) "
             u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
             values);
    ++counters_.contractsAdded;
}

void Cgp1Import::ensureHolder(const QString& cae, const QString& name)
{
    // An all-zero or empty CAE number is skipped, so no holder row is made for it.
    if (!namesAParty(cae))
        return;
    // An existing holder with this CAE number is left as it is, its name included.
    if (db_.firstRow(u"SELECT id FROM ExtAD WHERE CodeCAE = ?"_s, {cae}))
        return;
    // New holders get NumImport 0 and the name given on the contract line.
    db_.exec(u"INSERT INTO ExtAD (CodeCAE, NumImport, nom) VALUES (?, 0, ?)"_s, {cae, name});
    ++counters_.holdersAdded;
}
