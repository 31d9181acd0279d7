#pragma once

#include <QString>
#include <memory>

class Database;
class QLockFile;

// A lock on one database that a connection holds for the length of a long
// operation (a statement import, a schema upgrade), so that the same
// operation started meanwhile from another workstation waits or gives up
// instead of interleaving its writes.
//
// On PostgreSQL it is an advisory lock of the session, keyed by the name and
// by the schema that holds the tables (several databases of the program may
// share one server database); the server drops it with the connection, so a
// workstation that crashes never leaves it behind. On the embedded engine it
// is a lock file beside the database file, which a later run finds stale once
// the process that made it is gone.
class OperationLock {
public:
    ~OperationLock();
    OperationLock(const OperationLock&) = delete;
    OperationLock& operator=(const OperationLock&) = delete;

    // Takes the lock when no other connection holds it; none otherwise.
    static std::unique_ptr<OperationLock> tryTake(Database& db, const QString& name);
    // Who holds the lock, as far as the engine can tell ("lelirado-cli@poste3,
    // adresse 10.0.0.7, utilisateur marie"); empty when it cannot tell.
    static QString holder(Database& db, const QString& name);

    // The same lock taken until the transaction in progress ends, when no
    // other connection holds it. Must be called inside a transaction.
    static bool tryTakeUntilCommit(Database& db, const QString& name);

private:
    OperationLock(Database& db, QString name, std::unique_ptr<QLockFile> file);

    Database& m_db;
    QString m_name;
    std::unique_ptr<QLockFile> m_file; // embedded engine only; none when no file could be made
};
