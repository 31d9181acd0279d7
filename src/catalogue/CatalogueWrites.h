#pragma once

#include "catalogue/Cat1File.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

class Database;

// How a catalogue import writes the records of a file: one record at a time
// (CatalogueRecordWrites) or by runs of works (CatalogueImportRun). The
// import commits only where commitDue() says, between two works, after
// finish(): a work whose SACEM shares were put to 0 is never committed
// without the shares that follow it.
class CatalogueWrites {
public:
    struct Settings {
        std::optional<int> companyId; // set on every work of the file
        std::optional<int> groupId;   // where new works go; none: no group
        bool noNewWorks = false;
    };
    // What was written, and the share records that could not be placed (of
    // a work that was not created, or without a holder number).
    struct Counts {
        qint64 holders = 0;
        qint64 works = 0;
        qint64 links = 0;
        qint64 skipped = 0;
    };

    virtual ~CatalogueWrites() = default;

    // Whether what waits must be finished and committed before this work.
    virtual bool commitDue(const cat1::WorkRecord& next) const = 0;
    // A work record; the share records that follow belong to it.
    virtual void startWork(const cat1::WorkRecord& work) = 0;
    virtual void addShare(const cat1::ShareRecord& share) = 0;
    // Writes what waits.
    virtual void finish() = 0;

    const Counts& counts() const { return counts_; }

protected:
    // A stored work takes the file's nationality when it has none, and the
    // company with it when one was chosen. False when there is nothing to
    // write that way (the company alone is left to the caller).
    static bool setNationality(Database& db, const cat1::WorkRecord& work, const QString& storedNationality,
                               const std::optional<int>& companyId);
    // The company as bound: an integer NULL when none was chosen.
    static QVariant companyValue(const std::optional<int>& companyId);

    Counts counts_;
};
