/*
 * Hands out the next free code of a fixed range. It locks on the range's table until commit, reads
 * the highest code inside the range, and then steps up from that code's number until it finds a
 * code that no row uses. The three public methods only choose the range; next() does all the work.
 */
#include "catalogue/CodeAllocator.h"

#include "core/Database.h"
#include "core/Money.h"

using namespace Qt::StringLiterals;

QString CodeAllocator::nextRightsHolderKey()
{
    return next({u"AD"_s, u"CodeCle"_s, u"NS"_s, u"NS999999"_s, u"NS"_s, 6});
}

QString CodeAllocator::nextWorkCode()
{
    return next({u"OEU"_s, u"Cocv"_s, u"N"_s, u"N999999999"_s, u"N"_s, 9});
}

QString CodeAllocator::nextDuplicateWorkCode()
{
    return next({u"OEU"_s, u"Cocv"_s, u"N0"_s, u"N099999999"_s, u"N"_s, 9});
}

QString CodeAllocator::next(const Range& range)
{
    // The lock name is built from the table alone, so both OEU ranges use the same lock.
    m_db.dialect().lockUntilCommit(m_db, u"lirado-codes-"_s + range.table);

    // Table and column names are the fixed ones above, never typed text.
    const QVariant highest = m_db.scalar(u"SELECT MAX("_s + range.column + u") FROM "_s + range.table + u" WHERE "_s
                                             + range.column + u" >= ? AND "_s + range.column + u" <= ?"_s,
                                         {range.low, range.high});
    qint64 n = 0;
    const QString code = highest.toString();
    // An empty range gives a NULL MAX, and a code without the prefix or with a non-numeric tail
    // gives no number. In every such case n stays 0 and the first candidate gets number 1.
    if (code.startsWith(range.prefix)) {
        bool ok = false;
        n = code.mid(range.prefix.size()).toLongLong(&ok);
        if (!ok)
            n = 0;
    }
    if (m_beforeCheck)
        m_beforeCheck();

    const QString exists = u"SELECT COUNT(*) FROM "_s + range.table + u" WHERE "_s + range.column + u" = ?"_s;
    QString candidate;
    // Each code already taken, including one stored between the read and this loop, moves n up by
    // one. For example, with highest N000000041 and N000000042 already used, the result is
    // N000000043.
    do {
        ++n;
        candidate = range.prefix + zeroPad(n, range.digits);
    } while (m_db.scalar(exists, {candidate}).toInt() > 0);
    return candidate;
}
