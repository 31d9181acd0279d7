#pragma once

#include "catalogue/CatalogueWrites.h"
#include "core/MultiRowInsert.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class Database;

// The works of a catalogue file, read a run at a time and written together:
// what they need (the works and holders the catalogue holds, the share rows of
// the works) is read in a few statements for the whole run, the new rows are
// added together and the stored share rows rewritten many to a statement. On a
// server, where every statement is a round trip, this is what makes a large
// catalogue quick; the embedded engine writes record by record
// (CatalogueRecordWrites), which costs it less. The outcome is that of writing the records one after the other: a
// stored work's SACEM shares put to 0, then each share of the file written
// over its row, or added.
//
// A run never holds a work twice (a work met again ends the run before it),
// so that the rows read for a work are those its records must find.
class CatalogueImportRun final : public CatalogueWrites {
public:
    CatalogueImportRun(Database& db, Settings settings, int worksPerRun);
    ~CatalogueImportRun() override;
    CatalogueImportRun(const CatalogueImportRun&) = delete;
    CatalogueImportRun& operator=(const CatalogueImportRun&) = delete;

    bool commitDue(const cat1::WorkRecord& next) const override;
    void startWork(const cat1::WorkRecord& work) override;
    void addShare(const cat1::ShareRecord& share) override;
    // Writes the run and starts an empty one.
    void finish() override;

private:
    struct Work {
        cat1::WorkRecord record;
        QList<cat1::ShareRecord> shares;
    };
    // cocv, holder key and category, joined by a separator no code holds.
    using ShareKey = QString;
    static ShareKey keyOf(const QString& cocv, const QString& holder, const QString& category);
    struct StagedRow {
        double dep = 0;
        double drm = 0;
        double pho = 0;
        bool written = false; // false: only put to 0
    };

    void read();
    void storeWork(const Work& work);
    void writeShare(const QString& cocv, const cat1::ShareRecord& share);
    void writeStoredRows();
    void clear();

    Database& db_;
    Settings settings_;
    int worksPerRun_;
    QList<Work> works_;
    QSet<QString> codes_;
    // Read for the run.
    QHash<QString, QString> storedWorks_; // cocv -> NatSacem
    QSet<QString> storedHolders_;
    QHash<ShareKey, QList<qint64>> rowsByKey_;
    QHash<QString, QList<qint64>> rowsByWork_;
    // Written with the run.
    QHash<qint64, StagedRow> staged_; // id_oad -> its new SACEM shares
    QHash<ShareKey, qsizetype> newRowByKey_;
    QSet<QString> holdersAdded_;
    QList<QVariant> companyOnly_; // stored works that only take the company
    MultiRowInsert newHolders_;
    MultiRowInsert newWorks_;
    MultiRowInsert groupLinks_;
    MultiRowInsert newShares_;
};
