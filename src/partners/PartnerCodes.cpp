/*
 * Hands out a partner's codes for our works or holders. The constructor reads every correspondence
 * row of the partner in id order, keeps each key's code, marks each numeric code as taken and sets
 * the countdown just below the lowest numeric code above 9000000. codeOf then returns a known
 * code, or takes the next free number going down and queues its row. writeNewCodes sends the
 * queued rows. Holder keys whose code is the sub-publisher mark are kept apart for isSubPublisher.
 */
#include "partners/PartnerCodes.h"

#include "core/Database.h"
#include "core/SqlRow.h"

using namespace Qt::StringLiterals;

namespace partnercodes {

namespace {

// kHighest is the largest code that fits the 7 digits of the files; codes above kOwnCodesAbove are
// the band our own codes count down in.
constexpr qint64 kHighest = 9999999;
constexpr qint64 kOwnCodesAbove = 9000000;
const QString kSubPublisherMark = u"SOUSED"_s;

// A code on 7 digits, "0" on the left; written digit by digit, as a first
// shipment hands out tens of thousands of them.
QString codeText(qint64 code)
{
    // Zero, negative or over-long values go through arg, whose width is only a minimum, so a
    // longer value is not cut.
    if (code <= 0 || code > kHighest)
        return u"%1"_s.arg(code, 7, 10, QChar(u'0'));
    QString text(7, Qt::Uninitialized);
    QChar* digit = text.data() + 7;
    // Fills the digits from the right: 42 gives "0000042" after seven divisions by ten.
    for (int i = 0; i < 7; ++i, code /= 10)
        *--digit = QChar(char16_t(u'0' + code % 10));
    return text;
}

} // namespace

QString lockName()
{
    return u"codes-correspondance"_s;
}

Allocator::Allocator(Database& db, Kind kind, qint64 partnerId)
    : m_kind(kind)
    , m_partnerId(partnerId)
{
    const QString sql = kind == Kind::Work ? u"SELECT cocv, num FROM coroe WHERE idexpediteur = ? ORDER BY id"_s
                                           : u"SELECT codecle, num FROM corad WHERE idexpediteur = ? ORDER BY id"_s;
    qint64 lowestAbove = 0;
    // Rows come in id order and try_emplace keeps the first code met for a key. A row with an
    // empty key still marks its number as taken.
    db.forEachRow(sql, {partnerId}, [this, &lowestAbove](const SqlRow& row) {
        const QString key = row.text(0);
        const QString code = row.text(1).trimmed();
        if (!key.isEmpty())
            m_codes.try_emplace(key, code);
        bool numeric = false;
        const qint64 value = code.toLongLong(&numeric);
        if (!numeric)
            return;
        m_taken.insert(value);
        // A code too long for the files says nothing of where ours stand.
        if (value > kOwnCodesAbove && value <= kHighest && (lowestAbove == 0 || value < lowestAbove))
            lowestAbove = value;
    });
    // Example: partner codes 9000500 and 9100000 give lowestAbove 9000500, so our first code is
    // 9000499. With no code above 9000000 the count starts at 9999999.
    m_next = lowestAbove > 0 ? lowestAbove - 1 : kHighest;
    for (const auto& [key, code] : m_codes) {
        if (kind == Kind::Holder && code == kSubPublisherMark)
            m_subPublishers.insert(key);
    }
    m_newCodes = std::make_unique<MultiRowInsert>(
        db, kind == Kind::Work ? u"coroe"_s : u"corad"_s,
        QStringList{kind == Kind::Work ? u"cocv"_s : u"codecle"_s, u"num"_s, u"idexpediteur"_s});
}

Allocator::~Allocator() = default;

QString Allocator::codeOf(const QString& key)
{
    const auto known = m_codes.find(key);
    // A key stored with an empty code gets a new code, which insert_or_assign writes over the
    // empty one.
    if (known != m_codes.end() && !known->second.isEmpty())
        return known->second;
    // Steps down past every number the partner or this allocator already holds.
    while (m_next > 0 && m_taken.contains(m_next))
        --m_next;
    const QString code = codeText(m_next);
    // The post-decrement makes the next call start one lower.
    m_taken.insert(m_next--);
    m_newCodes->add({key, code, m_partnerId});
    m_codes.insert_or_assign(key, code);
    ++m_created;
    return code;
}

void Allocator::writeNewCodes()
{
    m_newCodes->write();
}

} // namespace partnercodes
