#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/TextHash.h"

#include <type_traits>
#include <unordered_set>

class Database;

// Look-ups that a statement import makes for each record, remembered for the
// run so that a file naming the same works, films and discs again and again
// asks the database once per name. Each memory is bounded: past its capacity
// it starts afresh, which costs a look-up again but never a wrong answer.
namespace importlookups {

// Keys found in (or written to) the database during this run.
template <class Key = QString>
class SeenKeys {
public:
    explicit SeenKeys(qsizetype capacity = 200000) : capacity_(capacity) {}
    bool contains(const Key& key) const { return keys_.contains(key); }
    void insert(const Key& key)
    {
        if (qsizetype(keys_.size()) >= capacity_)
            keys_.clear();
        keys_.insert(key);
    }

private:
    // Texts (work codes, film links) are looked up for nearly every record:
    // a plain hash of their characters costs less than QHash's seeded one.
    using Set = std::conditional_t<std::is_same_v<Key, QString>, std::unordered_set<QString, TextHash>, QSet<Key>>;

    qsizetype capacity_;
    Set keys_;
};

// The last value this run wrote for each key (the details of a film...), so
// that writing the same value again can be skipped.
template <class Value, class Key = QString>
class LastValues {
public:
    explicit LastValues(qsizetype capacity = 100000) : capacity_(capacity) {}
    bool holds(const Key& key, const Value& value) const
    {
        const auto it = values_.constFind(key);
        return it != values_.constEnd() && *it == value;
    }
    void set(const Key& key, const Value& value)
    {
        if (values_.size() >= capacity_ && !values_.contains(key))
            values_.clear();
        values_.insert(key, value);
    }

private:
    qsizetype capacity_;
    QHash<Key, Value> values_;
};

// The records of a file already stored by an earlier run, found by their
// signature (file name, record number). A fresh file costs one query in all;
// a file imported before costs one per record up to the last one stored.
class StoredRecords {
public:
    // table: "RepartDG" or "RepartPhono", a fixed name.
    StoredRecords(Database& db, const QString& table, QString signature);
    bool contains(qint64 recordNumber);

private:
    Database& db_;
    QString query_;
    QString signature_;
    qint64 lastStored_ = 0;
};

// Whether the catalogue holds a work: by its code, or by the first eight
// characters of the code followed by "*" (a work registered for all its
// versions).
class KnownWorks {
public:
    explicit KnownWorks(Database& db) : db_(db) {}
    bool contains(const QString& cocv);
    // Whether this run already found the work or made it.
    bool remembered(const QString& cocv) const { return known_.contains(cocv); }
    // Which of these works the catalogue holds (contains() for many at once,
    // a few queries in all). They are remembered.
    QSet<QString> stored(const QStringList& cocvs);
    // A work the import just created.
    void add(const QString& cocv) { known_.insert(cocv); }

private:
    bool inCatalogue(const QString& cocv);

    Database& db_;
    SeenKeys<> known_;
};

} // namespace importlookups
