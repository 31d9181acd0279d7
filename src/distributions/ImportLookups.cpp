#include "distributions/ImportLookups.h"

#include "core/Database.h"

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

bool KnownWorks::inCatalogue(const QString& cocv)
{
    return db_.firstRow(u"SELECT 1 FROM OEU WHERE Cocv = ?"_s, {cocv}).has_value();
}

} // namespace importlookups
