/*
 * Lists the ExtOE works that carry both a SACEM code and a return date. select() gives the bare
 * query without order so callers can add their own; list() orders it by latest return first, with
 * id breaking ties between equal dates.
 */
#include "sacem/ReturnedWorks.h"

#include "core/Database.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace returnedworks {

SqlSelect select()
{
    return {u"SELECT id, cotage, codesacem, titre, dateretoursacem, numimport, numexport FROM ExtOE "
            u"WHERE CodeSacem IS NOT NULL AND CodeSacem <> '' AND DateRetourSacem IS NOT NULL"_s,
            {}};
}

QList<Row> list(Database& db)
{
    QList<Row> rows;
    const SqlSelect works = select();
    QSqlQuery q = db.select(works.sql + u" ORDER BY DateRetourSacem DESC, id"_s, works.params);
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toDateTime(), q.value(5), q.value(6)});
    return rows;
}

} // namespace returnedworks
