/*
 * Reads and writes the waiting works of extoe and their shares in extoad. The export state of a
 * work lives only in numexport: NULL means to export, 0 set aside, any other number the export it
 * went out in, and exportState() and the CASE in list() spell this the same way. save() runs
 * refusal() and the existence check inside one transaction, then writeWork() inserts every field
 * of a new work or updates only the changed ones, and writeShares() brings the work's extoad rows
 * in line with the given list. duplicate(), remove() and changeDepositor() each run in their own
 * transaction.
 */
#include "sacem/WaitingWorks.h"

#include "core/Database.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr auto Text = FieldKind::Text;

// Each share is rounded to two decimals before it is summed; a null or non-numeric value reads as
// 0 and adds nothing. For example 50.004 gives 50.0.
double roundedShare(const QVariant& value)
{
    return std::round(value.toDouble() * 100.0) / 100.0;
}

// A missing value becomes a null of type double, so the column is written as NULL rather than 0.
QVariant nullable(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? QVariant(QMetaType::fromType<double>()) : QVariant(value.toDouble());
}

} // namespace

const QList<RecordField>& WaitingWorkRecord::fields()
{
    // The order of this list is the column order of the INSERT built by writeWork() and the order
    // in which duplicate() copies fields.
    static const QList<RecordField> list{
        {u"Titre"_s, Text, 80},           {u"Cotage"_s, Text, 10},
        {u"CodeSacem"_s, Text, 10},       {u"CodeContrat"_s, Text, 9},
        {u"Nationalite"_s, Text, 3},      {u"Commentaires"_s, Text, 100},
        {u"NumImport"_s, FieldKind::Integer, 0}, {u"NumExport"_s, FieldKind::Integer, 0},
        {u"idsociete"_s, FieldKind::Integer, 0}, {u"SousTitre"_s, Text, 50},
        {u"contratparticulier"_s, FieldKind::Boolean, 0},
        {u"DateCrea"_s, FieldKind::Date, 0},  {u"DatePubli"_s, FieldKind::Date, 0},
        {u"DateEnreg"_s, FieldKind::Date, 0}, {u"Territoire"_s, Text, 20},
        {u"Reversion"_s, Text, 20},       {u"Premarquage"_s, Text, 10},
        {u"NomFichier"_s, Text, 200},     {u"CAEsoused"_s, Text, 15},
        {u"ISWC"_s, Text, 12},            {u"Observations"_s, Text, 0},
    };
    return list;
}

WaitingShareTotals WaitingShareTotals::of(const QList<WaitingShare>& shares)
{
    WaitingShareTotals totals;
    for (const WaitingShare& s : shares) {
        totals.pOwn += roundedShare(s.pOwn);
        totals.pColl += roundedShare(s.pColl);
        totals.mOwn += roundedShare(s.mOwn);
        totals.mColl += roundedShare(s.mColl);
    }
    return totals;
}

bool WaitingShareTotals::isValid(double total)
{
    // Both bounds are strict: 99.995 passes, while exactly 99.99 or 100.01 fails.
    return total > 99.99 && total < 100.01;
}

QString WaitingWorkStore::exportState(const QVariant& numExport)
{
    if (numExport.isNull() || !numExport.isValid())
        return u"A exporter"_s;
    if (numExport.toLongLong() == 0)
        return u"De côté"_s;
    return u"N° "_s + QString::number(numExport.toLongLong());
}

SqlSelect WaitingWorkStore::list(WaitingFilter filter, std::optional<int> numImport)
{
    QString sql = u"SELECT id, cotage, codesacem, titre, codecontrat, nationalite, commentaires, numimport, "
                  u"CASE WHEN numexport IS NULL THEN 'A exporter' WHEN numexport = 0 THEN 'De côté' "
                  u"ELSE 'N° ' || CAST(numexport AS VARCHAR(12)) END AS export, numexport, idsociete FROM extoe"_s;
    QStringList conditions;
    QVariantList params;
    // Any filter other than All keeps only works without a SACEM code; Exportable also drops works
    // set aside or already exported.
    if (filter != WaitingFilter::All)
        conditions << u"codesacem IS NULL"_s;
    if (filter == WaitingFilter::Exportable)
        conditions << u"numexport IS NULL"_s;
    if (numImport) {
        conditions << u"numimport = ?"_s;
        params << *numImport;
    }
    if (!conditions.isEmpty())
        sql += u" WHERE "_s + conditions.join(u" AND "_s);
    return {sql + u" ORDER BY id"_s, params};
}

SqlSelect WaitingWorkStore::duplicates()
{
    // The self-join pairs two different rows of the same title where at least one is not exported
    // yet, and DISTINCT folds each pair back to its rows; a NULL numexport is carried as -1.
    return {u"SELECT DISTINCT a.cotage, a.titre, COALESCE(a.codecontrat, '') AS codecontrat, a.caesoused, "
            u"COALESCE(a.numexport, -1) AS numexport FROM extoe a, extoe b "
            u"WHERE a.id <> b.id AND a.titre = b.titre AND (a.numexport IS NULL OR b.numexport IS NULL) "
            u"ORDER BY a.titre, a.cotage"_s,
            {}};
}

TableReport WaitingWorkStore::duplicatesReport()
{
    TableReport report;
    report.title = u"Oeuvres en attente portant le même titre"_s;
    report.addColumn(u"Cotage"_s, 25);
    report.addColumn(u"Titre"_s);
    report.addColumn(u"N°Contrat"_s, 25);
    report.addColumn(u"CAE sous-éditeur"_s, 30);
    report.addColumn(u"Export"_s, 25);
    const SqlSelect select = duplicates();
    QSqlQuery rows = m_db.select(select.sql, select.params);
    while (rows.next()) {
        // The -1 made by COALESCE turns back into a null, so exportState() shows "A exporter" for
        // it.
        const qint64 numExport = rows.value(4).toLongLong();
        report.addRow({rows.value(0), rows.value(1), rows.value(2), rows.value(3),
                       exportState(numExport < 0 ? QVariant() : QVariant(numExport))});
    }
    return report;
}

bool WaitingWorkStore::exists(int id)
{
    return m_db.scalar(u"SELECT COUNT(*) FROM extoe WHERE id = ?"_s, {id}).toInt() > 0;
}

std::optional<WaitingWorkRecord> WaitingWorkStore::load(int id)
{
    WaitingWorkRecord work;
    QSqlQuery query = m_db.select(u"SELECT id, "_s + work.selectList() + u" FROM extoe WHERE id = ?"_s, {id});
    // No row with this id gives nullopt.
    if (!query.next())
        return std::nullopt;
    work.m_id = query.value(0).toInt();
    // Column 0 is the id, so the record's fields are read from column 1 on.
    work.read(query, 1);
    return work;
}

QList<WaitingShare> WaitingWorkStore::shares(int id)
{
    QList<WaitingShare> list;
    QSqlQuery query = m_db.select(
        u"SELECT s.idextoad, s.idad, a.nom, s.categorie, s.pown, s.pcoll, s.mown, s.mcoll, s.control, "
        u"s.isdeposant, s.numimport, s.lettrage FROM extoad s LEFT JOIN extad a ON a.id = s.idad "
        u"WHERE s.idoe = ? ORDER BY s.idextoad"_s,
        {id});
    while (query.next()) {
        WaitingShare share;
        share.id = query.value(0).toLongLong();
        // The LEFT JOIN keeps a share whose holder is gone; a null idad then reads as 0, which
        // refusal() rejects.
        share.idAd = query.value(1).toLongLong();
        share.nomAd = query.value(2).toString();
        share.categorie = query.value(3).toString();
        share.pOwn = query.value(4);
        share.pColl = query.value(5);
        share.mOwn = query.value(6);
        share.mColl = query.value(7);
        share.control = query.value(8).toBool();
        share.isDeposant = query.value(9).toBool();
        share.numImport = query.value(10);
        share.lettrage = query.value(11);
        list << share;
    }
    return list;
}

bool WaitingWorkStore::setState(int id, WaitingState state)
{
    // Aside stores 0; every other state stores NULL, which puts the work back to export. True only
    // when a row was updated.
    const QVariant numExport = state == WaitingState::Aside ? QVariant(0) : QVariant(QMetaType::fromType<int>());
    return m_db.exec(u"UPDATE extoe SET numexport = ? WHERE id = ?"_s, {numExport, id}) > 0;
}

QString WaitingWorkStore::removeQuestion()
{
    return u"Effacer la(les) fiche(s) selectionnée(s) ?\r\nCette action est irreversible."_s;
}

void WaitingWorkStore::remove(const QList<int>& ids)
{
    Transaction transaction(m_db);
    for (int id : ids) {
        // The shares of each work go before the work itself, all ids in one transaction.
        m_db.exec(u"DELETE FROM extoad WHERE idoe = ?"_s, {id});
        m_db.exec(u"DELETE FROM extoe WHERE id = ?"_s, {id});
    }
    transaction.commit();
}

QString WaitingWorkStore::refusal(const WaitingWorkRecord& work, const QList<WaitingShare>& shares)
{
    // A single share with no holder, idAd 0 or less, refuses the whole save.
    for (const WaitingShare& share : shares) {
        if (share.idAd <= 0)
            return u"Vous devez choisir au moins un ayant droit\r\nCréation annulée."_s;
    }
    const QString cotage = work.value(u"Cotage"_s).toString();
    // id <> ? leaves the work itself out, so saving it again does not clash with its own cotage.
    if (!cotage.isEmpty() &&
        m_db.scalar(u"SELECT COUNT(*) FROM extoe WHERE cotage = ? AND id <> ?"_s, {cotage, work.id()}).toInt() > 0)
        return u"Ce numero de cotage existe déjà."_s;
    // A work SACEM has returned carries a code the catalogue holds: it must
    // stay savable, so only a code typed or changed here is checked.
    const QString code = work.value(u"CodeSacem"_s).toString();
    if (!code.isEmpty() && (work.isNew() || work.changedFields().contains(u"CodeSacem"_s)) &&
        m_db.scalar(u"SELECT COUNT(*) FROM oeu WHERE cocv = ?"_s, {code}).toInt() > 0)
        return u"Ce code sacem existe déjà"_s;
    return {};
}

QString WaitingWorkStore::save(WaitingWorkRecord& work, QList<WaitingShare>& shares)
{
    // The checks read inside the same transaction as the writes; a refusal returns before
    // commit().
    Transaction transaction(m_db);
    if (const QString why = refusal(work, shares); !why.isEmpty())
        return why;
    if (!work.isNew() && !exists(work.id()))
        return u"Cette oeuvre n'existe plus : un autre poste l'a supprimée."_s;
    // writeWork() gives a new work its id, which writeShares() then needs.
    writeWork(work);
    writeShares(work.id(), work.value(u"NumImport"_s), shares);
    transaction.commit();
    // Reached only after commit().
    work.markStored();
    return {};
}

void WaitingWorkStore::writeWork(WaitingWorkRecord& work)
{
    // A new work binds every field of fields(), changed or not.
    if (work.isNew()) {
        QStringList names;
        QStringList marks;
        QVariantList params;
        for (const RecordField& f : WaitingWorkRecord::fields()) {
            names << f.name;
            marks << u"?"_s;
            params << work.bound(f.name);
        }
        work.m_id = int(m_db.insertReturningId(u"INSERT INTO extoe ("_s + names.join(u", "_s) + u") VALUES ("_s +
                                                   marks.join(u", "_s) + u')',
                                               params, u"extoe"_s, u"id"_s));
        return;
    }
    QStringList assignments;
    QVariantList params;
    for (const QString& name : work.changedFields()) {
        assignments << name + u" = ?"_s;
        params << work.bound(name);
    }
    // Nothing changed: no UPDATE is sent.
    if (assignments.isEmpty())
        return;
    params << work.id();
    m_db.exec(u"UPDATE extoe SET "_s + assignments.join(u", "_s) + u" WHERE id = ?"_s, params);
}

void WaitingWorkStore::writeShares(int idOe, const QVariant& numImport, QList<WaitingShare>& shares)
{
    // Shares with an id above 0 are already stored; every other stored share of this work is
    // deleted, and with none kept the DELETE takes all of them.
    QStringList kept;
    QVariantList keptParams{idOe};
    for (const WaitingShare& share : shares) {
        if (share.id > 0) {
            kept << u"?"_s;
            keptParams << share.id;
        }
    }
    m_db.exec(u"DELETE FROM extoad WHERE idoe = ?"_s +
                  (kept.isEmpty() ? QString() : u" AND idextoad NOT IN ("_s + kept.join(u", "_s) + u')'),
              keptParams);
    for (WaitingShare& share : shares) {
        // A share without its own import number takes the work's NumImport.
        const QVariant shareImport = share.numImport.isNull() ? numImport : share.numImport;
        // categorie is cut to three characters and lettrage to its first one; the values follow
        // the column order of both statements, with the share key or idoe added last.
        const QVariantList values{share.idAd,
                                  share.categorie.left(3),
                                  share.control,
                                  nullable(share.pOwn),
                                  nullable(share.pColl),
                                  nullable(share.mOwn),
                                  nullable(share.mColl),
                                  shareImport.isNull() ? QVariant(QMetaType::fromType<int>()) : shareImport,
                                  share.isDeposant,
                                  share.lettrage.isNull() ? QVariant(QMetaType::fromType<QString>())
                                                          : QVariant(share.lettrage.toString().left(1))};
        if (share.id > 0) {
            m_db.exec(u"UPDATE extoad SET idad = ?, categorie = ?, control = ?, pown = ?, pcoll = ?, mown = ?, "
                      u"mcoll = ?, numimport = ?, isdeposant = ?, lettrage = ? WHERE idextoad = ?"_s,
                      values + QVariantList{share.id});
        } else {
            // The new id is written back into the caller's list, so saving again updates this
            // share instead of inserting it a second time.
            share.id = m_db.insertReturningId(
                u"INSERT INTO extoad (idad, categorie, control, pown, pcoll, mown, mcoll, numimport, isdeposant, "
                u"lettrage, idoe) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                values + QVariantList{idOe}, u"extoad"_s, u"idextoad"_s);
        }
    }
}

int WaitingWorkStore::duplicate(int id)
{
    // 0 when the source work no longer exists.
    std::optional<WaitingWorkRecord> source = load(id);
    if (!source)
        return 0;
    QList<WaitingShare> copiedShares = shares(id);
    WaitingWorkRecord copy;
    for (const RecordField& f : WaitingWorkRecord::fields())
        copy.setValue(f.name, source->value(f.name));
    // The copy gets a prefixed title and no cotage, SACEM code or export number, so it is to
    // export again.
    copy.setValue(u"Titre"_s, QString(u"Copie de "_s + source->value(u"Titre"_s).toString()));
    copy.setValue(u"Cotage"_s, QVariant());
    copy.setValue(u"CodeSacem"_s, QVariant());
    copy.setValue(u"NumExport"_s, QVariant());
    // Zeroed ids make writeShares() insert every share as a new row of the copy.
    for (WaitingShare& share : copiedShares)
        share.id = 0;
    Transaction transaction(m_db);
    writeWork(copy);
    writeShares(copy.id(), copy.value(u"NumImport"_s), copiedShares);
    transaction.commit();
    return copy.id();
}

void WaitingWorkStore::changeDepositor(int id, qint64 idAd)
{
    Transaction transaction(m_db);
    // Only the depositor share of category SE changes; caesoused takes the new holder's codecae,
    // or NULL when idAd has no extad row.
    m_db.exec(u"UPDATE extoad SET idad = ? WHERE categorie = 'SE' AND idoe = ? AND isdeposant = TRUE"_s, {idAd, id});
    m_db.exec(u"UPDATE extoe SET caesoused = (SELECT codecae FROM extad WHERE id = ?) WHERE id = ?"_s, {idAd, id});
    transaction.commit();
}
