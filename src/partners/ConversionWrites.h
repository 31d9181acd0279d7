#pragma once

#include "core/MultiRowInsert.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

class Database;
struct OldHolder;
struct OldWork;

// The rows of the converted holders and works, gathered over a unit of
// records and written in a few multi-row statements, with the keys already
// in the database kept in memory: one read of the keys at the start instead
// of a look-up per record.
class ConversionWrites {
public:
    ConversionWrites(Database& db, QDate created);

    // Loads the holder keys and work codes already stored.
    void loadStoredKeys();

    // True when the key is stored or waits in the unit.
    bool holderKnown(const QString& codeCle) const;
    bool workKnown(const QString& cocv) const;

    void addHolder(const OldHolder& holder);
    // The work with the shares whose key fits its column, its formats and releases.
    void addWork(const OldWork& work);

    // Writes the unit (throws DatabaseError, the unit is then left to discard());
    // its keys count as stored from then on.
    void write();
    // Forgets the unit, written or not.
    void discard();

private:
    Database& db_;
    QDate created_;
    // The keys stored or waiting in the unit; those of the unit are listed
    // apart, to be forgotten with it.
    QSet<QString> knownHolders_;
    QSet<QString> knownWorks_;
    QList<QString> unitHolders_;
    QList<QString> unitWorks_;
    MultiRowInsert holders_;
    MultiRowInsert works_;
    MultiRowInsert shares_;
    MultiRowInsert formats_;
    MultiRowInsert releases_;
};
