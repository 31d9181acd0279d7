#pragma once

#include "statements/StatementCalculator.h"
#include "statements/StatementFileNames.h"

#include <QHash>
#include <QStringList>
#include <optional>

class Database;
class Prompter;

// The exports ticked on the page "Exports", written with each statement
// into one folder.
struct StatementExportChoice {
    QString folder;
    bool royalty = false;     // "Exporter les décomptes au format Royalty statement"
    int tiersId = 0;          // the third party the royalty statement is for
    bool spreadsheet = false; // "Exporter les décomptes au format XLS (Excel)"
    bool text = false;        // "Exporter les décomptes au format CSV"

    bool any() const { return royalty || spreadsheet || text; }
};

// Writes the export files of one statement: the royalty statement of a
// partner publisher, the spreadsheet and the tab-separated text. Each file
// is written whole or not at all; a failure is shown through the prompter.
class StatementExports {
public:
    StatementExports(Database& db, Prompter& prompter);

    // The files written (none for a statement without lines: there is
    // nothing to export and no line to name the file after), or nothing on
    // failure.
    std::optional<QStringList> write(const HolderStatement& statement, const AuthorNames& authors,
                                     const CalculationRange& range, const StatementExportChoice& choice);

    // The names of a statement's files: the code is that of its last line
    // (a group's statement is named after the member who is paid last), the
    // holder's own code when it has no line.
    static StatementFileNames fileNames(const HolderStatement& statement, const QString& folder,
                                        const CalculationRange& range);

    // Writes the bytes to the file, replacing it only once they are all
    // written. False with a French message naming the file.
    static bool writeFile(const QString& path, const QByteArray& bytes, QString* error);

private:
    // The third party's numbers of the works (CorOe), read once per third
    // party. Nothing (with a message) when the third party is unknown.
    const QHash<QString, QString>* partnerNumbers(int tiersId);

    Database& m_db;
    Prompter& m_prompter;
    std::optional<int> m_tiersId;
    QHash<QString, QString> m_partnerNumbers;
};
