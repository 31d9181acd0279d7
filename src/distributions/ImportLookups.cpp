#include "distributions/ImportLookups.h"

#include "core/Database.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace importlookups {

StoredRecords::StoredRecords(Database& db, const QString& table, QString signature)
    : db_(db),
      query_(u"SELECT COUNT(*) FROM "_s + table + u" WHERE SignNomFic = ? AND SignNumLigne = ?"_s),
      signature_(std::move(signature))
{
    lastStored_ =
        db_.scalar(u"SELECT MAX(SignNumLigne) FROM "_s + table + u" WHERE SignNomFic = ?"_s, {signature_})
            .toLongLong();
}

bool StoredRecords::contains(qint64 recordNumber)
{
    // Records are stored in the order of the file: none lies past the last one.
    if (recordNumber > lastStored_)
        return false;
    return db_.scalar(query_, {signature_, recordNumber}).toLongLong() > 0;
}

bool KnownWorks::contains(const QString& cocv)
{
    if (known_.contains(cocv))
        return true;
    if (inCatalogue(cocv) || inCatalogue(cocv.left(8) + u"*"_s)) {
        known_.insert(cocv);
        return true;
    }
    return false;
}

QSet<QString> KnownWorks::stored(const QStringList& cocvs)
{
    // Each code and its form for all versions, asked in lists of a fixed
    // length (the last one filled with its first code), so that the query
    // keeps one text.
    constexpr qsizetype kAsked = 200;
    QStringList asked;
    asked.reserve(cocvs.size() * 2);
    for (const QString& cocv : cocvs)
        asked << cocv << cocv.left(8) + u"*"_s;
    static const QString query = []() -> QString {
        QString sql = u"SELECT Cocv FROM OEU WHERE Cocv IN (?"_s;
        for (qsizetype i = 1; i < kAsked; ++i)
            sql += u", ?"_s;
        return sql + u")"_s;
    }();
    QSet<QString> inCatalogue;
    for (qsizetype first = 0; first < asked.size(); first += kAsked) {
        QVariantList values;
        values.reserve(kAsked);
        for (qsizetype i = first; i < first + kAsked; ++i)
            values << (i < asked.size() ? asked.at(i) : asked.at(first));
        QSqlQuery found = db_.select(query, values);
        while (found.next())
            inCatalogue.insert(found.value(0).toString());
    }
    QSet<QString> result;
    for (const QString& cocv : cocvs) {
        if (inCatalogue.contains(cocv) || inCatalogue.contains(cocv.left(8) + u"*"_s)) {
            result.insert(cocv);
            known_.insert(cocv);
        }
    }
    return result;
}

bool KnownWorks::inCatalogue(const QString& cocv)
{
    return db_.firstRow(u"SELECT 1 FROM OEU WHERE Cocv = ?"_s, {cocv}).has_value();
}

} // namespace importlookups
