#include "catalogue/ShareRecord.h"

#include "catalogue/ShareRules.h"
#include "core/Database.h"
#include "core/NameOrder.h"
#include "core/TextFolding.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QList<RecordField> makeShareFields()
{
    QList<RecordField> list{{u"Cocv"_s, FieldKind::Text, 10},
                            {u"CodeCle"_s, FieldKind::Text, 8},
                            {u"Categorie"_s, FieldKind::Text, 3}};
    for (const QString& name : ShareRecord::percentageFields())
        list.append({name, FieldKind::Real, 0});
    list << RecordField{u"EstGestionnaire"_s, FieldKind::Boolean, 0}
         << RecordField{u"EstCommercial"_s, FieldKind::Boolean, 0}
         << RecordField{u"DroitsReserves"_s, FieldKind::Boolean, 0}
         << RecordField{u"AvanceInitiale"_s, FieldKind::Real, 0}
         << RecordField{u"EdiACompteAuteur"_s, FieldKind::Boolean, 0}
         << RecordField{u"Precompte"_s, FieldKind::Boolean, 0}
         << RecordField{u"CodeCle_payee"_s, FieldKind::Text, 10};
    return list;
}

} // namespace

const QStringList& ShareRecord::percentageFields()
{
    static const QStringList list{
        u"QPDepSacem"_s, u"QPDrmSacem"_s,   u"QPPhonoSacem"_s,   u"QPDep"_s,         u"QPDrm"_s,
        u"QPPhono"_s,    u"QPDivers"_s,     u"QPEtranger"_s,     u"QPPartitions"_s,  u"QPRecueils"_s,
        u"QPLicences"_s, u"QPEtDep"_s,      u"QPEtDrm"_s,        u"QPEtPhono"_s,     u"QPEtDivers"_s,
        u"QPEtPartitions"_s, u"QPEtRecueils"_s, u"QPEtLicences"_s, u"QPAutre1"_s,    u"QPAutre2"_s,
        u"QPAutre3"_s,   u"QPAutre4"_s,     u"QPAutre5"_s};
    return list;
}

const QList<RecordField>& ShareRecord::fields()
{
    static const QList<RecordField> list = makeShareFields();
    return list;
}

ShareRecord ShareStore::blankFor(const QString& cocv)
{
    ShareRecord share;
    share.setValue(u"Cocv"_s, cocv);
    return share;
}

std::optional<ShareRecord> ShareStore::load(qint64 idOad)
{
    ShareRecord share;
    QSqlQuery query =
        m_db.select(u"SELECT id_oad, "_s + share.selectList() + u" FROM oad WHERE id_oad = ?"_s, {idOad});
    if (!query.next())
        return std::nullopt;
    share.m_id = query.value(0).toLongLong();
    share.read(query, 1);
    return share;
}

QString ShareStore::refusal(const ShareRecord& share)
{
    if (share.cocv().trimmed().isEmpty())
        return u"Cette part n'est rattachée à aucune oeuvre (code oeuvre vide) : elle ne peut pas être "
               u"enregistrée."_s;
    if (share.codeCle().trimmed().isEmpty())
        return u"Choisissez l'ayant droit : une part sans ayant droit ne peut pas être enregistrée."_s;
    return {};
}

QString ShareStore::save(ShareRecord& share)
{
    if (const QString why = refusal(share); !why.isEmpty())
        return why;
    if (share.isNew()) {
        QStringList names;
        QStringList marks;
        QVariantList params;
        for (const RecordField& f : ShareRecord::fields()) {
            names << f.name;
            marks << u"?"_s;
            params << share.bound(f.name);
        }
        Transaction transaction(m_db);
        m_db.exec(u"INSERT INTO oad ("_s + names.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u')',
                  params);
        share.m_id = m_db.lastInsertId(u"oad"_s, u"id_oad"_s);
        transaction.commit();
        share.markStored();
        return {};
    }
    QStringList assignments;
    QVariantList params;
    for (const QString& name : share.changedFields()) {
        assignments << name + u" = ?"_s;
        params << share.bound(name);
    }
    if (assignments.isEmpty())
        return {};
    params << share.id();
    if (m_db.exec(u"UPDATE oad SET "_s + assignments.join(u", "_s) + u" WHERE id_oad = ?"_s, params) == 0)
        return u"Cette part n'existe plus : un autre poste l'a retirée de l'oeuvre."_s;
    share.markStored();
    return {};
}

void ShareStore::remove(qint64 idOad)
{
    m_db.exec(u"DELETE FROM oad WHERE id_oad = ?"_s, {idOad});
}

QList<ShareLine> ShareStore::sharesOf(const QString& cocv)
{
    const QList<RecordField>& fields = ShareRecord::fields();
    QStringList columns;
    for (const RecordField& f : fields)
        columns << u"o."_s + f.name;
    // Correlated look-ups rather than a join: a key held by two holder rows
    // must not count its share twice in the totals.
    const QString sql = u"SELECT o.id_oad, "_s + columns.join(u", "_s)
        + u", (SELECT MIN(a.nom) FROM ad a WHERE a.codecle = o.codecle) AS nom"
          u", (SELECT MAX(CASE WHEN a.gereparlirado THEN 1 ELSE 0 END) FROM ad a WHERE a.codecle = o.codecle)"
          u" AS gere FROM oad o WHERE o.cocv = ? AND EXISTS (SELECT 1 FROM ad a WHERE a.codecle = o.codecle)"_s;
    QList<ShareLine> lines;
    QList<sharerules::ShareHolder> holders;
    QSqlQuery query = m_db.select(sql, {cocv});
    while (query.next()) {
        ShareRecord share;
        share.read(query, 1);
        ShareLine line;
        line.id = query.value(0).toLongLong();
        for (const RecordField& f : fields)
            line.values.insert(f.name, share.value(f.name));
        const int after = int(fields.size()) + 1;
        line.values.insert(u"Nom"_s, query.value(after).toString());
        lines << line;
        holders.append({share.codeCle(), share.value(u"EstGestionnaire"_s).toBool(),
                        query.value(after + 1).toInt() != 0});
    }
    const QList<bool> managing = sharerules::managingShares(holders);
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i].managing = managing.at(i);
    std::stable_sort(lines.begin(), lines.end(), [](const ShareLine& a, const ShareLine& b) {
        const QString na = a.values.value(u"Nom"_s).toString();
        const QString nb = b.values.value(u"Nom"_s).toString();
        const int folded = foldForSearch(na).compare(foldForSearch(nb));
        if (folded != 0)
            return folded < 0;
        return na != nb ? na < nb : a.id < b.id;
    });
    return lines;
}

QList<LookupItem> ShareStore::holders()
{
    QList<LookupItem> items;
    QSqlQuery query = m_db.select(u"SELECT codecle, nom FROM ad WHERE COALESCE(codecle, '') <> '' ORDER BY "_s
                                  + nameorder::sqlOrder(u"nom"_s) + u", codecle"_s);
    while (query.next())
        items.append({query.value(0).toString(), query.value(1).toString()});
    return items;
}
