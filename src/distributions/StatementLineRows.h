#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class SqlValues;

struct GeneralRightsRecord;
struct PhonoRecord;

// The rows the statement imports store for each record, whether they write
// a record at a time or gather a unit of records: one place for the order
// of the columns and the values that go in them.
namespace statementlines {

// A blank key field (work code, heading, disc reference...) is stored and
// compared as an empty text: a NULL would never equal itself, and every
// record of such a key would get a line or a disc of its own.
QString keyText(const QString& value);

// RepartDG: the line of the file, tied to its summed line (id, null while
// that line is not written yet) and showing the summed line's title.
const QStringList& generalRightsColumns();
// The values bound where they lie (SqlValues): r, title and signature must
// outlive the statement's run.
void appendGeneralRightsValues(SqlValues& values, std::optional<qint64> summedLineId, int distributionNumber,
                               const GeneralRightsRecord& r, const QString& title, const QString& signature,
                               qint64 lineNumber);
QVariantList generalRightsValues(const QVariant& summedLineId, int distributionNumber, const GeneralRightsRecord& r,
                                 const QString& title, const QString& signature, qint64 lineNumber);

// RepartPhono: the line of the file.
const QStringList& phonoColumns();
void appendPhonoValues(SqlValues& values, int distributionNumber, const PhonoRecord& r, const QString& signature,
                       qint64 lineNumber);
QVariantList phonoValues(int distributionNumber, const PhonoRecord& r, const QString& signature, qint64 lineNumber);

// INSERT INTO table (columns) VALUES (?, ...): one row, one statement.
QString insertStatement(const QString& table, const QStringList& columns);

} // namespace statementlines
