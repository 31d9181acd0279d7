/*
 * Writes the export files of one statement, each through writeFile, under names fileNames builds
 * from the company, the holder, a code and the range numbers. For the royalty format the third
 * party's work numbers are read from CorOe and cached with its id, so a run of statements for one
 * third party reads them once; another id replaces the cache. write stops at the first file that
 * fails and gives nothing, even when earlier files of the same statement were already written.
 */
#include "statements/StatementExports.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "statements/RoyaltyStatementFile.h"
#include "statements/StatementTables.h"

#include <QDir>
#include <QSaveFile>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

StatementExports::StatementExports(Database& db, Prompter& prompter) : m_db(db), m_prompter(prompter) {}

StatementFileNames StatementExports::fileNames(const HolderStatement& statement, const QString& folder,
                                               const CalculationRange& range)
{
    StatementFileNames names;
    names.folder = folder;
    names.companyName = statement.company.nom;
    names.holderName = statement.holder.nom;
    // A statement without lines falls back to the holder's own code.
    names.code = statement.lines.isEmpty() ? statement.holder.codecle : statement.lines.last().codecle;
    names.firstNumber = range.firstNumber;
    names.lastNumber = range.lastNumber;
    return names;
}

bool StatementExports::writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit; a failed open, a short write or a failed
    // commit leaves the old file in place.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = u"Impossible d'écrire le fichier "_s + QDir::toNativeSeparators(path) + u" : "_s + file.errorString();
    return false;
}

const QHash<QString, QString>* StatementExports::partnerNumbers(int tiersId)
{
    // m_tiersId starts empty, so the first call always reads; a failed read leaves the cache as it
    // was.
    if (m_tiersId == tiersId)
        return &m_partnerNumbers;
    try {
        // No matching row gives an invalid value, which is taken as an unknown third party.
        if (!m_db.scalar(u"SELECT id FROM Tiers WHERE id = ?"_s, {tiersId}).isValid()) {
            m_prompter.error(u"Le tiers n° "_s + QString::number(tiersId)
                             + u" n'existe pas : le décompte au format Royalty statement n'est pas écrit."_s);
            return nullptr;
        }
        QHash<QString, QString> numbers;
        // Ordered by id, so "first recorded" means the lowest id.
        QSqlQuery q = m_db.select(u"SELECT cocv, num FROM CorOe WHERE idexpediteur = ? ORDER BY id"_s, {tiersId});
        while (q.next()) {
            const QString cocv = q.value(0).toString();
            // A work the partner knows under several numbers: the first one recorded.
            if (!numbers.contains(cocv))
                numbers.insert(cocv, q.value(1).toString());
        }
        m_partnerNumbers = std::move(numbers);
        // The id is set only after a complete read, so a cache hit never finds half-read numbers.
        m_tiersId = tiersId;
        return &m_partnerNumbers;
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return nullptr;
    }
}

std::optional<QStringList> StatementExports::write(const HolderStatement& statement, const AuthorNames& authors,
                                                   const CalculationRange& range, const StatementExportChoice& choice)
{
    QStringList written;
    // With no lines or no export ticked, the result is an empty list, which is a success and not
    // nothing.
    if (statement.lines.isEmpty() || !choice.any())
        return written;
    const StatementFileNames names = fileNames(statement, choice.folder, range);
    QString error;
    if (choice.royalty) {
        const QHash<QString, QString>* numbers = partnerNumbers(choice.tiersId);
        if (!numbers)
            return std::nullopt;
        QList<RoyaltyLine> lines;
        lines.reserve(statement.lines.size());
        for (const StatementLine& l : statement.lines)
            lines.append(RoyaltyLine{l.titre, numbers->value(l.cocv), l.type, authors.of(l.shareCocv, l.nomsauteurs),
                                     l.repartorigine, l.qprecue, l.montant, l.quantite, l.du, l.qp});
        if (!writeFile(names.royalty(), royaltystatement::file(choice.tiersId, lines), &error)) {
            m_prompter.error(error);
            return std::nullopt;
        }
        written << names.royalty();
    }
    if (choice.spreadsheet) {
        if (!statementtables::writeSpreadsheet(statement.lines, authors, names.spreadsheet(), &error)) {
            m_prompter.error(error);
            return std::nullopt;
        }
        written << names.spreadsheet();
    }
    if (choice.text) {
        if (!writeFile(names.text(), statementtables::tabSeparated(statement.lines, authors), &error)) {
            m_prompter.error(error);
            return std::nullopt;
        }
        written << names.text();
    }
    return written;
}
