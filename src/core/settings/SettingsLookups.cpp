#include "core/settings/SettingsLookups.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace settingslookups {

namespace {

QList<LookupItem> read(Database& db, const QString& sql)
{
    QList<LookupItem> items;
    QSqlQuery query = db.select(sql);
    while (query.next())
        items.append({query.value(0).toLongLong(), query.value(1).toString()});
    return items;
}

} // namespace

QList<LookupItem> movementTypes(Database& db)
{
    return read(db, u"SELECT id, Libelle FROM TypeMvts ORDER BY Libelle, id"_s);
}

QList<LookupItem> depots(Database& db)
{
    return read(db, u"SELECT id, Nom FROM Depots ORDER BY Nom, id"_s);
}

QList<LookupItem> companies(Database& db)
{
    return read(db, u"SELECT Id, Nom FROM Societes ORDER BY Nom, Id"_s);
}

QList<LookupItem> importedHolders(Database& db)
{
    return read(db, u"SELECT id, nom FROM ExtAD ORDER BY nom, id"_s);
}

} // namespace settingslookups
