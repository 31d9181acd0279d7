#pragma once

#include "catalogue/ContractParties.h"

#include <QString>
#include <QStringList>
#include <optional>

class Database;
class Prompter;

// Writes the publishing documents of one work as RTF files from the templates
// kept beside the program: the audiovisual adaptation assignment, the
// assignment contract, the power of attorney, the SACEM declaration form and,
// when the work is co-published, the co-publishing contract. Every problem is
// a line of the report; the only question is whether to overwrite documents
// already written. The work itself is never changed.
class ContractGenerator {
public:
    struct Folders {
        QString templates; // "contrats_templates" beside the program
        QString output;    // "contrats" beside the program
    };

    enum class Outcome {
        Written,  // every document written
        Stopped,  // a check failed or a document could not be written: see the report
        Declined, // the user would not overwrite: nothing written
    };

    ContractGenerator(Database& db, Prompter& prompter);

    Outcome run(const QString& cocv, const Folders& folders);

    const QStringList& report() const { return report_; }
    // The documents written, in order.
    const QStringList& written() const { return written_; }

    // The folders beside the program, made when missing.
    static Folders besideProgram(const QString& programDirectory);

private:
    std::optional<contracts::WorkFields> readWork(const QString& cocv);
    QList<contracts::ShareFields> readShares(const QString& cocv);
    bool writeDocuments(const contracts::WorkFields& work, const contracts::Parties& parties,
                        const Folders& folders);
    bool writeOne(const QString& outputPath, const QByteArray& content);
    void addTotalsWarnings(const contracts::Parties& parties);

    Database& db_;
    Prompter& prompter_;
    QStringList report_;
    QStringList written_;
};
