#pragma once

#include "catalogue/Cat1File.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class CatalogueWrites;
class Database;
class Progress;
class Prompter;

// Import of the catalogue file SACEM supplies to a publisher (CAT1): creates
// or updates the works, adds the rights holders it names and rewrites the
// SACEM shares of each holder in each work.
//
// Records are committed in batches that always end between two works: a work
// whose SACEM shares were reset is never committed without the shares that
// follow it, whether the user interrupts or a write fails. On a server the
// works are written by runs (CatalogueImportRun).
class CatalogueImport {
public:
    struct Options {
        QString filePath;
        std::optional<int> companyId; // "Société": set on every work of the file
        QString groupName;            // empty: new works go into no group
        bool noNewWorks = false;      // "Ne pas créer automatiquement les oeuvres inconnues"
        QDate today = QDate::currentDate();
        // The works read and written together (see CatalogueImportRun); 0:
        // each record written as it comes; -1: as suits the engine (runs on
        // a server only).
        int worksPerRun = -1;
    };

    enum class State { NotStarted, Finished, Interrupted, Failed };

    struct Counters {
        qint64 holders = 0;     // "Ayants droit": holders added
        qint64 works = 0;       // "Oeuvres": works added
        qint64 links = 0;       // "Liens": shares written
        qint64 recordsRead = 0; // "Lignes lues"
        // Records that wrote nothing: a share before any work, a share with no
        // holder number, a share of a work that was not created, a record of
        // an unknown type.
        qint64 skipped = 0;
    };

    CatalogueImport(Database& db, Prompter& prompter, Progress& progress);

    // "ImportCatSacem_" + the date as "dd-MM-yyyy": the group the window proposes.
    static QString defaultGroupName(const QDate& today);

    // NotStarted when a check failed or the user declined (nothing written;
    // the message was shown through the prompter).
    State run(const Options& options);

    const Counters& counters() const { return counters_; }
    // The kind of the file, known once run() has opened it.
    std::optional<cat1::Kind> kind() const { return kind_; }
    // The group the new works went into; empty when none.
    const QString& groupName() const { return groupName_; }
    // What the reading noticed without stopping (lines after an empty line,
    // a partial last block); also shown through the prompter.
    const QStringList& warnings() const { return warnings_; }
    // "Import terminé" / "Import interrompu"; empty when the import did not start.
    static QString stateText(State state);

private:
    bool prepareGroup(const Options& options);
    std::unique_ptr<CatalogueWrites> writesFor(int worksPerRun);
    State readAll(cat1::Reader& reader, const QString& filePath, int worksPerRun);
    void noteReaderWarnings(const cat1::Reader& reader);

    Database& db_;
    Prompter& prompter_;
    Progress& progress_;
    Counters counters_;
    std::optional<cat1::Kind> kind_;
    QString groupName_;
    std::optional<int> groupId_;
    std::optional<int> companyId_;
    bool noNewWorks_ = false;
    QStringList warnings_;

};
