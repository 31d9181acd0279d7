#include "core/InListSelect.h"

#include "core/Database.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Long enough to make a few statements of a large run, short enough for
// every engine's limit of bound values.
constexpr qsizetype kKeysPerList = 200;

} // namespace

void selectInLists(Database& db, const QString& before, const QString& after, const QVariantList& leading,
                   const QVariantList& keys, const std::function<void(const QSqlQuery&)>& onRow)
{
    if (keys.isEmpty())
        return;
    QString list = u"(?"_s;
    for (qsizetype i = 1; i < kKeysPerList; ++i)
        list += u", ?"_s;
    const QString sql = before + list + u")"_s + after;
    for (qsizetype first = 0; first < keys.size(); first += kKeysPerList) {
        QVariantList values = leading;
        values.reserve(leading.size() + kKeysPerList);
        for (qsizetype i = first; i < first + kKeysPerList; ++i)
            values << (i < keys.size() ? keys.at(i) : keys.at(first));
        QSqlQuery rows = db.select(sql, values);
        while (rows.next())
            onRow(rows);
    }
}
