#pragma once

#include "core/MultiRowInsert.h"
#include "core/TextHash.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <unordered_map>

class Database;

// The codes a partner publisher gives our works (CorOe) and our holders
// (CorAd). The codes we hand out ourselves count down from 9999999, below the
// lowest of the partner's codes above 9000000, and never reuse a code the
// partner already has. Codes are compared as numbers in the program: a
// partner's code need not be a number.
namespace partnercodes {

enum class Kind { Work, Holder };

// Held until commit by whoever hands out codes, so that two workstations
// never give the same code to two works.
QString lockName();

class Allocator {
public:
    Allocator(Database& db, Kind kind, qint64 partnerId);
    ~Allocator();

    // The partner's code of a work (cocv) or holder (codecle); a new one when
    // it has none, stored by writeNewCodes().
    QString codeOf(const QString& key);
    // Stores the codes handed out since the last call, in a few multi-row
    // statements; to run in the transaction that holds the lock.
    void writeNewCodes();
    // The holder is the partner itself, written in no record.
    bool isSubPublisher(const QString& codecle) const { return m_subPublishers.contains(codecle); }
    int created() const { return m_created; }

private:
    Kind m_kind;
    qint64 m_partnerId;
    std::unordered_map<QString, QString, TextHash> m_codes;
    QSet<QString> m_subPublishers;
    std::unique_ptr<MultiRowInsert> m_newCodes;
    QSet<qint64> m_taken;
    qint64 m_next = 9999999;
    int m_created = 0;
};

} // namespace partnercodes
