#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Database;
class Prompter;
class TableReport;

// An original publisher of the waiting works (a row of ExtMatch) and the
// general contract it is declared under.
struct OriginalPublisher {
    qint64 id = 0;       // ExtMatch.id
    QString contract;    // CodeContrat; empty while none is given
    QVariant holderId;   // ExtMatch.idAd (ExtAD.id), null when none
    QString name;        // ExtAD.nom; empty when the holder is gone
    QString cae;         // ExtAD.CodeCAE
    bool removed = false; // AdValide: taken off the list of publishers without contract
};

// The original publishers of the holding tables: which contract each one is
// declared under, so that the declaration export can write its agreement.
// Every change is one transaction; a refusal or a database failure is shown
// through the prompter and changes nothing.
class OriginalPublishers {
public:
    OriginalPublishers(Database& db, Prompter& prompter);

    // Every row, by name in the program's order, then by id.
    QList<OriginalPublisher> all();
    // The rows still waiting for a contract: no contract number and not
    // taken off the list.
    QList<OriginalPublisher> withoutContract();
    // "Liste des éditeurs originaux sans contrat", printed.
    TableReport withoutContractListing();

    // "Créer auto": a row for every external holder that is a publisher ("E")
    // of a waiting work and has none yet. The number of rows added; none on
    // failure.
    std::optional<int> createAuto();

    // Gives the row a contract number, which must be one of ExtCG, and copies
    // that contract's assignor CAE number into the holder's ExtAD.CodeCAE. An
    // empty code takes the contract away and leaves the CAE number.
    bool setContract(qint64 id, const QString& code);

    // "Supprimer de la liste": no contract number, and the row is marked so
    // that it leaves the list of publishers without contract.
    bool removeFromList(qint64 id);

private:
    QList<OriginalPublisher> read(const QString& condition);

    Database& db_;
    Prompter& prompter_;
};
