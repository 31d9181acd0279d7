#include "core/AccountPeriods.h"

#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace accountperiods {

namespace {

const QString kSelect = u"SELECT id_periode, libelle, annee, repartmin, repartmax, datemin, datemax, seamarepartir "
                        u"FROM periodes "_s;

// Dates come back as dates from PostgreSQL and as ISO text from SQLite.
QDate dateOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

Period read(const QSqlQuery& q)
{
    Period p;
    p.id = q.value(0).toInt();
    p.libelle = q.value(1).toString();
    p.annee = q.value(2).toInt();
    p.repartmin = q.value(3).toInt();
    p.repartmax = q.value(4).toInt();
    p.datemin = dateOf(q.value(5));
    p.datemax = dateOf(q.value(6));
    p.seamARepartir = q.value(7).toDouble();
    return p;
}

} // namespace

QList<Period> all(Database& db)
{
    QList<Period> periods;
    QSqlQuery q = db.select(kSelect
                            + u"ORDER BY COALESCE(repartmax, 0) DESC, COALESCE(repartmin, 0) DESC, id_periode DESC"_s);
    while (q.next())
        periods.append(read(q));
    return periods;
}

std::optional<Period> find(Database& db, int id)
{
    QSqlQuery q = db.select(kSelect + u"WHERE id_periode = ?"_s, {id});
    if (!q.next())
        return std::nullopt;
    return read(q);
}

} // namespace accountperiods
