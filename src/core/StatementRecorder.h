#pragma once

#include <QString>
#include <QVariant>

// Sees each call a connection makes to its engine, with its values, before it
// runs: a benchmark records what an import sends and sends it again, alone,
// to another database, to weigh the import's own work against its SQL.
class StatementRecorder {
public:
    enum class Call {
        Exec,              // Database::exec
        Select,            // Database::select, read to its last row
        ForEachRow,        // Database::forEachRow
        Scalar,            // Database::scalar
        FirstRow,          // Database::firstRow
        InsertReturningId, // Database::insertReturningId (table and idColumn set)
        ExecWith,          // Database::execWith on the embedded engine
        FirstRowWith,      // Database::firstRowWith on the embedded engine
        InsertReturningIdWith, // Database::insertReturningIdWith on the embedded engine
        Repeated,          // Database::execRepeated
        Begin,
        Commit,
        Rollback,
    };
    struct Recorded {
        Call call = Call::Exec;
        QString sql;
        QVariantList params;
        QString table;
        QString idColumn;
    };

    virtual ~StatementRecorder() = default;
    virtual void record(const Recorded& call) = 0;
};
