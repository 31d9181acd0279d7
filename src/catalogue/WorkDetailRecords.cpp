#include "catalogue/WorkDetailRecords.h"

#include "core/Database.h"
#include "core/settings/PhysicalRow.h"

using namespace Qt::StringLiterals;

namespace workdetails {

const WorkDetailTable& subPublishing()
{
    static const WorkDetailTable table{
        u"SousEd"_s,
        {{u"NomSousEd"_s, FieldKind::Text, 40},
         {u"AdrSousEd1"_s, FieldKind::Text, 40},
         {u"AdrSousEd2"_s, FieldKind::Text, 40},
         {u"AdrSousEd3"_s, FieldKind::Text, 40},
         {u"AdrSousEd4"_s, FieldKind::Text, 40},
         // The schema keeps 20 characters for the numbers.
         {u"TelSousEd"_s, FieldKind::Text, 20},
         {u"FaxSousEd"_s, FieldKind::Text, 20},
         {u"EmailSousEd"_s, FieldKind::Text, 40},
         {u"DateContrat"_s, FieldKind::Date, 0},
         {u"DateExpiration"_s, FieldKind::Date, 0},
         {u"DateFinCollecting"_s, FieldKind::Date, 0},
         {u"DureeContrat"_s, FieldKind::Text, 80},
         {u"ProlongationContrat"_s, FieldKind::Text, 0},
         {u"Territoires"_s, FieldKind::Text, 0},
         {u"Conditions"_s, FieldKind::Text, 0},
         {u"Observations"_s, FieldKind::Text, 0},
         {u"Avance"_s, FieldKind::Real, 0}},
        u"DateContrat, NomSousEd"_s,
        u"Voulez-vous vraiment supprimer cette sous-édition ?\r\nCette opération est irréversible."_s};
    return table;
}

const WorkDetailTable& authorisations()
{
    static const WorkDetailTable table{
        u"Autorisations"_s,
        {{u"Societe"_s, FieldKind::Text, 40},
         {u"Date"_s, FieldKind::Date, 0},
         {u"Genre"_s, FieldKind::Text, 80},
         {u"Territoires"_s, FieldKind::Text, 0},
         {u"Notes"_s, FieldKind::Text, 0}},
        u"Date, Societe"_s,
        u"Voulez-vous vraiment supprimer cette autorisation ?\r\nCette opération est irréversible."_s};
    return table;
}

const WorkDetailTable& releases()
{
    static const WorkDetailTable table{
        u"Commercialisations"_s,
        {{u"Date"_s, FieldKind::Date, 0}, {u"Reference"_s, FieldKind::Text, 40}, {u"Marque"_s, FieldKind::Text, 20}},
        u"Date, Reference"_s,
        u"Voulez-vous vraiment supprimer cette commercialisation ?\r\nCette opération est irréversible."_s};
    return table;
}

const WorkDetailTable& formats()
{
    static const WorkDetailTable table{
        u"Formats"_s,
        {{u"Date"_s, FieldKind::Date, 0}, {u"Libelle"_s, FieldKind::Text, 80}},
        u"Date, Libelle"_s,
        u"Voulez-vous vraiment supprimer cette fiche format ?\r\nCette opération est irréversible."_s};
    return table;
}

} // namespace workdetails

QList<WorkDetailRecord> WorkDetailStore::rowsOf(const QString& cocv)
{
    QList<WorkDetailRecord> rows;
    WorkDetailRecord probe = blank();
    QSqlQuery query = m_db.select(u"SELECT "_s + physicalrow::selectExpression(m_db) + u", "_s + probe.selectList()
                                      + u" FROM "_s + m_table.table + u" WHERE cocv = ? ORDER BY "_s + m_table.orderBy,
                                  {cocv});
    while (query.next()) {
        WorkDetailRecord record = blank();
        record.locator = query.value(0);
        record.read(query, 1);
        rows << record;
    }
    return rows;
}

std::optional<WorkDetailRecord> WorkDetailStore::load(const QVariant& locator)
{
    WorkDetailRecord record = blank();
    QSqlQuery query = m_db.select(u"SELECT "_s + physicalrow::selectExpression(m_db) + u", "_s + record.selectList()
                                      + u" FROM "_s + m_table.table + u" WHERE "_s + physicalrow::whereEquals(m_db),
                                  {locator});
    if (!query.next())
        return std::nullopt;
    record.locator = query.value(0);
    record.read(query, 1);
    return record;
}

bool WorkDetailStore::save(const QString& cocv, WorkDetailRecord& record)
{
    const QString returning = u" RETURNING "_s + physicalrow::selectExpression(m_db);
    if (record.isNew()) {
        QStringList names{u"cocv"_s};
        QStringList marks{u"?"_s};
        QVariantList params{cocv};
        for (const RecordField& f : m_table.fields) {
            names << f.name;
            marks << u"?"_s;
            params << record.bound(f.name);
        }
        const QString insert = u"INSERT INTO "_s + m_table.table + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
            + marks.join(u", "_s) + u')' + returning;
        record.locator = physicalrow::returningValue(m_db, insert, params);
        record.markStored();
        return true;
    }
    QStringList assignments;
    QVariantList params;
    for (const QString& name : record.changedFields()) {
        assignments << name + u" = ?"_s;
        params << record.bound(name);
    }
    if (assignments.isEmpty())
        return true;
    params << record.locator;
    const QString update = u"UPDATE "_s + m_table.table + u" SET "_s + assignments.join(u", "_s) + u" WHERE "_s
        + physicalrow::whereEquals(m_db) + returning;
    const QVariant locator = physicalrow::returningValue(m_db, update, params);
    if (!locator.isValid())
        return false;
    record.locator = locator;
    record.markStored();
    return true;
}

void WorkDetailStore::remove(const QVariant& locator)
{
    m_db.exec(u"DELETE FROM "_s + m_table.table + u" WHERE "_s + physicalrow::whereEquals(m_db), {locator});
}
