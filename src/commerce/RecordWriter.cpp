#include "commerce/RecordWriter.h"

#include "catalogue/RecordValues.h"
#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace recordwriter {

namespace {

// Dates go in as the day at midnight, the way imports store them, so that
// both engines hold one form of them.
QVariant boundForWrite(const RecordValues& record, const QString& name)
{
    const QVariant value = record.bound(name);
    const RecordField* field = record.field(name);
    if (field && field->kind == FieldKind::Date && !value.isNull())
        return QDateTime(value.toDate(), QTime(0, 0));
    return value;
}

} // namespace

qint64 insert(Database& db, const QString& table, const RecordValues& record)
{
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (const RecordField& f : record.fields()) {
        names << f.name;
        marks << u"?"_s;
        params << boundForWrite(record, f.name);
    }
    return db.insertReturningId(u"INSERT INTO "_s + table + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
                                    + marks.join(u", "_s) + u')',
                                params, table, u"id"_s);
}

bool update(Database& db, const QString& table, const RecordValues& record, int id)
{
    QStringList assignments;
    QVariantList params;
    for (const QString& name : record.changedFields()) {
        assignments << name + u" = ?"_s;
        params << boundForWrite(record, name);
    }
    if (assignments.isEmpty())
        return true;
    params << id;
    return db.exec(u"UPDATE "_s + table + u" SET "_s + assignments.join(u", "_s) + u" WHERE id = ?"_s, params) > 0;
}

} // namespace recordwriter
