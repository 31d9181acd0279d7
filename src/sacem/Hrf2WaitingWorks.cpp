#include "sacem/Hrf2WaitingWorks.h"

#include "core/Database.h"
#include "core/NameOrder.h"

#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace hrf2 {

namespace {

// The conditions on ExtOE (alias e) and their bound values.
QString whereClause(const WorkFilter& filter, QVariantList& params)
{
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
    static const QHash<QString, int> weights{{u"A"_s, 0}, {u"C"_s, 1}, {u"CA"_s, 2},
                                             {u"E"_s, 4}, {u"ES"_s, 5}, {u"SE"_s, 999}};
    return weights.value(category.trimmed().toUpper(), 3);
}

QList<WaitingWork> waitingWorks(Database& db, const WorkFilter& filter)
{
    QVariantList params;
    const QString where = whereClause(filter, params);
    QSqlQuery q = db.select(u"SELECT e.id, e.titre, e.cotage, e.codecontrat, e.nationalite, e.codesacem, "
                            u"e.soustitre FROM extoe e"_s
                                + where,
                            params);
    QList<WaitingWork> works;
    while (q.next())
        works.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString(), q.value(6).toString()});
    std::sort(works.begin(), works.end(), [](const WaitingWork& a, const WaitingWork& b) {
        if (a.titre != b.titre)
            return nameorder::less(a.titre, b.titre);
        return a.id < b.id;
    });
    return works;
}

QHash<qint64, QList<WaitingShare>> waitingShares(Database& db, const WorkFilter& filter)
{
    QVariantList params;
    const QString where = whereClause(filter, params);
    QSqlQuery q = db.select(u"SELECT o.idoe, o.idextoad, o.categorie, o.pown, o.pcoll, o.mown, o.mcoll, "
                            u"o.lettrage, o.control, a.id, a.nom, a.codecae "
                            u"FROM extoad o JOIN extoe e ON e.id = o.idoe LEFT JOIN extad a ON a.id = o.idad"_s
                                + where,
                            params);
    QHash<qint64, QList<WaitingShare>> shares;
    while (q.next()) {
        WaitingShare s;
        s.id = q.value(1).toLongLong();
        s.categorie = q.value(2).toString();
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
            const int wa = categoryWeight(a.categorie);
            const int wb = categoryWeight(b.categorie);
            return wa != wb ? wa < wb : a.id < b.id;
        });
    }
    return shares;
}

} // namespace hrf2
