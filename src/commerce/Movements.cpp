/*
 * Keeps the stock movements of the Mvts table. MovementStore loads, saves, deletes and lists them.
 * blank gives a new movement dated today, and chooseType fills the departure and arrival depots
 * from the type's defaults. save inserts or updates through recordwriter depending on whether the
 * record is new, and marks it stored when that succeeds.
 */
#include "commerce/Movements.h"

#include "commerce/RecordWriter.h"
#include "core/Database.h"

using namespace Qt::StringLiterals;

const QList<RecordField>& MovementRecord::fields()
{
    // The columns a movement edits, with their kind and maximum text length. The static list is
    // built once and shared by every call.
    static const QList<RecordField> list{{u"datemvt"_s, FieldKind::Date, 0},
                                         {u"IdDepotD"_s, FieldKind::Integer, 0},
                                         {u"IdDepotA"_s, FieldKind::Integer, 0},
                                         {u"IdProduit"_s, FieldKind::Integer, 0},
                                         {u"TypeMvt"_s, FieldKind::Integer, 0},
                                         {u"Qt"_s, FieldKind::Integer, 0},
                                         {u"MontantTot"_s, FieldKind::Real, 0},
                                         {u"Libelle"_s, FieldKind::Text, 50}};
    return list;
}

MovementRecord MovementStore::blank()
{
    MovementRecord movement;
    movement.setValue(u"datemvt"_s, QDate::currentDate());
    movement.markStored();
    return movement;
}

std::optional<MovementRecord> MovementStore::load(int id)
{
    MovementRecord movement;
    // The id is selected ahead of the field list, so read starts at column 1.
    QSqlQuery query = m_db.select(u"SELECT id, "_s + movement.selectList() + u" FROM Mvts WHERE id = ?"_s, {id});
    // Returns nothing when no row has that id.
    if (!query.next())
        return std::nullopt;
    movement.m_id = query.value(0).toInt();
    movement.read(query, 1);
    return movement;
}

QString MovementStore::save(MovementRecord& movement)
{
    // The date is the only value save requires. It returns a message on refusal and an empty
    // string on success.
    if (movement.value(u"datemvt"_s).isNull())
        return u"Renseignez la date du mouvement."_s;
    if (movement.isNew()) {
        // The new id returned by the insert is narrowed to int and kept, so the next save updates
        // this row instead of inserting another.
        movement.m_id = int(recordwriter::insert(m_db, u"Mvts"_s, movement));
        movement.markStored();
        return {};
    }
    // update returns false when no row with this id remains. The record is then not marked stored.
    if (!recordwriter::update(m_db, u"Mvts"_s, movement, movement.id()))
        return u"Ce mouvement n'existe plus : un autre poste l'a supprimé."_s;
    movement.markStored();
    return {};
}

void MovementStore::remove(int id)
{
    m_db.exec(u"DELETE FROM Mvts WHERE id = ?"_s, {id});
}

QList<MovementTypeChoice> MovementStore::types()
{
    QList<MovementTypeChoice> types;
    // The default depots stay as QVariant, so a type without a default keeps a null value.
    QSqlQuery query = m_db.select(u"SELECT id, Libelle, DepotFrom, DepotTo FROM TypeMvts ORDER BY id"_s);
    while (query.next())
        types.append({query.value(0).toInt(), query.value(1).toString(), query.value(2), query.value(3)});
    return types;
}

void MovementStore::chooseType(MovementRecord& movement, const MovementTypeChoice& type)
{
    movement.setValue(u"TypeMvt"_s, type.id);
    // The type id is always replaced, but the type's defaults fill only depots that are still
    // empty, so a depot already chosen is kept.
    if (movement.value(u"IdDepotD"_s).isNull())
        movement.setValue(u"IdDepotD"_s, type.depotFrom);
    if (movement.value(u"IdDepotA"_s).isNull())
        movement.setValue(u"IdDepotA"_s, type.depotTo);
}

SqlSelect MovementStore::list(const QDate& from, const QDate& to)
{
    // LEFT JOINs keep movements whose product, type or depot is missing, with nulls in those
    // columns. Depots is joined twice, once for the departure (d) and once for the arrival (a).
    QString sql = u"SELECT m.id, m.datemvt, m.TypeMvt AS typemvt, t.Libelle AS typelibelle, p.Cotage AS cotage, "
                  "p.Libelle AS produit, m.Qt AS qt, m.MontantTot AS montanttot, d.Nom AS depart, a.Nom AS arrivee, "
                  "m.IdDepotD AS iddepotd, m.IdDepotA AS iddepota, m.Libelle AS libelle "
                  "FROM Mvts m LEFT JOIN Produits p ON p.id = m.IdProduit "
                  "LEFT JOIN TypeMvts t ON t.id = m.TypeMvt "
                  "LEFT JOIN Depots d ON d.id = m.IdDepotD LEFT JOIN Depots a ON a.id = m.IdDepotA"_s;
    QStringList conditions;
    QVariantList params;
    // An invalid date means no bound on that side. With neither bound, every movement is listed.
    if (from.isValid()) {
        conditions << u"m.datemvt >= ?"_s;
        params << QDateTime(from, QTime(0, 0));
    }
    if (to.isValid()) {
        // A movement stored with a time of day still belongs to its day.
        conditions << u"m.datemvt < ?"_s;
        // A to date on the last day of a month becomes "before midnight of the first day of the
        // next month", so a movement at 23:59 on the last day is included.
        params << QDateTime(to.addDays(1), QTime(0, 0));
    }
    if (!conditions.isEmpty())
        sql += u" WHERE "_s + conditions.join(u" AND "_s);
    // The parameters are added in the same order as the placeholders they fill.
    return {sql, params};
}
