#pragma once

#include <QString>

class Database;
class Progress;

// The partner publishers' own codes of our works (CorOe), created in bulk
// for every work without one, or one by one. Codes are compared as numbers
// ("0000003" is 3); two workstations never hand out the same code.
class WorkCorrespondences {
public:
    explicit WorkCorrespondences(Database& db);

    struct Bulk {
        int created = 0;
        bool everyWorkHasOne = false; // nothing was left to number
        QString refusal;              // French; empty when the run went through
    };
    // Every work without a code for the partner, in code order, gets the
    // next free number counting from `from`, written without leading zeros.
    Bulk createAll(qint64 partnerId, qint64 from, Progress& progress);

    // The partner's code `num` (7 digits) for one work; the French refusal,
    // or empty when it was stored.
    QString addOne(const QString& cocv, qint64 partnerId, const QString& num);

    // The long title shown beside the work's code.
    QString workTitle(const QString& cocv);

private:
    Database& m_db;
};
