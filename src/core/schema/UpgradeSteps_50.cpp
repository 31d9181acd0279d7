// Upgrade steps added after tmpprecomptes, at the end so that every older
// step keeps its place.
#include "core/Database.h"
#include "core/schema/SchemaEditor.h"
#include "core/schema/UpgradeSteps.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// Each half-year closing written to the accounts, so that writing the same
// distributions a second time (which would count the carried credits and
// advances twice) is asked first.
void createClotures(SchemaEditor& e)
{
    e.select(u"Clotures"_s);
    e.createTableIfMissing(u"CREATE TABLE Clotures (  id_cloture AUTOINC  ,repartmin INT  ,repartmax INT  "
                           u",datecloture DATETIME  ,nbcomptes INT  ,montantbrut REAL  ,montantnet REAL )"_s);
}

// The estimate of the statements joins each amount to the shares of its
// work in its own family of rights: without this index the engine reads the
// shares of every family and throws most of them away.
void indexSharesByFamily(SchemaEditor& e)
{
    e.select(u"tmpquoteparts"_s);
    e.createIndex(u"icocvtypedroits"_s, u"cocv,typedroits"_s);
}

bool isEmptyValue(const QVariant& value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// The copies of one work code become one: the first copy keeps its values
// and takes from the later ones each value it lacks; a value that a later
// copy holds otherwise is dropped and reported.
void mergeCopiesOfWork(SchemaEditor& e, const QString& cocv)
{
    Database& db = e.database();
    // The engine's own address of a row: the table has no key of its own.
    const QString row = db.engine() == SqlEngine::Postgres ? u"ctid"_s : u"rowid"_s;
    const QString rowText = db.engine() == SqlEngine::Postgres ? u"CAST(ctid AS VARCHAR)"_s : u"rowid"_s;
    QList<QSqlRecord> copies;
    {
        QSqlQuery q = db.select(u"SELECT "_s + rowText + u" AS lirado_row, o.* FROM OEU o WHERE Cocv = ? ORDER BY "_s
                                    + row,
                                {cocv});
        while (q.next())
            copies << q.record();
    }
    if (copies.size() < 2)
        return;
    const QSqlRecord& kept = copies.first();
    QStringList filled;
    QVariantList values;
    QStringList dropped;
    for (int field = 1; field < kept.count(); ++field) {
        QVariant value = kept.value(field);
        bool taken = false;
        for (qsizetype i = 1; i < copies.size(); ++i) {
            const QVariant other = copies.at(i).value(field);
            if (isEmptyValue(other))
                continue;
            if (isEmptyValue(value)) {
                value = other;
                taken = true;
            } else if (other != value) {
                dropped << kept.fieldName(field) + u" « "_s + other.toString() + u" »"_s;
            }
        }
        if (taken) {
            filled << kept.fieldName(field) + u" = ?"_s;
            values << value;
        }
    }
    const QString keptRow = row == u"ctid"_s ? u"CAST(? AS tid)"_s : u"?"_s;
    e.run(u"DELETE FROM OEU WHERE Cocv = ? AND "_s + row + u" <> "_s + keptRow, {cocv, kept.value(0)});
    if (!filled.isEmpty())
        e.run(u"UPDATE OEU SET "_s + filled.join(u", "_s) + u" WHERE Cocv = ?"_s, values << cocv);
    QString line = u"Oeuvre "_s + cocv + u" : "_s + QString::number(copies.size()) + u" fiches fusionnées en une"_s;
    if (!dropped.isEmpty())
        line += u" (valeurs écartées : "_s + dropped.join(u", "_s) + u')';
    e.report(line + u'.');
}

// Two imports running at once could each create the same work: a unique index
// keeps one work per code from now on. The copies that a database may already
// hold are merged first, each merge reported, since the index cannot be made
// over them and no window can tell two works of one code apart.
void oneWorkPerCode(SchemaEditor& e)
{
    e.select(u"OEU"_s);
    if (e.hasIndex(u"iCocvUnique"_s))
        return;
    QStringList doubled;
    {
        QSqlQuery q = e.database().select(
            u"SELECT Cocv FROM OEU WHERE Cocv IS NOT NULL GROUP BY Cocv HAVING COUNT(*) > 1 ORDER BY Cocv"_s);
        while (q.next())
            doubled << q.value(0).toString();
    }
    for (const QString& cocv : std::as_const(doubled))
        mergeCopiesOfWork(e, cocv);
    e.createIndex(u"iCocvUnique"_s, u"Cocv"_s, true);
    // The unique index serves every look-up the plain one served.
    if (e.hasIndex(u"iCocv"_s))
        e.run(u"DROP INDEX IF EXISTS OEU.iCocv"_s);
    e.reread();
}

} // namespace

QList<UpgradeStep> upgradesteps::addedSteps()
{
    return {createClotures, indexSharesByFamily, oneWorkPerCode};
}
