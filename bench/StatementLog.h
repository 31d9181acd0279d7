#pragma once

#include "core/StatementRecorder.h"

#include <QDataStream>
#include <QFile>
#include <QHash>

class Database;

// The calls a connection makes, written to a file as they are made, and sent
// again, alone, to another database: what an operation would cost if only its
// statements counted, with no reading, parsing or bookkeeping of its own.
class StatementLog : public StatementRecorder {
public:
    explicit StatementLog(const QString& path);
    void record(const Recorded& call) override;
    // Writes what is still buffered; the log can then be replayed.
    void close();

    struct Replayed {
        double seconds = 0;   // wall time of the calls alone
        double processor = 0; // processor time of the calls alone
        qint64 calls = 0;
        qint64 failures = 0;  // statements refused again (the operation met them too)
    };
    // Sends every call of the log at path to target, in order, with its
    // values; rows of queries are read to the last. Only the calls are timed:
    // the log is read by chunks in between.
    static Replayed replay(const QString& path, Database& target);

private:
    QFile file_;
    QDataStream out_;
    QHash<QString, qint32> sqlIds_; // each text is written once, then named by its number
};
