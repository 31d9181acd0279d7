#pragma once

#include <QString>
#include <functional>

class Database;

// Gives out the codes of records created by hand: "NS" + six digits for a
// rights holder, "N" + nine digits for a work (the "N0" range for the copies
// made by duplication). The next code follows the highest one of its range
// and skips any code already used.
//
// Call these inside the transaction that stores the new record: they hold a
// lock until that transaction ends, so two workstations creating at the same
// time never get the same code.
class CodeAllocator {
public:
    explicit CodeAllocator(Database& db) : m_db(db) {}

    QString nextRightsHolderKey();
    QString nextWorkCode();
    QString nextDuplicateWorkCode();

    // Called between reading the highest code and checking the candidates;
    // lets a test store a row "meanwhile".
    void setBeforeCheckHook(std::function<void()> hook) { m_beforeCheck = std::move(hook); }

private:
    struct Range {
        QString table;
        QString column;
        QString low;     // first code of the range
        QString high;    // last code of the range
        QString prefix;  // dropped from the highest code to read its number
        int digits;      // width of the number in a new code
    };
    QString next(const Range& range);

    Database& m_db;
    std::function<void()> m_beforeCheck;
};
