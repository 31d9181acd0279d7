#pragma once

#include <QVariant>

class Database;
class Prompter;

// "Attribuer code d'import a cette société": makes a company known as an
// assignee of the general contracts (ExtCG), so that the catalogue imports
// can name it as their sub-publisher.
class CompanyImportCode {
public:
    enum class Outcome {
        MissingCae, // the company has no CAE number: nothing written
        Added,      // a new ExtCG row carries the company
        Rewritten,  // the existing row was given the company's name again
        Kept,       // the user kept the existing row
        Failed,     // the database refused the statement (message shown)
    };

    CompanyImportCode(Database& db, Prompter& prompter);

    // codecae and nom are the company's values as shown in the window,
    // whether saved yet or not.
    Outcome assign(const QVariant& codecae, const QVariant& nom);

private:
    Database& m_db;
    Prompter& m_prompter;
};
