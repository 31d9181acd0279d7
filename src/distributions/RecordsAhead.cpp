#include "distributions/RecordsAhead.h"

#include "distributions/StatementFile.h"

namespace importbatch {

namespace {
// Records handed over together, under one lock: per record, the lock would
// cost more than some of the records' writes.
constexpr size_t kChunkRecords = 64;
// Chunks read and prepared ahead of the import at most.
constexpr size_t kChunksAhead = 8;
} // namespace

RecordsAhead::RecordsAhead(statementfile::RecordReader& reader, PrepareRecord prepare)
    : reader_(reader), prepare_(std::move(prepare)), thread_([this] { readAll(); })
{
}

RecordsAhead::~RecordsAhead()
{
    stop();
}

void RecordsAhead::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
    // Nothing more comes once stopped.
    stopped_ = true;
}

void RecordsAhead::readAll()
{
    try {
        bool more = true;
        while (more) {
            std::vector<Chunk> spent;
            {
                const std::lock_guard lock(mutex_);
                spent.swap(spent_);
            }
            spent.clear();
            Chunk chunk;
            chunk.reserve(kChunkRecords);
            while (chunk.size() < kChunkRecords && (more = reader_.next())) {
                Item item{reader_.record(), reader_.recordNumber(), nullptr};
                if (prepare_)
                    item.prepared = prepare_(item.record);
                chunk.push_back(std::move(item));
            }
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || ready_.size() < kChunksAhead; });
            if (stopping_)
                return;
            if (!chunk.empty())
                ready_.push_back(std::move(chunk));
            ended_ = !more;
            lock.unlock();
            changed_.notify_all();
        }
    } catch (...) {
        const std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
        ended_ = true;
    }
    changed_.notify_all();
}

bool RecordsAhead::next()
{
    if (stopped_)
        return false;
    if (started_ && at_ + 1 < current_.size()) {
        ++at_;
        return true;
    }
    started_ = true;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty() || ended_; });
    if (ready_.empty()) {
        current_.clear();
        at_ = 0;
        if (failure_)
            std::rethrow_exception(failure_);
        return false;
    }
    if (!current_.empty())
        spent_.push_back(std::move(current_));
    current_ = std::move(ready_.front());
    ready_.pop_front();
    at_ = 0;
    lock.unlock();
    changed_.notify_all();
    return true;
}

} // namespace importbatch
