/*
 * Builds the SQL for release groups, the supports linked to them and their follow-up notes, and
 * reads and writes those three tables through the shared Database. The static methods only return
 * a SqlSelect, the text plus its bound values, for the caller to run. followUps runs followUpsOf
 * itself, so the grid and the list always agree on rows and order. Writes that need a new id, or
 * that touch several tables, run inside a Transaction that is committed only after the last
 * statement.
 */
#include "catalogue/DiscGroups.h"

#include "catalogue/SupportReference.h"
#include "core/Database.h"
#include "core/NameOrder.h"

using namespace Qt::StringLiterals;

SqlSelect DiscGroupStore::list()
{
    return {u"SELECT id_groupesdisques AS id, nom, interprete, label, reference, datesortie, annee, typesupport "
            u"FROM groupesdisques ORDER BY id_groupesdisques"_s,
            {}};
}

SqlSelect DiscGroupStore::supportsOf(int groupId)
{
    // The reference column is assembled by supportsql::joinedReference on the disc alias. Sorting
    // by the link id after the name keeps supports with equal names in a stable order.
    return {u"SELECT l.id_groupesdisqueslink, d.nom, d.artiste, d.typedesupport, "_s
                + supportsql::joinedReference(u"d"_s)
                + u" AS reference, d.nomprod, d.marque, d.refprefixe, d.refsuffixe "
                  u"FROM groupesdisqueslink l JOIN disques d ON d.id_disque = l.id_disque "
                  u"WHERE l.id_groupesdisques = ? ORDER BY "_s + nameorder::sqlOrder(u"d.nom"_s) + u", l.id_groupesdisqueslink"_s,
            {groupId}};
}

SqlSelect DiscGroupStore::followUpsOf(int groupId, bool withConfidential)
{
    QString sql = u"SELECT id_groupesdisquessuivi, datesuivi, type, issecret, titre, notes, "
                  u"CASE WHEN COALESCE(issecret, FALSE) THEN 'Oui' ELSE '' END AS confidentiel "
                  u"FROM groupesdisquessuivi WHERE id_groupesdisques = ? "_s;
    // The filter goes in before ORDER BY. COALESCE counts a null issecret as not confidential, so
    // notes with no flag are listed in both modes.
    if (!withConfidential)
        sql += u"AND NOT COALESCE(issecret, FALSE) "_s;
    // Notes with the same date fall back to the newest id first.
    sql += u"ORDER BY datesuivi DESC, id_groupesdisquessuivi DESC"_s;
    return {sql, {groupId}};
}

std::optional<DiscGroupStore::DiscGroup> DiscGroupStore::load(int groupId)
{
    QSqlQuery q = m_db.select(u"SELECT id_groupesdisques, nom, interprete, label, reference, datesortie, annee, "
                              u"typesupport, notes, oeuvres FROM groupesdisques WHERE id_groupesdisques = ?"_s,
                              {groupId});
    // No row gives nullopt, so a missing group is told apart from a group with empty fields.
    if (!q.next())
        return std::nullopt;
    DiscGroup g;
    g.id = q.value(0).toInt();
    g.nom = q.value(1).toString();
    g.interprete = q.value(2).toString();
    g.label = q.value(3).toString();
    g.reference = q.value(4).toString();
    g.dateSortie = q.value(5).toString();
    // annee stays a QVariant so that a null year is written back as null rather than as 0.
    g.annee = q.value(6);
    g.typeSupport = q.value(7).toString();
    g.notes = q.value(8).toString();
    g.oeuvres = q.value(9).toString();
    return g;
}

void DiscGroupStore::save(DiscGroup& group)
{
    // Text is cut to the column widths (60, 60, 50, 50, 50 and 10 characters); annee, notes and
    // oeuvres go as given. The list follows the placeholders of both statements, and the UPDATE
    // appends the id for its WHERE.
    const QVariantList values{group.nom.left(60),        group.interprete.left(60), group.label.left(50),
                              group.reference.left(50),  group.dateSortie.left(50), group.annee,
                              group.typeSupport.left(10), group.notes,              group.oeuvres};
    // A non-zero id is taken as stored. The UPDATE result is not checked, so a group deleted
    // meanwhile is not recreated.
    if (group.id != 0) {
        m_db.exec(u"UPDATE groupesdisques SET nom = ?, interprete = ?, label = ?, reference = ?, datesortie = ?, "
                  u"annee = ?, typesupport = ?, notes = ?, oeuvres = ? WHERE id_groupesdisques = ?"_s,
                  values + QVariantList{group.id});
        return;
    }
    Transaction transaction(m_db);
    m_db.exec(u"INSERT INTO groupesdisques (nom, interprete, label, reference, datesortie, annee, typesupport, "
              u"notes, oeuvres) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
              values);
    // The id is written back into the caller's struct, so saving the same struct again updates
    // instead of inserting twice.
    group.id = int(m_db.lastInsertId(u"groupesdisques"_s, u"id_groupesdisques"_s));
    transaction.commit();
}

bool DiscGroupStore::exists(int groupId)
{
    return m_db.scalar(u"SELECT COUNT(*) FROM groupesdisques WHERE id_groupesdisques = ?"_s, {groupId}).toInt() > 0;
}

bool DiscGroupStore::linkSupport(int groupId, int supportId)
{
    Transaction transaction(m_db);
    // The count and the insert share one transaction. The early return leaves before commit, so a
    // duplicate link is never inserted.
    if (m_db.scalar(u"SELECT COUNT(*) FROM groupesdisqueslink WHERE id_groupesdisques = ? AND id_disque = ?"_s,
                    {groupId, supportId})
            .toInt()
        > 0)
        return false;
    m_db.exec(u"INSERT INTO groupesdisqueslink (id_groupesdisques, id_disque) VALUES (?, ?)"_s, {groupId, supportId});
    transaction.commit();
    return true;
}

void DiscGroupStore::detach(int linkId)
{
    // Takes the link's own id, the first column of supportsOf, not the support's id.
    m_db.exec(u"DELETE FROM groupesdisqueslink WHERE id_groupesdisqueslink = ?"_s, {linkId});
}

void DiscGroupStore::remove(int groupId)
{
    Transaction transaction(m_db);
    // Notes and links are deleted before the group itself, and all three deletions are committed
    // together.
    m_db.exec(u"DELETE FROM groupesdisquessuivi WHERE id_groupesdisques = ?"_s, {groupId});
    m_db.exec(u"DELETE FROM groupesdisqueslink WHERE id_groupesdisques = ?"_s, {groupId});
    m_db.exec(u"DELETE FROM groupesdisques WHERE id_groupesdisques = ?"_s, {groupId});
    transaction.commit();
}

int DiscGroupStore::addFollowUp(int groupId, const FollowUp& note)
{
    Transaction transaction(m_db);
    m_db.exec(u"INSERT INTO groupesdisquessuivi (id_groupesdisques, datesuivi, type, issecret, titre, notes) "
              u"VALUES (?, ?, ?, ?, ?, ?)"_s,
              {groupId, note.date, note.type, note.confidential, note.title, note.notes});
    const int id = int(m_db.lastInsertId(u"groupesdisquessuivi"_s, u"id_groupesdisquessuivi"_s));
    transaction.commit();
    return id;
}

QList<DiscGroupStore::FollowUp> DiscGroupStore::followUps(int groupId, bool withConfidential)
{
    QList<FollowUp> notes;
    const SqlSelect select = followUpsOf(groupId, withConfidential);
    QSqlQuery q = m_db.select(select.sql, select.params);
    while (q.next()) {
        const QVariant date = q.value(1);
        // datesuivi may come back as text. Its first ten characters are parsed as an ISO date, so
        // any time part is dropped. Columns 1 to 5 are date, type, issecret, titre and notes; the
        // confidentiel column is not read.
        notes << FollowUp{date.typeId() == QMetaType::QString ? QDate::fromString(date.toString().left(10), Qt::ISODate)
                                                              : date.toDate(),
                          q.value(2).toInt(), q.value(3).toBool(), q.value(4).toString(), q.value(5).toString()};
    }
    return notes;
}

void DiscGroupStore::removeFollowUp(int followUpId)
{
    m_db.exec(u"DELETE FROM groupesdisquessuivi WHERE id_groupesdisquessuivi = ?"_s, {followUpId});
}
