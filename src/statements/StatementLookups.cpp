/*
 * Fills the two drop-down lists of the statement windows from the database. Each list holds key
 * and name pairs sorted by name through the lirado_fold SQL function, with the key breaking ties.
 */
#include "statements/StatementLookups.h"

#include "core/Database.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace statementlookups {

QList<LookupItem> groupHolders(Database& db)
{
    QList<LookupItem> items;
    QSqlQuery q = db.select(u"SELECT CodeCle, Nom FROM AD WHERE IsGroupeAd = TRUE ORDER BY lirado_fold(Nom), CodeCle"_s);
    while (q.next())
        items.append({q.value(0).toString(), q.value(1).toString()});
    return items;
}

QList<LookupItem> thirdParties(Database& db)
{
    QList<LookupItem> items;
    // Here the key is read as an int id, unlike the text CodeCle of groupHolders.
    QSqlQuery q = db.select(u"SELECT id, nom FROM Tiers ORDER BY lirado_fold(nom), id"_s);
    while (q.next())
        items.append({q.value(0).toInt(), q.value(1).toString()});
    return items;
}

} // namespace statementlookups
