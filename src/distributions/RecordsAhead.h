#pragma once

#include "distributions/StatementFile.h"

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace importbatch {

// What the reading thread made of a record before the import takes it (its
// fields, read): each import derives its own.
struct PreparedRecord {
    virtual ~PreparedRecord() = default;
};
// Runs on the reading thread: it must touch neither the database nor the
// import's state.
using PrepareRecord = std::function<std::unique_ptr<PreparedRecord>(const QByteArray& record)>;

// A record's fields, read ahead by its statement's parser (parseAhead).
template <class Record>
struct ParsedAhead : PreparedRecord {
    statementfile::ParseResult<Record> parsed;
};
template <class Record>
PrepareRecord parseAhead(statementfile::ParseResult<Record> (*parse)(QByteArrayView, int), int distributionNumber)
{
    return [parse, distributionNumber](const QByteArray& record) {
        auto prepared = std::make_unique<ParsedAhead<Record>>();
        prepared->parsed = parse(record, distributionNumber);
        return prepared;
    };
}

// Reads a statement's records on a second thread, ahead of the import that
// writes them, and prepares each one there (prepare): while the import waits
// for its database, the next records are already read and parsed. At most a
// few hundred records wait, whatever the size of the file.
class RecordsAhead {
public:
    // The reader is the thread's alone until stop() (or the destructor).
    RecordsAhead(statementfile::RecordReader& reader, PrepareRecord prepare);
    ~RecordsAhead();
    RecordsAhead(const RecordsAhead&) = delete;
    RecordsAhead& operator=(const RecordsAhead&) = delete;

    // Takes the next record; false once the reader has none left (its end, or
    // a read error: see the reader once stopped).
    bool next();
    // The record taken, its 1-based number in the file and what prepare made
    // of it (none without prepare).
    const QByteArray& record() const { return current_[at_].record; }
    qint64 recordNumber() const { return current_[at_].number; }
    const PreparedRecord* prepared() const { return current_[at_].prepared.get(); }

    // Stops the reading thread and waits for it: the reader can then be
    // asked how the file ended, and next() gives nothing more.
    void stop();

private:
    struct Item {
        QByteArray record;
        qint64 number = 0;
        std::unique_ptr<PreparedRecord> prepared;
    };
    using Chunk = std::vector<Item>;

    void readAll();

    statementfile::RecordReader& reader_;
    PrepareRecord prepare_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Chunk> ready_;
    // Chunks the import is done with, destroyed by the reading thread: memory
    // goes back to the thread that took it, without the two threads
    // contending for the allocator.
    std::vector<Chunk> spent_;
    bool ended_ = false;    // the thread has read its last record
    bool stopping_ = false; // the import wants no more
    std::exception_ptr failure_;
    Chunk current_;
    size_t at_ = 0;
    bool started_ = false; // next() has been called once
    bool stopped_ = false; // stop() has been called
    std::thread thread_;
};

} // namespace importbatch
