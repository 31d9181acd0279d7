/*
 * Defines two settings tables edited in a grid, Depots and TypeMvts, and reads the lookup lists
 * their columns offer. Each definition names the table, its key column, the editable fields with
 * their kind and text length, the sort column, the field focused first and the question asked
 * before a deletion. The three lookup readers share one helper that turns a two-column query into
 * key and label items.
 */
#include "commerce/CommerceTables.h"

#include "core/Database.h"
#include "core/NameOrder.h"

using namespace Qt::StringLiterals;

namespace commercetables {

namespace {

// Numeric keys are read as the grid holds integer cells.
QList<LookupItem> read(Database& db, const QString& sql, bool numericKey = true)
{
    QList<LookupItem> items;
    QSqlQuery query = db.select(sql);
    while (query.next())
        items.append({numericKey ? QVariant(query.value(0).toLongLong()) : QVariant(query.value(0).toString()),
                      query.value(1).toString()});
    return items;
}

} // namespace

SettingsTableDefinition depots()
{
    SettingsTableDefinition d;
    d.table = u"Depots"_s;
    d.key = u"id"_s;
    d.fields = {{u"Nom"_s, FieldKind::Text, 50, false, {}},
                {u"TypeDepot"_s, FieldKind::Integer, 0, false, {}},
                {u"code"_s, FieldKind::Text, 5, false, {}}};
    d.orderBy = u"Nom"_s;
    d.firstField = u"Nom"_s;
    d.deletionQuestion = u"Supprimer ce depôt, cette action est irréversible.\r\nContinuer ?"_s;
    return d;
}

SettingsTableDefinition movementTypes()
{
    SettingsTableDefinition d;
    d.table = u"TypeMvts"_s;
    d.key = u"id"_s;
    // Here the id is also one of the listed fields, unlike Depots, where it is only the key.
    d.fields = {{u"id"_s, FieldKind::Integer, 0, true, {}},
                {u"Libelle"_s, FieldKind::Text, 50, false, {}},
                {u"LibelleCourt"_s, FieldKind::Text, 20, false, {}},
                {u"IsStock"_s, FieldKind::Boolean, 0, false, {}},
                {u"DepotFrom"_s, FieldKind::Integer, 0, false, {}},
                {u"DepotTo"_s, FieldKind::Integer, 0, false, {}},
                {u"QPToUse"_s, FieldKind::Text, 5, false, {}}};
    d.orderBy = u"id"_s;
    d.firstField = u"Libelle"_s;
    d.deletionQuestion = u"Supprimer ce type de mouvement, cette action est irréversible.\r\nContinuer ?"_s;
    return d;
}

QList<LookupItem> depotKinds(Database& db)
{
    // Sorting by id after the name keeps duplicate names in a stable order.
    return read(db, u"SELECT id, Nom FROM TypeDepots ORDER BY "_s + nameorder::sqlOrder(u"Nom"_s) + u", id"_s);
}

QList<LookupItem> depotChoices(Database& db)
{
    QList<LookupItem> items = read(db, u"SELECT id, Nom FROM Depots ORDER BY "_s + nameorder::sqlOrder(u"Nom"_s) + u", id"_s);
    // Every depot is read, and the list is then cut to its first 30 in sort order.
    if (items.size() > 30)
        items.resize(30);
    return items;
}

QList<LookupItem> rightsFamilies(Database& db)
{
    // Keys are the text code and rows are ordered by id, not by title.
    return read(db, u"SELECT code, Titre FROM TypeDroits ORDER BY id"_s, false);
}

} // namespace commercetables
