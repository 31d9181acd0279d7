/*
 * Finds the holders of a company's works who get a statement with nothing on it. These have a
 * positive share of the chosen kinds of rights in some work, yet none of their works earned
 * anything of those kinds in the range. One query lists holder and work pairs ordered by holder,
 * and further queries gather the works that earned. A single pass then drops every holder met with
 * an earning work and groups the works of the others. The result is sorted by code, and each
 * holder's works by title.
 */
#include "statements/ZeroStatements.h"

#include "core/Database.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zerostatements {

namespace {

bool countsSacem(ZeroAmounts amounts)
{
    // Every value but DirectOnly counts the general-rights and phono amounts; countsDirect mirrors
    // this for the direct and foreign ones.
    return amounts != ZeroAmounts::DirectOnly;
}

bool countsDirect(ZeroAmounts amounts)
{
    return amounts != ZeroAmounts::SacemOnly;
}

QString positive(const QString& field)
{
    return u"COALESCE(s."_s + field + u", 0) > 0"_s;
}

QString anyPositive(const QStringList& fields)
{
    QStringList terms;
    for (const QString& field : fields)
        terms << positive(field);
    // Gives, for example, "(COALESCE(s.QPDep, 0) > 0 OR COALESCE(s.QPDrm, 0) > 0)", where a null
    // share counts as 0.
    return u"("_s + terms.join(u" OR "_s) + u')';
}

// The shares that make a holder expect rights of each kind.
QString shareCondition(ZeroAmounts amounts)
{
    // When both kinds count, the two groups are joined by AND: the holder needs a positive share
    // in each group on the same work row.
    QString condition;
    if (countsSacem(amounts))
        condition += u" AND "_s + anyPositive({u"QPDep"_s, u"QPDrm"_s, u"QPPhono"_s});
    if (countsDirect(amounts))
        condition += u" AND "_s
                     + anyPositive({u"QPDivers"_s, u"QPEtranger"_s, u"QPRecueils"_s, u"QPPartitions"_s,
                                    u"QPLicences"_s, u"QPEtDep"_s, u"QPEtDrm"_s, u"QPEtPhono"_s, u"QPEtDivers"_s,
                                    u"QPEtRecueils"_s, u"QPEtPartitions"_s, u"QPEtLicences"_s});
    return condition;
}

void addCodes(QSet<QString>& codes, QSqlQuery query)
{
    while (query.next())
        codes.insert(query.value(0).toString());
}

// The works that brought an amount of the rights concerned in the range.
QSet<QString> worksThatEarned(Database& db, const Criteria& c)
{
    // The same distribution numbers bound NumRepart in the general and phono tables and periode in
    // the direct rights.
    const QVariantList range{c.firstNumber, c.lastNumber};
    QSet<QString> earned;
    if (countsSacem(c.amounts)) {
        addCodes(earned, db.select(u"SELECT DISTINCT COCV FROM RepartDG WHERE NumRepart >= ? AND NumRepart <= ? "
                                   "AND (COALESCE(MontantDEP, 0) <> 0 OR COALESCE(MontantDRM, 0) <> 0)"_s,
                                   range));
        addCodes(earned, db.select(u"SELECT DISTINCT Cocv FROM RepartPhono WHERE NumRepart >= ? AND NumRepart <= ? "
                                   "AND COALESCE(Montant, 0) <> 0"_s,
                                   range));
    }
    if (countsDirect(c.amounts)) {
        addCodes(earned, db.select(u"SELECT DISTINCT cocv FROM DroitsDirects WHERE periode >= ? AND periode <= ? "
                                   "AND COALESCE(montant, 0) <> 0 AND cocv IS NOT NULL"_s,
                                   range));
        // A collection sold earns for each of its works, though its lines
        // name none.
        addCodes(earned, db.select(u"SELECT DISTINCT r.cocv FROM DroitsDirects dd "
                                   "JOIN roeu r ON r.id_recueil = dd.id_recueil "
                                   "WHERE dd.periode >= ? AND dd.periode <= ? AND COALESCE(dd.montant, 0) <> 0"_s,
                                   range));
    }
    return earned;
}

// As the searches of the lists: "*" a joker, "!" the escape character on
// both engines.
QString startsWithPattern(const QString& typed)
{
    // Escapes "!" first, then adds the trailing % and turns * into %: "Du*ont" gives "Du%ont%",
    // and "A!B" gives "A!!B%".
    QString pattern = QString(typed).replace(u"!"_s, u"!!"_s) + u'%';
    pattern.replace(u'*', u'%');
    return pattern;
}

} // namespace

QList<ZeroHolder> select(Database& db, const Criteria& c)
{
    QString sql = u"SELECT ad.CodeCle, ad.Nom, COALESCE(ad.Adr1, ''), COALESCE(ad.Adr2, ''), COALESCE(ad.Adr3, ''), "
                  "COALESCE(ad.Adr4, ''), o.Cocv, o.TitreLong FROM OAd s "
                  "JOIN OEU o ON o.Cocv = s.Cocv JOIN AD ad ON ad.CodeCle = s.CodeCle "
                  "WHERE o.Societe = ?"_s;
    QVariantList params{c.company};
    if (!c.nameStart.isEmpty()) {
        sql += u" AND "_s + db.dialect().foldedLike(u"ad.Nom"_s) + u" ESCAPE '!'"_s;
        params << startsWithPattern(c.nameStart);
    }
    sql += shareCondition(c.amounts);
    // Ordering by code keeps each holder's rows together, which the pass below relies on.
    sql += u" ORDER BY ad.CodeCle, o.Cocv"_s;

    const QSet<QString> earned = worksThatEarned(db, c);
    QList<ZeroHolder> holders;
    QSet<QString> earners;
    QSet<QString> worksOfHolder; // of the last holder: two shares of a work (author and composer) send it once
    QSqlQuery q = db.select(sql, params);
    while (q.next()) {
        const QString code = q.value(0).toString();
        const QString cocv = q.value(6).toString();
        // A holder already found with an earning work skips the rest of its rows.
        if (earners.contains(code))
            continue;
        // One earning work rules out the whole holder: the holder is marked, and any entry already
        // started from earlier works is removed. For example, rows (H1, W1) and (H1, W2) with W2
        // earned leave no entry for H1.
        if (earned.contains(cocv)) {
            earners.insert(code);
            if (!holders.isEmpty() && holders.last().codecle == code)
                holders.removeLast();
            continue;
        }
        // A new code opens a new entry and clears the work set, which only tracks the current
        // holder.
        if (holders.isEmpty() || holders.last().codecle != code) {
            holders.append({code, q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString(), {}});
            worksOfHolder.clear();
        }
        if (!worksOfHolder.contains(cocv)) {
            worksOfHolder.insert(cocv);
            holders.last().works.append({cocv, q.value(7).toString()});
        }
    }
    // In code order whatever the engine's collation.
    std::stable_sort(holders.begin(), holders.end(),
                     [](const ZeroHolder& a, const ZeroHolder& b) { return a.codecle < b.codecle; });
    // Codes and titles are compared with QString's operator<, by code unit rather than by locale.
    for (ZeroHolder& holder : holders)
        std::stable_sort(holder.works.begin(), holder.works.end(),
                         [](const WorkTitle& a, const WorkTitle& b) { return a.titre < b.titre; });
    return holders;
}

} // namespace zerostatements
