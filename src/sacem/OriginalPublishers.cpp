/*
 * Keeps the ExtMatch rows that tie each original publisher to a general contract. read() is the
 * one query path behind all() and withoutContract(), joining ExtAD for the name and CAE number and
 * sorting the rows in memory. createAuto(), setContract() and removeFromList() each run inside one
 * Transaction, and every DatabaseError is caught and shown through the prompter. setContract()
 * checks the code against ExtCG before writing it, then copies that contract's assignor CAE number
 * into ExtAD.
 */
#include "sacem/OriginalPublishers.h"

#include "core/Database.h"
#include "core/NameOrder.h"
#include "core/Prompter.h"
#include "core/report/TableReport.h"

#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

OriginalPublishers::OriginalPublishers(Database& db, Prompter& prompter)
    : db_(db)
    , prompter_(prompter)
{
}

// The condition is appended right after the join, so it must be empty or begin with a space and
// its own WHERE.
QList<OriginalPublisher> OriginalPublishers::read(const QString& condition)
{
    QList<OriginalPublisher> rows;
    try {
        QSqlQuery q = db_.select(u"SELECT m.id, m.CodeContrat, m.idAd, a.nom, a.CodeCAE, m.AdValide "
                                 u"FROM ExtMatch m LEFT JOIN ExtAD a ON a.id = m.idAd"_s
                                 + condition);
        while (q.next()) {
            OriginalPublisher row;
            row.id = q.value(0).toLongLong();
            row.contract = q.value(1).toString();
            // A null idAd stays an invalid QVariant, so a row without holder is not mistaken for
            // holder 0.
            row.holderId = q.value(2).isNull() ? QVariant() : QVariant(q.value(2).toLongLong());
            row.name = q.value(3).toString();
            row.cae = q.value(4).toString();
            row.removed = q.value(5).toInt() != 0;
            rows << row;
        }
    } catch (const DatabaseError& e) {
        prompter_.error(e.message());
        return {};
    }
    // Sorted here rather than by ORDER BY so nameorder::less decides the name order; equal names,
    // including the empty names of rows whose holder is gone, fall back to id so the order never
    // changes between runs.
    std::sort(rows.begin(), rows.end(), [](const OriginalPublisher& a, const OriginalPublisher& b) {
        if (a.name != b.name)
            return nameorder::less(a.name, b.name);
        return a.id < b.id;
    });
    return rows;
}

QList<OriginalPublisher> OriginalPublishers::all()
{
    return read({});
}

QList<OriginalPublisher> OriginalPublishers::withoutContract()
{
    // COALESCE makes a NULL contract count as empty and a NULL AdValide as 0, so rows created by
    // createAuto() with only idAd set are listed.
    return read(u" WHERE COALESCE(m.CodeContrat, '') = '' AND COALESCE(m.AdValide, 0) = 0"_s);
}

TableReport OriginalPublishers::withoutContractListing()
{
    TableReport report;
    report.title = u"Liste des éditeurs originaux sans contrat"_s;
    report.addColumn(u"Nom Ayant droit"_s);
    report.addColumn(u"Code CAE"_s, 30);
    for (const OriginalPublisher& row : withoutContract())
        report.addRow({row.name, row.cae});
    return report;
}

std::optional<int> OriginalPublishers::createAuto()
{
    try {
        // Only holder ids that still have an ExtAD row are taken, and DISTINCT gives a publisher
        // of several works a single new row.
        Transaction transaction(db_);
        // NOT EXISTS rather than NOT IN: a single ExtMatch row without holder
        // would make NOT IN false for every holder.
        const int added = db_.exec(
            u"INSERT INTO ExtMatch (idAd) SELECT DISTINCT o.idAd FROM ExtOAD o "
            u"WHERE o.Categorie = 'E' AND o.idAd IS NOT NULL "
            u"AND EXISTS (SELECT 1 FROM ExtAD a WHERE a.id = o.idAd) "
            u"AND NOT EXISTS (SELECT 1 FROM ExtMatch m WHERE m.idAd = o.idAd) ORDER BY o.idAd"_s);
        transaction.commit();
        return added;
    } catch (const DatabaseError& e) {
        prompter_.error(e.message());
        return std::nullopt;
    }
}

bool OriginalPublishers::setContract(qint64 id, const QString& code)
{
    try {
        Transaction transaction(db_);
        // Looked up first so that a row deleted by another workstation is reported instead of an
        // UPDATE that touches nothing.
        const std::optional<QVariantList> match = db_.firstRow(u"SELECT idAd FROM ExtMatch WHERE id = ?"_s, {id});
        if (!match) {
            prompter_.error(u"Cet éditeur original n'existe plus : un autre poste l'a supprimé."_s);
            return false;
        }
        // An empty code stores NULL and leaves ExtAD.CodeCAE as it was.
        if (code.isEmpty()) {
            db_.exec(u"UPDATE ExtMatch SET CodeContrat = NULL WHERE id = ?"_s, {id});
            transaction.commit();
            return true;
        }
        if (db_.scalar(u"SELECT COUNT(*) FROM ExtCG WHERE Code = ?"_s, {code}).toInt() == 0) {
            // The refusal returns before commit(), so CodeContrat keeps its old value.
            prompter_.error(u"Le contrat "_s + code + u" n'existe pas dans la liste des contrats généraux."_s);
            return false;
        }
        db_.exec(u"UPDATE ExtMatch SET CodeContrat = ? WHERE id = ?"_s, {code, id});
        // Rows of one code normally agree; when they do not, the same one is
        // taken on every engine and every run.
        const QVariant assignorCae = db_.scalar(
            u"SELECT MIN(CodeCed) FROM ExtCG WHERE Code = ? AND COALESCE(CodeCed, '') <> ''"_s, {code});
        const QVariant holder = match->value(0);
        // MIN gives NULL when no row of the code has a CodeCed, and holder is null when the row
        // has no idAd; in either case only CodeContrat changes.
        if (!assignorCae.isNull() && !assignorCae.toString().isEmpty() && !holder.isNull())
            db_.exec(u"UPDATE ExtAD SET CodeCAE = ? WHERE id = ?"_s, {assignorCae.toString(), holder});
        transaction.commit();
        return true;
    } catch (const DatabaseError& e) {
        prompter_.error(e.message());
        return false;
    }
}

bool OriginalPublishers::removeFromList(qint64 id)
{
    try {
        Transaction transaction(db_);
        // AdValide = 1 is what withoutContract() filters out; the row still appears in all().
        db_.exec(u"UPDATE ExtMatch SET CodeContrat = NULL, AdValide = 1 WHERE id = ?"_s, {id});
        transaction.commit();
        return true;
    } catch (const DatabaseError& e) {
        prompter_.error(e.message());
        return false;
    }
}
