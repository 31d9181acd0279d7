/*
 * Stores, loads and lists the receipts of the droitsdirects table, and reads the lookup lists the
 * entry offers. The field list of DirectRightRecord drives both the INSERT column list and the
 * select list that load reads, so a field added there reaches both. save checks refusal before any
 * write, then inserts every field of a new row or updates only the changed fields of a stored one.
 * markStored follows each successful write and is called in blank(), so later edits are what
 * changedFields reports.
 */
#include "distributions/DirectRights.h"

#include "core/Database.h"
#include "core/TextFolding.h"
#include "distributions/DirectRightKinds.h"

#include <algorithm>

using namespace Qt::StringLiterals;

const QList<RecordField>& DirectRightRecord::fields()
{
    static const QList<RecordField> list{{u"TypeDroits"_s, FieldKind::Text, 5},
                                         {u"Credit"_s, FieldKind::Boolean, 0},
                                         {u"cocv"_s, FieldKind::Text, 10},
                                         {u"provenance"_s, FieldKind::Text, 80},
                                         {u"imputation"_s, FieldKind::Integer, 0},
                                         {u"montant"_s, FieldKind::Real, 0},
                                         {u"devise"_s, FieldKind::Text, 4},
                                         {u"quantite"_s, FieldKind::Integer, 0},
                                         {u"titrerecueil"_s, FieldKind::Text, 40},
                                         {u"periode"_s, FieldKind::Integer, 0},
                                         {u"id_recueil"_s, FieldKind::Integer, 0}};
    return list;
}

DirectRightRecord DirectRightStore::blank()
{
    DirectRightRecord record;
    record.setValue(u"imputation"_s, 1);
    record.setValue(u"Credit"_s, true);
    record.setValue(u"devise"_s, u"EUR"_s);
    record.setValue(u"periode"_s, kNewPeriod);
    // Marking the defaults stored makes them the unchanged baseline, so an untouched blank row
    // reports no changed fields.
    record.markStored();
    return record;
}

DirectRightRecord DirectRightStore::duplicateOf(const DirectRightRecord& source)
{
    // id_recueil is left as blank() has it, and the copy's id stays 0, so save inserts it as a new
    // row.
    DirectRightRecord copy = blank();
    for (const RecordField& f : DirectRightRecord::fields()) {
        if (f.name != u"id_recueil"_s)
            copy.setValue(f.name, source.value(f.name));
    }
    return copy;
}

std::optional<DirectRightRecord> DirectRightStore::load(qint64 id)
{
    DirectRightRecord record;
    // Column 0 is the id and the record's fields follow it, which is why read starts at column 1.
    QSqlQuery query =
        m_db.select(u"SELECT id, "_s + record.selectList() + u" FROM droitsdirects WHERE id = ?"_s, {id});
    // An id with no row gives nothing rather than an empty record.
    if (!query.next())
        return std::nullopt;
    record.m_id = query.value(0).toLongLong();
    record.read(query, 1);
    return record;
}

QString DirectRightStore::refusal(const DirectRightRecord& record)
{
    // A row the statements cannot give to anybody would be money lost
    // without a word: the kind, and the work or the song book it is spread
    // over, must be there.
    const QString kind = record.kind().trimmed();
    if (kind.isEmpty())
        return u"Choisissez le type de droits : des droits sans type ne peuvent pas être enregistrés."_s;
    if (directrightkinds::isSongBookKind(kind)) {
        if (record.value(u"id_recueil"_s).isNull())
            return u"Choisissez le recueil : ces droits sont répartis sur les oeuvres d'un recueil."_s;
    } else if (record.value(u"cocv"_s).toString().trimmed().isEmpty()) {
        return u"Choisissez l'oeuvre : des droits sans oeuvre ne seraient versés à personne."_s;
    }
    const QVariant period = record.value(u"periode"_s);
    // A null period passes; otherwise it must lie in 0..kLastPeriod inclusive. For example, 0 and
    // 2000 are accepted and 2001 or -1 is refused.
    if (!period.isNull() && (period.toLongLong() < 0 || period.toLongLong() > kLastPeriod))
        return u"La période doit être un numéro de répartition de 0 à "_s + QString::number(kLastPeriod) + u'.';
    return {};
}

QString DirectRightStore::save(DirectRightRecord& record)
{
    // Every write goes through refusal first, so a row without a kind, or without its work or song
    // book, never reaches the table.
    if (const QString why = refusal(record); !why.isEmpty())
        return why;
    if (record.isNew()) {
        QStringList names;
        QStringList marks;
        QVariantList params;
        // A new row inserts every field, changed or not, so defaults such as devise "EUR" and
        // periode 583 reach the table.
        for (const RecordField& f : DirectRightRecord::fields()) {
            names << f.name;
            marks << u"?"_s;
            params << record.bound(f.name);
        }
        Transaction transaction(m_db);
        m_db.exec(u"INSERT INTO droitsdirects ("_s + names.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s)
                      + u')',
                  params);
        // The id is read inside the same transaction as the insert, and the record takes it before
        // being marked stored.
        record.m_id = m_db.lastInsertId(u"droitsdirects"_s, u"id"_s);
        transaction.commit();
        record.markStored();
        return {};
    }
    QStringList assignments;
    QVariantList params;
    for (const QString& name : record.changedFields()) {
        assignments << name + u" = ?"_s;
        params << record.bound(name);
    }
    // With nothing changed, neither the table nor the record's baseline is touched.
    if (assignments.isEmpty())
        return {};
    params << record.id();
    // exec gives the number of rows changed; 0 means the row was deleted meanwhile. The record is
    // then left unmarked, so its edits are kept.
    if (m_db.exec(u"UPDATE droitsdirects SET "_s + assignments.join(u", "_s) + u" WHERE id = ?"_s, params) == 0)
        return u"Ces droits n'existent plus : un autre poste les a supprimés."_s;
    record.markStored();
    return {};
}

void DirectRightStore::remove(qint64 id)
{
    m_db.exec(u"DELETE FROM droitsdirects WHERE id = ?"_s, {id});
}

QList<LookupItem> DirectRightStore::kinds()
{
    QList<LookupItem> items;
    QSqlQuery query = m_db.select(u"SELECT code, titre FROM typedroits ORDER BY id"_s);
    while (query.next())
        items.append({query.value(0).toString(), query.value(1).toString()});
    return items;
}

QList<LookupItem> DirectRightStore::currencies()
{
    QList<LookupItem> items;
    // Currencies with a null or empty code are left out.
    QSqlQuery query =
        m_db.select(u"SELECT code, monnaie FROM parites WHERE COALESCE(code, '') <> '' ORDER BY monnaie, code"_s);
    while (query.next())
        items.append({query.value(0).toString(), query.value(1).toString()});
    return items;
}

QList<WorkChoice> DirectRightStore::works()
{
    struct Sortable {
        QString folded;
        WorkChoice work;
    };
    QList<Sortable> rows;
    QSqlQuery query = m_db.select(
        u"SELECT o.cocv, o.titrelong, o.cotage, (SELECT MIN(s.nom) FROM societes s WHERE s.id = o.societe) "
        u"FROM oeu o WHERE COALESCE(o.cocv, '') <> '' ORDER BY o.cocv"_s);
    while (query.next()) {
        WorkChoice work{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString()};
        // The SQL order by cocv is kept among titles that fold alike, because the sort below is
        // stable. For example, two works whose titles fold equal come out in cocv order.
        rows.append({foldForSearch(work.titre), std::move(work)});
    }
    // Both engines sort accents their own way; a French reader expects
    // "Écume" among the E.
    std::stable_sort(rows.begin(), rows.end(), [](const Sortable& a, const Sortable& b) {
        return a.folded < b.folded;
    });
    QList<WorkChoice> works;
    works.reserve(rows.size());
    for (Sortable& row : rows)
        works.append(std::move(row.work));
    return works;
}

SqlSelect DirectRightStore::list()
{
    // The labels are bound as parameters rather than written into the text: one WHEN and one
    // parameter per imputation, giving four of each here. A value outside the list yields a null
    // imputation.
    QString imputation = u"CASE d.imputation"_s;
    QVariantList params;
    for (const directrightkinds::Imputation& choice : directrightkinds::imputations()) {
        imputation += u" WHEN "_s + QString::number(choice.value) + u" THEN CAST(? AS VARCHAR(30))"_s;
        params << choice.label;
    }
    imputation += u" END"_s;
    // Correlated look-ups rather than joins: a code held by two rows of the
    // looked-up table must not show the receipt twice.
    return {u"SELECT d.id, (SELECT MIN(t.titre) FROM typedroits t WHERE t.code = d.typedroits) AS titretype, "
            u"COALESCE((SELECT MIN(o.titrelong) FROM oeu o WHERE o.cocv = d.cocv), "
            u"(SELECT MIN(r.titre) FROM recueils r WHERE r.id_recueil = d.id_recueil)) AS titre, "
            u"d.provenance, d.periode, d.montant, CASE WHEN d.credit THEN 'Oui' ELSE 'Non' END AS credit, d.cocv, "_s
                + imputation
                + u" AS imputation, d.devise, d.quantite, d.titrerecueil FROM droitsdirects d"_s,
            params};
}
