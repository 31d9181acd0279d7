#include "sacem/ExternalHolders.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

const QList<RecordField>& ExternalHolderRecord::fields()
{
    static const QList<RecordField> list{{u"nom"_s, FieldKind::Text, 50},
                                         {u"type"_s, FieldKind::Text, 20},
                                         {u"CodeCAE"_s, FieldKind::Text, 15},
                                         {u"CodeMaestro"_s, FieldKind::Text, 10},
                                         {u"CodeCle"_s, FieldKind::Text, 10},
                                         {u"NumImport"_s, FieldKind::Integer, 0}};
    return list;
}

bool ExternalHolderRecord::isDepositor() const
{
    return value(u"type"_s).toString() == ExternalHolderStore::kSubPublisherType;
}

void ExternalHolderRecord::setDepositor(bool depositor)
{
    if (depositor)
        setValue(u"type"_s, ExternalHolderStore::kSubPublisherType);
    else if (isDepositor())
        setValue(u"type"_s, QVariant());
}

QString ExternalHolderStore::importLabel(const QVariant& numImport)
{
    if (numImport.isNull() || !numImport.isValid())
        return u"Erreur"_s;
    if (numImport.toLongLong() == 0)
        return u"Manuel"_s;
    return u"N° "_s + QString::number(numImport.toLongLong());
}

SqlSelect ExternalHolderStore::list()
{
    return {u"SELECT id, nom, \"type\", codecae, codemaestro, "
            u"CASE WHEN numimport IS NULL THEN 'Erreur' WHEN numimport = 0 THEN 'Manuel' "
            u"ELSE 'N° ' || CAST(numimport AS VARCHAR(12)) END AS import, codecle FROM extad ORDER BY id"_s,
            {}};
}

SqlSelect ExternalHolderStore::worksOf(int id)
{
    return {u"SELECT o.id, o.cotage, o.titre, s.categorie FROM extoad s JOIN extoe o ON o.id = s.idoe "
            u"WHERE s.idad = ? ORDER BY o.titre, o.id"_s,
            {id}};
}

std::optional<ExternalHolderRecord> ExternalHolderStore::load(int id)
{
    ExternalHolderRecord holder;
    QSqlQuery query = m_db.select(u"SELECT id, nom, \"type\", codecae, codemaestro, codecle, numimport "
                                  u"FROM extad WHERE id = ?"_s,
                                  {id});
    if (!query.next())
        return std::nullopt;
    holder.m_id = query.value(0).toInt();
    holder.read(query, 1);
    return holder;
}

QString ExternalHolderStore::refusal(const ExternalHolderRecord& holder)
{
    if (holder.value(u"nom"_s).toString().trimmed().isEmpty())
        return u"Le nom de l'ayant droit est obligatoire."_s;
    const QStringList changed = holder.changedFields();
    // A holder adopted from the catalogue carries a catalogue key: only a key
    // typed or changed here is checked, so that it stays savable.
    const QString key = holder.value(u"CodeCle"_s).toString();
    if (!key.isEmpty() && (holder.isNew() || changed.contains(u"CodeCle"_s))) {
        if (m_db.scalar(u"SELECT COUNT(*) FROM extad WHERE codecle = ? AND id <> ?"_s, {key, holder.id()}).toInt() >
            0)
            return u"Ce CodeClé Unique existe déjà en externe."_s;
        if (m_db.scalar(u"SELECT COUNT(*) FROM ad WHERE codecle = ?"_s, {key}).toInt() > 0)
            return u"Ce CodeClé existe déjà dans Lirado."_s;
    }
    const QString unique = holder.value(u"CodeMaestro"_s).toString();
    if (!unique.isEmpty() && (holder.isNew() || changed.contains(u"CodeMaestro"_s)) &&
        m_db.scalar(u"SELECT COUNT(*) FROM extad WHERE codemaestro = ? AND id <> ? AND numimport > 0"_s,
                    {unique, holder.id()})
                .toInt() > 0)
        return u"Ce Code Unique existe déjà."_s;
    return {};
}

QString ExternalHolderStore::save(ExternalHolderRecord& holder)
{
    Transaction transaction(m_db);
    if (const QString why = refusal(holder); !why.isEmpty())
        return why;
    if (holder.isNew()) {
        if (holder.value(u"NumImport"_s).isNull())
            holder.setValue(u"NumImport"_s, 0);
        holder.m_id = int(m_db.insertReturningId(
            u"INSERT INTO extad (nom, \"type\", codecae, codemaestro, codecle, numimport) VALUES (?, ?, ?, ?, ?, ?)"_s,
            {holder.bound(u"nom"_s), holder.bound(u"type"_s), holder.bound(u"CodeCAE"_s),
             holder.bound(u"CodeMaestro"_s), holder.bound(u"CodeCle"_s), holder.bound(u"NumImport"_s)},
            u"extad"_s, u"id"_s));
    } else {
        QStringList assignments;
        QVariantList params;
        for (const QString& name : holder.changedFields()) {
            assignments << (name == u"type"_s ? u"\"type\""_s : name) + u" = ?"_s;
            params << holder.bound(name);
        }
        if (!assignments.isEmpty()) {
            params << holder.id();
            if (m_db.exec(u"UPDATE extad SET "_s + assignments.join(u", "_s) + u" WHERE id = ?"_s, params) == 0)
                return u"Cet ayant droit n'existe plus : un autre poste l'a supprimé."_s;
        }
    }
    transaction.commit();
    holder.markStored();
    return {};
}

QString ExternalHolderStore::removeQuestion()
{
    return u"Effacer cet ayant droit ?"_s;
}

QString ExternalHolderStore::remove(int id)
{
    Transaction transaction(m_db);
    const int shares = m_db.scalar(u"SELECT COUNT(*) FROM extoad WHERE idad = ?"_s, {id}).toInt();
    if (shares > 0)
        return u"Cet ayant droit a "_s + QString::number(shares) +
               u" part(s) dans des oeuvres en attente : il ne peut pas être supprimé."_s;
    const int companies = m_db.scalar(u"SELECT COUNT(*) FROM societes WHERE idextad = ?"_s, {id}).toInt();
    if (companies > 0)
        return u"Cet ayant droit est l'ayant droit d'import de "_s + QString::number(companies) +
               u" société(s) : il ne peut pas être supprimé."_s;
    m_db.exec(u"DELETE FROM extmatch WHERE idad = ?"_s, {id});
    m_db.exec(u"DELETE FROM extad WHERE id = ?"_s, {id});
    transaction.commit();
    return {};
}

std::optional<qint64> ExternalHolderStore::adopt(const QString& codeCle)
{
    Transaction transaction(m_db);
    // Dropping the same catalogue holder twice must not make two holders.
    const QVariant tied = m_db.scalar(u"SELECT MIN(id) FROM extad WHERE codecle = ?"_s, {codeCle});
    if (!tied.isNull() && tied.isValid()) {
        transaction.commit();
        return tied.toLongLong();
    }
    const std::optional<QVariantList> source =
        m_db.firstRow(u"SELECT nom, codecae FROM ad WHERE codecle = ?"_s, {codeCle});
    if (!source)
        return std::nullopt;
    const bool publishes = m_db.scalar(u"SELECT COUNT(*) FROM oad WHERE codecle = ? AND categorie IN ('ES', 'SE')"_s,
                                       {codeCle})
                               .toInt() > 0;
    const qint64 id = m_db.insertReturningId(
        u"INSERT INTO extad (nom, \"type\", codecae, codecle, numimport) VALUES (?, ?, ?, ?, 0)"_s,
        {source->at(0), publishes ? u"Publisher"_s : u"Composer"_s, source->at(1), codeCle}, u"extad"_s, u"id"_s);
    transaction.commit();
    return id;
}
