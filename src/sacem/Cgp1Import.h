#pragma once

#include <QString>

class Database;
class Progress;
class Prompter;

namespace cgp1 {
struct Contract;
}

// Import of SACEM's general-contracts file (CGP1) into ExtCG: a contract
// replaces the rows of the same code or is added, and an assignor or assignee
// whose CAE number no external rights holder carries becomes one (ExtAD,
// import number 0). The whole file is one transaction: a failure leaves the
// tables as they were.
class Cgp1Import {
public:
    struct Counters {
        qint64 contractsRead = 0;     // "Contrats lus"
        qint64 contractsAdded = 0;    // "Contrats ajoutés"
        qint64 contractsReplaced = 0; // "Contrats remplacés"
        qint64 holdersAdded = 0;      // "Ayants droit ajoutés"
        // Lines that start like a contract but could not be read as one
        // (too short, contract code "000000000").
        qint64 linesIgnored = 0; // "Lignes ignorées"
    };

    Cgp1Import(Database& db, Prompter& prompter, Progress& progress);

    // False when nothing was written: a missing file, a file without the CGP1
    // header or a database failure, shown through the prompter.
    bool run(const QString& filePath);

    const Counters& counters() const { return counters_; }
    // "Import Terminé.", and how many lines were ignored when some were.
    QString finalMessage() const;

private:
    void store(const cgp1::Contract& contract);
    void ensureHolder(const QString& cae, const QString& name);

    Database& db_;
    Prompter& prompter_;
    Progress& progress_;
    Counters counters_;
};
