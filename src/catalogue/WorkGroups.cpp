#include "catalogue/WorkGroups.h"

#include "core/Database.h"
#include "core/NameOrder.h"

using namespace Qt::StringLiterals;

namespace workgroups {

int create(Database& db, const QString& name)
{
    Transaction transaction(db);
    db.exec(u"INSERT INTO groupes (nom) VALUES (?)"_s, {name});
    const int id = int(db.lastInsertId(u"groupes"_s, u"id"_s));
    transaction.commit();
    return id;
}

QString name(Database& db, int groupId)
{
    return db.scalar(u"SELECT nom FROM groupes WHERE id = ?"_s, {groupId}).toString();
}

void rename(Database& db, int groupId, const QString& name)
{
    db.exec(u"UPDATE groupes SET nom = ? WHERE id = ?"_s, {name, groupId});
}

QString freeNameFor(Database& db, const QString& name)
{
    const QString taken = u"SELECT COUNT(*) FROM groupes WHERE nom = ?"_s;
    QString candidate = name;
    for (int n = 2; db.scalar(taken, {candidate}).toInt() > 0; ++n)
        candidate = name + u" ("_s + QString::number(n) + u')';
    return candidate;
}

QString createFromRightsHolder(Database& db, const QString& codeCle, const QString& holderName)
{
    Transaction transaction(db);
    const QString name = freeNameFor(db, holderName);
    const int id = create(db, name);
    db.exec(u"INSERT INTO oegroupes (cocv, idgr) SELECT DISTINCT cocv, CAST(? AS INTEGER) FROM oad WHERE codecle = ?"_s,
            {id, codeCle});
    transaction.commit();
    return name;
}

int duplicate(Database& db, int groupId)
{
    Transaction transaction(db);
    const int copy = create(db, u"Dupli_"_s + name(db, groupId));
    db.exec(u"INSERT INTO oegroupes (cocv, idgr) SELECT cocv, CAST(? AS INTEGER) FROM oegroupes WHERE idgr = ?"_s, {copy, groupId});
    transaction.commit();
    return copy;
}

void remove(Database& db, int groupId)
{
    Transaction transaction(db);
    db.exec(u"DELETE FROM oegroupes WHERE idgr = ?"_s, {groupId});
    db.exec(u"DELETE FROM groupes WHERE id = ?"_s, {groupId});
    transaction.commit();
}

int removeWorksOf(Database& db, int groupId)
{
    return db.exec(u"DELETE FROM oeu WHERE cocv IN (SELECT cocv FROM oegroupes WHERE idgr = ?)"_s, {groupId});
}

bool addWork(Database& db, int groupId, const QString& cocv)
{
    Transaction transaction(db);
    const bool present =
        db.scalar(u"SELECT COUNT(*) FROM oegroupes WHERE idgr = ? AND cocv = ?"_s, {groupId, cocv}).toInt() > 0;
    if (!present)
        db.exec(u"INSERT INTO oegroupes (cocv, idgr) VALUES (?, ?)"_s, {cocv, groupId});
    transaction.commit();
    return !present;
}

int addWorks(Database& db, int groupId, const QStringList& cocvs)
{
    Transaction transaction(db);
    int added = 0;
    for (const QString& cocv : cocvs) {
        if (addWork(db, groupId, cocv))
            ++added;
    }
    transaction.commit();
    return added;
}

void detachWork(Database& db, int groupId, const QString& cocv)
{
    db.exec(u"DELETE FROM oegroupes WHERE idgr = ? AND cocv = ?"_s, {groupId, cocv});
}

int associateWorksOf(Database& db, const QString& codeCle, int groupId)
{
    Transaction transaction(db);
    const int added = db.exec(u"INSERT INTO oegroupes (cocv, idgr) SELECT DISTINCT l.cocv, CAST(? AS INTEGER) FROM oad l "
                              u"WHERE l.codecle = ? AND NOT EXISTS (SELECT 1 FROM oegroupes g "
                              u"WHERE g.idgr = ? AND g.cocv = l.cocv)"_s,
                              {groupId, codeCle, groupId});
    transaction.commit();
    return added;
}

SqlSelect worksOf(int groupId)
{
    return {u"SELECT g.cocv, o.titrelong FROM oegroupes g JOIN oeu o ON o.cocv = g.cocv WHERE g.idgr = ? "
            u"ORDER BY "_s + nameorder::sqlOrder(u"o.titrelong"_s) + u", g.cocv"_s,
            {groupId}};
}

SqlSelect all()
{
    return {u"SELECT nom, id FROM groupes ORDER BY "_s + nameorder::sqlOrder(u"nom"_s) + u", id"_s, {}};
}

} // namespace workgroups
