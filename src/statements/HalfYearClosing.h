#pragma once

#include "statements/HalfYearClosingLog.h"
#include "statements/HalfYearClosingRow.h"

#include <optional>

class Database;
class Progress;
class Prompter;

// The half-year closing ("Clôturer le semestre"): after the statements of a
// range of distributions were sent, carries each rights holder's balance into
// his account row of each company, as a credit when it stayed under the
// payment threshold, as an advance when he owes it.
//
// Failures are shown through the prompter.
class HalfYearClosing {
public:
    enum class Outcome { Applied, Declined, Failed };

    HalfYearClosing(Database& db, Prompter& prompter, Progress& progress);

    // "&Calculer": the closing list of the distributions first to last.
    // Nothing when the range is wrong or the database failed.
    std::optional<ClosingList> calculate(int first, int last);

    // "Mettre à jour les comptes": confirm() then write().
    Outcome apply(const ClosingList& list);
    // When a recorded closing shares distributions with the list, asks
    // whether to write it all the same. False when declined or failed.
    bool confirm(const ClosingList& list);
    // Replaces the account rows of the listed holders and records the
    // closing, all or nothing. False when the database failed.
    bool write(const ClosingList& list);

    static QString alreadyAppliedQuestion(const ClosingList& list, const QList<AppliedClosing>& earlier);

private:
    void readAccounts(ClosingList& list);
    void writeAccounts(const ClosingList& list);

    bool m_declined = false;

    Database& m_db;
    Prompter& m_prompter;
    Progress& m_progress;
};
