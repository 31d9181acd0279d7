#include "catalogue/Works.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace works {

void removeWithRecords(Database& db, const QString& cocv)
{
    Transaction transaction(db);
    for (const QString& table : {u"oad"_s, u"autorisations"_s, u"commercialisations"_s, u"soused"_s, u"formats"_s,
                                 u"oegroupes"_s, u"oeu"_s})
        db.exec(u"DELETE FROM "_s + table + u" WHERE cocv = ?"_s, {cocv});
    transaction.commit();
}

void removeWorkRow(Database& db, const QString& cocv)
{
    db.exec(u"DELETE FROM oeu WHERE cocv = ?"_s, {cocv});
}

int removeWorksWithoutShares(Database& db)
{
    return db.exec(u"DELETE FROM oeu WHERE NOT cocv IN (SELECT DISTINCT cocv FROM oad WHERE cocv IS NOT NULL)"_s);
}

namespace {

QString folded(const QString& memo, const QString& first, const QString& second)
{
    QStringList parts;
    if (!memo.isEmpty())
        parts << memo;
    parts << first << second;
    return parts.join(u'\n');
}

const QString kPending = u"SELECT cocv, contratcondpartmemo, contratcondpart1, contratcondpart2 FROM oeu "
                         u"WHERE COALESCE(contratcondpart1, '') <> '' OR COALESCE(contratcondpart2, '') <> ''"_s;

int foldRows(Database& db, const QString& sql, const QVariantList& params)
{
    struct Row {
        QString cocv, memo, first, second;
    };
    QList<Row> rows;
    QSqlQuery q = db.select(sql, params);
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    Transaction transaction(db);
    for (const Row& r : rows)
        db.exec(u"UPDATE oeu SET contratcondpartmemo = ?, contratcondpart1 = '', contratcondpart2 = '' "
                u"WHERE cocv = ?"_s,
                {folded(r.memo, r.first, r.second), r.cocv});
    transaction.commit();
    return int(rows.size());
}

} // namespace

bool foldContractConditions(Database& db, const QString& cocv)
{
    return foldRows(db, kPending + u" AND cocv = ?"_s, {cocv}) > 0;
}

int foldAllContractConditions(Database& db)
{
    return foldRows(db, kPending, {});
}

SqlSelect withoutShares()
{
    return {u"SELECT cocv, CASE WHEN COALESCE(titrelong, '') = '' THEN titresacem ELSE titrelong END AS titre "
            u"FROM oeu o WHERE NOT cocv IN (SELECT DISTINCT cocv FROM oad WHERE cocv IS NOT NULL) ORDER BY cocv"_s,
            {}};
}

} // namespace works
