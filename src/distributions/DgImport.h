#pragma once

#include "distributions/ImportBatch.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;
class DgUnitWrites;
class ImportedFilms;
class Progress;
class Prompter;
struct GeneralRightsRecord;


// Import of a SACEM general-rights statement ("feuillet des droits généraux")
// under a distribution number: every record becomes a RepartDG line and is
// summed into its repartDGmatched line; unknown works are created (and put in
// a group), films recorded, and heading codes missing from Rubriques added.
//
// Records are read one at a time and committed in batches; an import stopped
// by Progress::cancelRequested() keeps every record it took, and running it
// again skips them by their signature (file name and record number).
class DgImport {
public:
    struct Options {
        QString filePath;
        QString distributionNumber; // as typed in "Répartition n°"
        QString groupName;          // empty: new works go into no group
        bool noNewWorks = false;    // "Ne pas créer automatiquement les oeuvres inconnues"
        QDate today = QDate::currentDate();
        // Another workstation importing into the database: ask, wait or give up.
        importbatch::WhenBusy whenBusy = importbatch::WhenBusy::Ask;
        // Records whose writes are gathered and sent together, a few
        // statements for them all; 0 writes each record as it is read; -1
        // lets the engine choose (importbatch::recordsPerWrite).
        int recordsPerWrite = -1;
    };

    enum class State { NotStarted, Finished, Interrupted };

    struct Counters {
        qint64 recordsRead = 0; // "Lignes lues"
        qint64 newWorks = 0;    // "Nouvelles oeuvres (à documenter)"
        int headingsAdded = 0;  // heading codes added to Rubriques
    };

    DgImport(Database& db, Prompter& prompter, Progress& progress);
    ~DgImport();

    // "ImportDg_" + the date as "dd-MM-yyyy": the group the window proposes.
    static QString defaultGroupName(const QDate& today);

    // Runs the import. NotStarted when a check failed or the user declined
    // (nothing written); the message was shown through the prompter.
    State run(const Options& options);

    const Counters& counters() const { return counters_; }
    // The group the new works went into; empty when none.
    const QString& groupName() const { return groupName_; }
    // "Import terminé" / "Import interrompu"; empty when the import did not start.
    static QString stateText(State state);
    // What the last run has to say besides its state: a truncated last
    // record, left out. Empty when there is nothing to say.
    const QString& note() const { return note_; }

private:
    struct MatchedLine;
    struct Lookups;
    void importRecord(const GeneralRightsRecord& record, const QString& signature, qint64 lineNumber);
    // importRecord through the batch as one record; a database error stops the
    // import at this line.
    void writeRecord(const GeneralRightsRecord& record, qint64 lineNumber);
    void gatherRecord(const GeneralRightsRecord& record, qint64 lineNumber);
    void keepCreatedWorks(const QStringList& created);
    MatchedLine sumIntoMatched(const GeneralRightsRecord& record);
    void createWork(const MatchedLine& line, const GeneralRightsRecord& record);
    void insertLine(const GeneralRightsRecord& record, const MatchedLine& line, const QString& signature,
                    qint64 lineNumber);

    Database& db_;
    Prompter& prompter_;
    Progress& progress_;
    Counters counters_;
    QString groupName_;
    QString note_;
    std::optional<int> groupId_;
    int number_ = 0;
    bool noNewWorks_ = false;
    importbatch::Batch* batch_ = nullptr;
    importbatch::MissingHeadings* headings_ = nullptr;
    Lookups* lookups_ = nullptr;
    ImportedFilms* films_ = nullptr;
    DgUnitWrites* unit_ = nullptr;
    QString signature_;
};
