#pragma once

#include <QString>
#include <QStringList>

class Database;
class Progress;
struct OldHolder;
struct OldWork;

// Brings the rights holders and works of the previous major version's data
// files ("AD.DAT", "OEUVRES.DAT") into the database, once: a holder whose key
// or a work whose code is already there is left out and listed, so running
// it twice adds nothing (a doubled share would pay twice). Each holder and
// each work is stored in a transaction of its own: a record that fails is
// listed and the run goes on with the next.
class ConversionFromPreviousVersion {
public:
    ConversionFromPreviousVersion(Database& db, Progress& progress);

    struct Counts {
        int holdersAdded = 0, holdersLeftOut = 0;
        int worksAdded = 0, worksLeftOut = 0;
        int sharesAdded = 0, sharesLeftOut = 0;
        int formatsAdded = 0, releasesAdded = 0;
    };
    struct Outcome {
        QStringList messages; // French, the counts last
        Counts counts;
    };

    Outcome run(const QString& directory);

private:
    void convertHolders(const QString& directory);
    void convertWorks(const QString& directory);
    void storeHolder(const OldHolder& holder);
    void storeWork(const OldWork& work);
    void note(const QString& message) { m_outcome.messages << message; }
    void noteTrailing(const QString& fileName, qint64 bytes);

    Database& m_db;
    Progress& m_progress;
    Outcome m_outcome;
};
