/*
 * Reads the holding tables for the export and the simulation. whereClause() builds the conditions
 * and bound values used by both selects, so for a given filter the works and the shares cover the
 * same ExtOE rows. Works are sorted in memory by folded title, then title, then id. Shares are
 * grouped by their work's id, and each group is sorted by category weight and then share id.
 */
#include "sacem/Hrf2WaitingWorks.h"

#include "core/Database.h"
#include "core/TextFolding.h"

#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace hrf2 {

namespace {

// The conditions on ExtOE (alias e) and their bound values.
QString whereClause(const WorkFilter& filter, QVariantList& params)
{
    // Works with contracts are always required. Already exported works are left out unless asked
    // for. Values are appended in placeholder order: company, then import number.
    QString where = u" WHERE e.hascontrats = TRUE"_s;
    if (!filter.includeExported)
        where += u" AND e.numexport IS NULL"_s;
    if (filter.company) {
        where += u" AND e.idsociete = ?"_s;
        params << *filter.company;
    }
    if (filter.importNumber) {
        where += u" AND e.numimport = ?"_s;
        params << *filter.importNumber;
    }
    return where;
}

} // namespace

int categoryWeight(const QString& category)
{
    struct Weight {
        QStringView category;
        int weight;
    };
    // Matching trims the category and ignores case, so "ca " weighs 2. An unlisted category such
    // as "ARR" gets 3, between CA and E, and SE comes last.
    static constexpr Weight weights[] = {{u"A", 0}, {u"C", 1}, {u"CA", 2}, {u"E", 4}, {u"ES", 5}, {u"SE", 999}};
    const QStringView trimmed = QStringView(category).trimmed();
    for (const Weight& w : weights) {
        if (trimmed.compare(w.category, Qt::CaseInsensitive) == 0)
            return w.weight;
    }
    return 3;
}

QList<WaitingWork> waitingWorks(Database& db, const WorkFilter& filter)
{
    QVariantList params;
    const QString where = whereClause(filter, params);
    QSqlQuery q = db.select(u"SELECT e.id, e.titre, e.cotage, e.codecontrat, e.nationalite, e.codesacem, "
                            u"e.soustitre FROM extoe e"_s
                                + where,
                            params);
    // Each title is folded once, not at every comparison: the order is
    // nameorder's (folded title, then title) and the id breaks the last ties.
    struct Sorted {
        QString folded;
        WaitingWork work;
    };
    QList<Sorted> sorted;
    while (q.next()) {
        WaitingWork w{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
        sorted.append({foldForSearch(w.titre), std::move(w)});
    }
    std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (const int folded = a.folded.compare(b.folded); folded != 0)
            return folded < 0;
        if (a.work.titre != b.work.titre)
            return a.work.titre < b.work.titre;
        // The id decides between equal titles, so std::sort's lack of stability does not change
        // the order between runs.
        return a.work.id < b.work.id;
    });
    QList<WaitingWork> works;
    works.reserve(sorted.size());
    for (Sorted& s : sorted)
        works.append(std::move(s.work));
    return works;
}

QHash<qint64, QList<WaitingShare>> waitingShares(Database& db, const WorkFilter& filter)
{
    QVariantList params;
    const QString where = whereClause(filter, params);
    // The shares are filtered on their work's conditions through the join on e. The LEFT JOIN
    // keeps a share whose extad row is gone; holderId then stays unset.
    QSqlQuery q = db.select(u"SELECT o.idoe, o.idextoad, o.categorie, o.pown, o.pcoll, o.mown, o.mcoll, "
                            u"o.lettrage, o.control, a.id, a.nom, a.codecae "
                            u"FROM extoad o JOIN extoe e ON e.id = o.idoe LEFT JOIN extad a ON a.id = o.idad"_s
                                + where,
                            params);
    QHash<qint64, QList<WaitingShare>> shares;
    while (q.next()) {
        WaitingShare s;
        // The share's own id comes from column 1, while column 0, the work id, serves only as the
        // grouping key.
        s.id = q.value(1).toLongLong();
        s.categorie = q.value(2).toString();
        s.weight = categoryWeight(s.categorie);
        s.pOwn = q.value(3).toDouble();
        s.pColl = q.value(4).toDouble();
        s.mOwn = q.value(5).toDouble();
        s.mColl = q.value(6).toDouble();
        s.lettrage = q.value(7).toString();
        s.control = q.value(8).toBool();
        if (!q.value(9).isNull())
            s.holderId = q.value(9).toLongLong();
        s.nom = q.value(10).toString();
        s.codecae = q.value(11).toString();
        shares[q.value(0).toLongLong()].append(std::move(s));
    }
    for (QList<WaitingShare>& list : shares) {
        std::sort(list.begin(), list.end(), [](const WaitingShare& a, const WaitingShare& b) {
            return a.weight != b.weight ? a.weight < b.weight : a.id < b.id;
        });
    }
    return shares;
}

} // namespace hrf2
