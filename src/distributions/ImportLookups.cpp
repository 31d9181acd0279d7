/*
 * Answers two questions an import asks for each record: whether a file's record is already stored,
 * and whether the catalogue holds a work. StoredRecords reads the highest stored record number
 * once at construction and queries per record only up to it. KnownWorks tries a code and its
 * all-versions form and remembers only hits in a bounded set, singly through contains() or for a
 * list at once through stored().
 */
#include "distributions/ImportLookups.h"

#include "core/Database.h"
#include "core/InLists.h"
#include "core/SqlRow.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace importlookups {

StoredRecords::StoredRecords(Database& db, const QString& table, QString signature)
    : db_(db),
      query_(u"SELECT COUNT(*) FROM "_s + table + u" WHERE SignNomFic = ? AND SignNumLigne = ?"_s),
      signature_(std::move(signature))
{
    // For a fresh file MAX gives NULL, which converts to 0, so contains() answers false for every
    // positive record number without a query.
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
    // A work is tried as its full code, then as its first eight characters followed by "*". A miss
    // is not remembered and is asked again the next time.
    if (inCatalogue(cocv) || inCatalogue(cocv.left(8) + u"*"_s)) {
        known_.insert(cocv);
        return true;
    }
    return false;
}

QSet<QString> KnownWorks::stored(const QStringList& cocvs)
{
    // Each code and its form for all versions.
    QVariantList asked;
    // Two values are asked per code: the code and its all-versions form.
    asked.reserve(cocvs.size() * 2);
    for (const QString& cocv : cocvs)
        asked << cocv << QString(cocv.left(8) + u"*"_s);
    QSet<QString> inCatalogue;
    selectInLists(db_, u"SELECT Cocv FROM OEU WHERE Cocv IN "_s, {}, {}, asked,
                  [&inCatalogue](const SqlRow& row) { inCatalogue.insert(row.text(0)); });
    QSet<QString> result;
    for (const QString& cocv : cocvs) {
        // A code counts as stored when either of its two forms came back from the query.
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
