#include "catalogue/RightsHolders.h"

#include "core/Database.h"
#include "core/NameOrder.h"

using namespace Qt::StringLiterals;

namespace rightsholders {

int remove(Database& db, const QString& codeCle)
{
    return db.exec(u"DELETE FROM ad WHERE codecle = ?"_s, {codeCle});
}

SqlSelect duplicateKeys()
{
    return {u"SELECT DISTINCT a.codecle, a.nom FROM ad a, ad b WHERE a.codecle = b.codecle AND a.id <> b.id "
            u"ORDER BY a.codecle, a.nom"_s,
            {}};
}

SqlSelect groupMembers(const QString& groupKey)
{
    return {u"SELECT a.codecle, a.nom FROM ad a WHERE EXISTS (SELECT 1 FROM groupesadlink l "
            u"WHERE l.codecle_link = a.codecle AND l.codecle_groupe = ?) ORDER BY "_s + nameorder::sqlOrder(u"a.nom"_s),
            {groupKey}};
}

SqlSelect outsidersOfGroup(const QString& groupKey)
{
    return {u"SELECT a.codecle, a.nom FROM ad a WHERE COALESCE(a.isgroupead, FALSE) = FALSE "
            u"AND a.codecle NOT IN (SELECT l.codecle_link FROM groupesadlink l WHERE l.codecle_groupe = ? "
            u"AND l.codecle_link IS NOT NULL) ORDER BY "_s + nameorder::sqlOrder(u"a.nom"_s),
            {groupKey}};
}

void addToGroup(Database& db, const QString& groupKey, const QString& memberKey)
{
    db.exec(u"INSERT INTO groupesadlink (codecle_groupe, codecle_link) VALUES (?, ?)"_s, {groupKey, memberKey});
}

void removeFromGroup(Database& db, const QString& groupKey, const QString& memberKey)
{
    db.exec(u"DELETE FROM groupesadlink WHERE codecle_groupe = ? AND codecle_link = ?"_s, {groupKey, memberKey});
}

SqlSelect worksOf(const QString& codeCle)
{
    return {u"SELECT l.cocv, o.titrelong, l.categorie FROM oad l JOIN oeu o ON o.cocv = l.cocv "
            u"WHERE l.codecle = ? ORDER BY "_s + nameorder::sqlOrder(u"o.titrelong"_s) + u", l.cocv"_s,
            {codeCle}};
}

} // namespace rightsholders
