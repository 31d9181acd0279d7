/*
 * Works out, for each work of one holder, what was collected and how much of it went out at the
 * payout rates, plus a weighted share of three families of rights. net() first sums each work's
 * rates over all its holders into a Rates array indexed like kRateColumns. It then adds the
 * general distributions, the phono distributions and the direct rights into one row per cocv.
 * weighted() gets, in one query, the holder's shares against the author-side shares. Both keep
 * only works the holder has in oad that still exist in oeu, and sort them by title, then cocv.
 */
#include "catalogue/HolderProfitability.h"

#include "core/Database.h"
#include "core/Money.h"

#include <QHash>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The payout rate of every family, in the order the totals query reads them.
constexpr std::array<const char*, 15> kRateColumns{"qpdep",       "qpdrm",        "qpphono",      "qpdivers",
                                                   "qplicences",  "qprecueils",   "qppartitions", "qpetranger",
                                                   "qpetphono",   "qpetdep",      "qpetdrm",      "qpetdivers",
                                                   "qpetlicences", "qpetrecueils", "qpetpartitions"};

// The rate column of each kind of direct rights.
int rateIndexOfKind(const QString& kind)
{
    // A kind that is not listed maps to an empty name, matches no column, and gives -1.
    static const QHash<QString, QString> columns{
        {u"DEP"_s, u"qpdep"_s},          {u"DRM"_s, u"qpdrm"_s},          {u"PHO"_s, u"qpphono"_s},
        {u"ETR"_s, u"qpetranger"_s},     {u"PAP"_s, u"qppartitions"_s},   {u"ALB"_s, u"qprecueils"_s},
        {u"LIC"_s, u"qplicences"_s},     {u"DIV"_s, u"qpdivers"_s},       {u"ETDEP"_s, u"qpetdep"_s},
        {u"ETDRM"_s, u"qpetdrm"_s},      {u"ETPHO"_s, u"qpetphono"_s},    {u"ETDIV"_s, u"qpetdivers"_s},
        {u"ETPAP"_s, u"qpetpartitions"_s}, {u"ETALB"_s, u"qpetrecueils"_s}, {u"ETLIC"_s, u"qpetlicences"_s}};
    // The kind is trimmed and uppercased, so " dep" becomes DEP, then qpdep, then index 0.
    const QString column = columns.value(kind.trimmed().toUpper());
    for (std::size_t i = 0; i < kRateColumns.size(); ++i)
        if (column == QLatin1StringView(kRateColumns[i]))
            return int(i);
    return -1;
}

using Rates = std::array<double, kRateColumns.size()>;

// Each use binds the holder code as one more parameter.
const QString kHolderWorks = u"(SELECT cocv FROM oad WHERE codecle = ?)"_s;
// kInCatalogue and kTitle refer to the alias x, so every outer query must name its table x.
const QString kInCatalogue = u"EXISTS (SELECT 1 FROM oeu w WHERE w.cocv = x.cocv)"_s;
const QString kTitle = u"(SELECT MAX(w.titrelong) FROM oeu w WHERE w.cocv = x.cocv)"_s;

template <typename Row>
void sortByTitle(QList<Row>& rows)
{
    // QString::compare is case-sensitive. Equal titles fall back to cocv, so the order is the same
    // from one run to the next.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const int byTitle = QString::compare(a.titre, b.titre);
        return byTitle != 0 ? byTitle < 0 : a.cocv < b.cocv;
    });
}

} // namespace

QList<HolderProfitability::NetRow> HolderProfitability::net(const QString& codeCle)
{
    // The payout rates of a work: the sum of the shares of all its holders.
    QHash<QString, Rates> totals;
    {
        // One SUM per rate column, so query value i + 1 holds rate i.
        QString sums;
        for (const char* column : kRateColumns)
            sums += u", SUM(COALESCE(a."_s + QLatin1StringView(column) + u", 0))"_s;
        // The sums run over every holder of each work, not only this holder's rows. The rates are
        // percentages, divided by 100 where they are used.
        QSqlQuery q = m_db.select(u"SELECT a.cocv"_s + sums + u" FROM oad a WHERE a.cocv IN "_s + kHolderWorks
                                      + u" GROUP BY a.cocv"_s,
                                  {codeCle});
        while (q.next()) {
            Rates rates{};
            for (std::size_t i = 0; i < rates.size(); ++i)
                rates[i] = q.value(int(i) + 1).toDouble();
            totals.insert(q.value(0).toString(), rates);
        }
    }

    QList<NetRow> rows;
    QHash<QString, qsizetype> index;
    // Equal cocv values from the three sources share one row. The returned reference points into
    // rows, and it stays valid only until the next call appends; each loop uses it before calling
    // entry again.
    auto entry = [&](const QString& cocv, const QString& titre) -> NetRow& {
        const auto found = index.constFind(cocv);
        if (found != index.constEnd())
            return rows[*found];
        index.insert(cocv, rows.size());
        rows << NetRow{cocv, titre, 0, 0};
        return rows.last();
    };
    // A work with no rate totals, or a kind with index -1, pays out at 0.
    auto rate = [&](const QString& cocv, int i) {
        const auto found = totals.constFind(cocv);
        return found == totals.constEnd() || i < 0 ? 0.0 : (*found)[std::size_t(i)];
    };

    // Each distribution line is read once per work: the holder's works come
    // from a sub-query, never from a join that repeats the line per share.
    QSqlQuery dg = m_db.select(u"SELECT x.cocv, "_s + kTitle
                                   + u", SUM(COALESCE(x.montantdep, 0)), SUM(COALESCE(x.montantdrm, 0)) "
                                     u"FROM repartdg x WHERE x.cocv IN "_s
                                   + kHolderWorks + u" AND "_s + kInCatalogue + u" GROUP BY x.cocv"_s,
                               {codeCle});
    while (dg.next()) {
        const QString cocv = dg.value(0).toString();
        const double dep = dg.value(2).toDouble();
        const double drm = dg.value(3).toDouble();
        NetRow& row = entry(cocv, dg.value(1).toString());
        row.collecte += dep + drm;
        // For example, dep 100 and drm 50 with qpdep 40 and qpdrm 20 give collecte 150 and reverse
        // 40 + 10 = 50.
        row.reverse += dep * rate(cocv, 0) / 100 + drm * rate(cocv, 1) / 100;
    }

    QSqlQuery phono = m_db.select(u"SELECT x.cocv, "_s + kTitle
                                      + u", SUM(COALESCE(x.montant, 0)) FROM repartphono x WHERE x.cocv IN "_s
                                      + kHolderWorks + u" AND "_s + kInCatalogue + u" GROUP BY x.cocv"_s,
                                  {codeCle});
    while (phono.next()) {
        const QString cocv = phono.value(0).toString();
        const double amount = phono.value(2).toDouble();
        NetRow& row = entry(cocv, phono.value(1).toString());
        row.collecte += amount;
        row.reverse += amount * rate(cocv, 2) / 100;
    }

    // Direct rights are read line by line, in id order. Each amount is multiplied by the
    // currency's taux from parites; an unknown currency gives 0, so that line counts for nothing.
    QSqlQuery direct = m_db.select(
        u"SELECT x.cocv, "_s + kTitle
            + u", x.typedroits, x.credit, COALESCE(x.montant, 0), "
              u"COALESCE((SELECT MAX(p.taux) FROM parites p WHERE p.code = x.devise), 0), COALESCE(x.quantite, 0) "
              u"FROM droitsdirects x WHERE x.cocv IN "_s
            + kHolderWorks + u" AND "_s + kInCatalogue + u" ORDER BY x.id"_s,
        {codeCle});
    static const QStringList kPerCopy{u"PAP"_s, u"ALB"_s, u"ETPAP"_s, u"ETALB"_s};
    while (direct.next()) {
        const QString cocv = direct.value(0).toString();
        const QString kind = direct.value(2).toString().trimmed().toUpper();
        // A credit line adds and any other line subtracts.
        const double sign = direct.value(3).toBool() ? 1.0 : -1.0;
        double value = direct.value(4).toDouble() * direct.value(5).toDouble() * sign;
        const int quantity = direct.value(6).toInt();
        // Per-copy kinds are multiplied by the quantity when it is positive. For example, a PAP
        // credit of 2 at taux 1 with quantity 30 gives 60, and qppartitions 50 then pays out
        // 30.00.
        if (quantity > 0 && kPerCopy.contains(kind))
            value *= quantity;
        NetRow& row = entry(cocv, direct.value(1).toString());
        row.collecte += value;
        // Only the direct lines are rounded to cents, one by one. The distribution totals above
        // are left unrounded.
        row.reverse += money::roundCents(value * rate(cocv, rateIndexOfKind(kind)) / 100);
    }

    sortByTitle(rows);
    return rows;
}

QList<HolderProfitability::WeightedRow> HolderProfitability::weighted(const QString& codeCle)
{
    // These categories form the author side that the holder's share is divided by.
    const QString authorSide =
        u"a.categorie IN ('A', 'AC', 'CA', 'AR', 'AD', 'C')"_s;
    auto holderShare = [](const QString& column) -> QString {
        return u"SUM(CASE WHEN a.codecle = ? THEN COALESCE(a."_s + column + u", 0) ELSE 0 END)"_s;
    };
    auto authorShare = [&](const QString& column) -> QString {
        return u"SUM(CASE WHEN "_s + authorSide + u" THEN COALESCE(a."_s + column + u", 0) ELSE 0 END)"_s;
    };
    // The inner query groups the holder's works and sums the shares per family. The outer query
    // keeps works where the holder has a positive share in at least one family and that are still
    // in oeu. The three income sub-queries are NULL for a work with no distribution.
    const QString sql = u"SELECT x.cocv, "_s + kTitle + u", x.gendep, x.depad, x.gendrm, x.drmad, x.genphono, x.phonoad, "
        u"(SELECT SUM(r.montantdep) FROM repartdg r WHERE r.cocv = x.cocv), "
        u"(SELECT SUM(r.montantdrm) FROM repartdg r WHERE r.cocv = x.cocv), "
        u"(SELECT SUM(r.montant) FROM repartphono r WHERE r.cocv = x.cocv) FROM (SELECT a.cocv, "_s
        + holderShare(u"qpdepsacem"_s) + u" AS gendep, "_s + authorShare(u"qpdepsacem"_s) + u" AS depad, "_s
        + holderShare(u"qpdrmsacem"_s) + u" AS gendrm, "_s + authorShare(u"qpdrmsacem"_s) + u" AS drmad, "_s
        + holderShare(u"qpphonosacem"_s) + u" AS genphono, "_s + authorShare(u"qpphonosacem"_s)
        + u" AS phonoad FROM oad a WHERE a.cocv IN "_s + kHolderWorks
        + u" GROUP BY a.cocv) x WHERE (x.gendep > 0 OR x.gendrm > 0 OR x.genphono > 0) AND "_s + kInCatalogue;
    // There are three placeholders from holderShare and one from kHolderWorks, so the code is
    // bound four times.
    QSqlQuery q = m_db.select(sql, {codeCle, codeCle, codeCle, codeCle});

    // taux is 100 × holder / authors: a holder share of 25 against authors 50 gives 50, and
    // montant is then half the income. When authors is 0 both stay at their defaults, and a null
    // income leaves montant at its default.
    auto part = [](const QVariant& income, double holder, double authors) {
        WeightedPart p;
        if (authors > 0) {
            p.taux = 100 * holder / authors;
            if (!income.isNull())
                p.montant = income.toDouble() * holder / authors;
        }
        return p;
    };
    QList<WeightedRow> rows;
    while (q.next()) {
        WeightedRow row;
        row.cocv = q.value(0).toString();
        row.titre = q.value(1).toString();
        // Values 8 to 10 are the incomes, and the pairs 2/3, 4/5 and 6/7 are the holder and author
        // shares.
        row.dep = part(q.value(8), q.value(2).toDouble(), q.value(3).toDouble());
        row.drm = part(q.value(9), q.value(4).toDouble(), q.value(5).toDouble());
        row.phono = part(q.value(10), q.value(6).toDouble(), q.value(7).toDouble());
        rows << row;
    }
    sortByTitle(rows);
    return rows;
}
