#pragma once

#include <QString>
#include <optional>

class Database;
class Progress;
class Prompter;

// "Cloture transat temporaire": a one-off closing of 2004 that rebuilds
// every rights holder's account from the last statement calculation, the
// account as it stood, the 2002 and 2003 regularisations and the payments
// made since.
class TransatClosing {
public:
    TransatClosing(Database& db, Prompter& prompter, Progress& progress)
        : m_db(db), m_prompter(prompter), m_progress(progress) {}

    // Asks first; refuses without a calculation. The number of accounts
    // written, all in one transaction; nothing when it did not run.
    std::optional<int> run();

    static QString question();
    static QString noCalculation();

private:
    Database& m_db;
    Prompter& m_prompter;
    Progress& m_progress;
};
