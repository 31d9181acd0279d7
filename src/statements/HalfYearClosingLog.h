#pragma once

#include <QDateTime>
#include <QList>

class Database;
struct ClosingList;

// A closing that was written to the accounts, as the table Clotures keeps it.
struct AppliedClosing {
    int first = 0;
    int last = 0;
    QDateTime when;
    int accounts = 0;   // lines of the closing list
    double montant = 0; // their gross
    double du = 0;      // their net
};

// The record of the closings written to the accounts: writing distributions
// that a closing already carried forward would count them twice.
namespace closinglog {

// The recorded closings that share at least one distribution number with
// first to last, oldest first. Throws DatabaseError.
QList<AppliedClosing> overlapping(Database& db, int first, int last);

// Records the closing as written at that time. Throws DatabaseError.
void record(Database& db, const ClosingList& list, const QDateTime& when);

} // namespace closinglog
