#pragma once

#include "catalogue/CatalogueWrites.h"

#include <QSet>
#include <QString>

class Database;

// Writes each record of a catalogue file as it comes: the statements an
// embedded database runs fastest, in the program itself.
class CatalogueRecordWrites final : public CatalogueWrites {
public:
    CatalogueRecordWrites(Database& db, Settings settings);

    bool commitDue(const cat1::WorkRecord& next) const override;
    void startWork(const cat1::WorkRecord& work) override;
    void addShare(const cat1::ShareRecord& share) override;
    void finish() override { writesSinceCommit_ = 0; }

private:
    void ensureHolder(const cat1::ShareRecord& share, const QString& key);

    Database& db_;
    Settings settings_;
    // The work the share records belong to.
    QString currentWork_;
    bool currentWorkStored_ = false;
    int writesSinceCommit_ = 0;
    // Holder keys known to exist, so that a holder is looked up once per run.
    QSet<QString> knownHolders_;
};
