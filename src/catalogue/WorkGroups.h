#pragma once

#include "catalogue/SqlSelect.h"

#include <QString>
#include <QStringList>

class Database;

// Groups of works (Groupes) and their members (OeGroupes). A work is never
// put twice in the same group by these operations.
namespace workgroups {

// Appends a group; gives its number.
int create(Database& db, const QString& name);
// The group's name; empty when there is no such group.
QString name(Database& db, int groupId);
void rename(Database& db, int groupId, const QString& name);
// The holder's name, or the first of "name (2)", "name (3)"... that no group has.
QString freeNameFor(Database& db, const QString& name);
// A group named after the holder holding every work in which he has a share.
// Gives the name chosen.
QString createFromRightsHolder(Database& db, const QString& codeCle, const QString& holderName);
// "Dupli_" + name with the same works; gives the new number.
int duplicate(Database& db, int groupId);
// Removes the group and its links; the works stay.
void remove(Database& db, int groupId);
// Removes the works of the group from the catalogue; the group, its links and
// the shares stay.
int removeWorksOf(Database& db, int groupId);
// Adds a work unless it is already there; true when added.
bool addWork(Database& db, int groupId, const QString& cocv);
// Adds the works the group lacks, all or none; gives how many were added.
int addWorks(Database& db, int groupId, const QStringList& cocvs);
void detachWork(Database& db, int groupId, const QString& cocv);
// Adds every work of the holder that the group lacks; gives how many were added.
int associateWorksOf(Database& db, const QString& codeCle, int groupId);

// cocv, titrelong of the group's works.
SqlSelect worksOf(int groupId);
// nom, id of every group, by name.
SqlSelect all();

} // namespace workgroups
