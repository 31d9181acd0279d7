#include "core/InLists.h"

#include "core/Database.h"
#include "core/SqlRow.h"

using namespace Qt::StringLiterals;

namespace {

QString placeholderList()
{
    QString list = u"(?"_s;
    for (qsizetype i = 1; i < kKeysPerInList; ++i)
        list += u", ?"_s;
    return list + u")"_s;
}

// Runs `run` with the values of each list of keys, after the leading ones.
void forEachList(const QVariantList& leading, const QVariantList& keys,
                 const std::function<void(const QVariantList&)>& run)
{
    for (qsizetype first = 0; first < keys.size(); first += kKeysPerInList) {
        QVariantList values = leading;
        values.reserve(leading.size() + kKeysPerInList);
        for (qsizetype i = first; i < first + kKeysPerInList; ++i)
            values << (i < keys.size() ? keys.at(i) : keys.at(first));
        run(values);
    }
}

} // namespace

void selectInLists(Database& db, const QString& before, const QString& after, const QVariantList& leading,
                   const QVariantList& keys, const std::function<void(const SqlRow&)>& onRow)
{
    const QString sql = before + placeholderList() + after;
    forEachList(leading, keys, [&](const QVariantList& values) { db.forEachRow(sql, values, onRow); });
}

void execInLists(Database& db, const QString& before, const QVariantList& leading, const QVariantList& keys)
{
    const QString sql = before + placeholderList();
    forEachList(leading, keys, [&](const QVariantList& values) { db.exec(sql, values); });
}
