/*
 * Preloads what the HRF2 export looks up: each holder's contract code from extmatch, one Agreement
 * per extcg code, and the three-letter to two-letter country codes from nationalites. All database
 * reads happen in the constructor; agreementOf() and nationality() are only hash lookups
 * afterwards.
 */
#include "sacem/Hrf2References.h"

#include "core/Database.h"

#include <QSqlQuery>
#include <tuple>

using namespace Qt::StringLiterals;

namespace hrf2 {

namespace {

// This is the key that chooses among extcg rows with the same code. The smallest tuple wins,
// comparing the assignor CAE, then the start date, the end date and the name, all as strings.
auto ordered(const Agreement& a)
{
    return std::tie(a.assignorCae, a.startDate, a.endDate, a.assignorName);
}

} // namespace

References::References(Database& db)
{
    QSqlQuery matches = db.select(u"SELECT idad, codecontrat FROM extmatch "
                                  u"WHERE idad IS NOT NULL AND TRIM(COALESCE(codecontrat, '')) <> '' ORDER BY id"_s);
    while (matches.next()) {
        const qint64 holder = matches.value(0).toLongLong();
        // The rows come in id order and only the first is kept, so the lowest-id row with a
        // non-blank code wins for each holder.
        if (!m_contractOfHolder.contains(holder))
            m_contractOfHolder.insert(holder, matches.value(1).toString().trimmed());
    }

    // ExtCG has no key: when a code appears twice, the same row must win on
    // both engines whatever order they return, so the choice is made here.
    QSqlQuery contracts = db.select(u"SELECT code, codeced, datedeb, datefin, nomced FROM extcg"_s);
    while (contracts.next()) {
        // The hash key is the trimmed code, while the Agreement keeps the code exactly as read.
        const QString code = contracts.value(0).toString().trimmed();
        if (code.isEmpty())
            continue;
        const Agreement a{contracts.value(0).toString(), contracts.value(1).toString(), contracts.value(2).toString(),
                          contracts.value(3).toString(), contracts.value(4).toString()};
        auto it = m_agreements.find(code);
        if (it == m_agreements.end())
            m_agreements.insert(code, a);
        else if (ordered(a) < ordered(*it))
            *it = a;
    }

    QSqlQuery countries = db.select(u"SELECT code3l, code2l FROM nationalites ORDER BY id"_s);
    while (countries.next()) {
        // The three-letter key is upper-cased so that nationality() finds it whatever the case.
        // For a repeated code, the row with the lowest id wins.
        const QString three = countries.value(0).toString().trimmed().toUpper();
        const QString two = countries.value(1).toString().trimmed();
        if (!three.isEmpty() && !two.isEmpty() && !m_twoLetterCodes.contains(three))
            m_twoLetterCodes.insert(three, two);
    }
}

std::optional<Agreement> References::agreementOf(qint64 holderId) const
{
    const auto contract = m_contractOfHolder.constFind(holderId);
    // A holder with no extmatch contract, or whose contract code is not in extcg, gives nullopt.
    if (contract == m_contractOfHolder.cend())
        return std::nullopt;
    const auto agreement = m_agreements.constFind(*contract);
    if (agreement == m_agreements.cend())
        return std::nullopt;
    return *agreement;
}

QString References::nationality(const QString& stored) const
{
    const QString code = stored.trimmed();
    // For example, "fra" is looked up as "FRA". If it is missing, the trimmed "fra" comes back as
    // it was; a two- or four-letter value is returned trimmed without any lookup.
    if (code.size() == 3)
        return m_twoLetterCodes.value(code.toUpper(), code);
    return code;
}

} // namespace hrf2
