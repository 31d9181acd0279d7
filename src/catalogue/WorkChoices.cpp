#include "catalogue/WorkChoices.h"

#include "catalogue/CatalogueSearch.h"
#include "core/Database.h"

using namespace Qt::StringLiterals;

namespace workchoices {

QList<WorkMatch> matching(Database& db, const QString& typed, int limit)
{
    QList<WorkMatch> found;
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return found;
    QStringList seen;
    const auto collect = [&](const cataloguesearch::WorkCriteria& criteria) {
        const SqlSelect select = cataloguesearch::works(db.dialect(), criteria);
        QSqlQuery q = db.select(select.sql, select.params);
        while (found.size() < limit && q.next()) {
            const QString cocv = q.value(0).toString();
            if (seen.contains(cocv))
                continue;
            seen << cocv;
            found.append({cocv, q.value(1).toString()});
        }
    };
    collect({{}, text, {}});
    if (found.size() < limit)
        collect({text, {}, {}});
    return found;
}

std::optional<QString> title(Database& db, const QString& cocv)
{
    QSqlQuery q = db.select(u"SELECT titrelong FROM oeu WHERE cocv = ?"_s, {cocv});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

WorkFinder finder(Database& db)
{
    return {[&db](const QString& typed) { return matching(db, typed); },
            [&db](const QString& cocv) { return title(db, cocv); }};
}

} // namespace workchoices
