/*
 * Shared helpers for the command-line commands: amount formatting, reading whole-number options
 * and ranges, and a generic runner that opens the upgraded database, runs a select and prints the
 * rows as CSV. Callers get std::optional results from the option readers and turn nullopt into
 * their usage error.
 */
#include "cli/CliRowOutput.h"

#include "cli/CsvWriter.h"
#include "core/DataModule.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace cli {

QString fullAmount(double value)
{
    // Uses fixed notation with the shortest precision that reads back to the same double, and no
    // exponent; for example 12.5 gives "12.5" and 3.0 gives "3". QString::number does not depend
    // on the locale, so the separator is always ".".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

std::optional<int> integerOption(const CommandOptions& options, const QString& name)
{
    if (!options.values.contains(name))
        return std::nullopt;
    bool ok = false;
    // Spaces are trimmed first, so " 42 " gives 42. "4x" or a value outside int fails toInt and
    // gives nullopt.
    const int value = options.values.value(name).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<std::pair<int, int>> rangeOptions(const CommandOptions& options, const QString& first,
                                                const QString& last)
{
    const std::optional<int> from = integerOption(options, first);
    const std::optional<int> to = integerOption(options, last);
    // If either bound is missing or not a number, the whole range is nullopt.
    if (!from || !to)
        return std::nullopt;
    return std::make_pair(*from, *to);
}

int runQuery(Context& context, const std::function<SqlSelect(Database&)>& select, const QStringList& header)
{
    std::unique_ptr<OpenedDatabase> opened = openUpgradedDatabase(context);
    if (!opened)
        return 1;
    Database& db = opened->dm->Dblirado();
    try {
        // The select is built inside the try, so a DatabaseError thrown while building it is also
        // reported and gives 1.
        const SqlSelect query = select(db);
        QSqlQuery rows = db.select(query.sql, query.params);
        writeCsvRow(context.out, header);
        while (rows.next()) {
            QStringList fields;
            // Reads only as many columns as the header has entries, so any extra columns in the
            // select are not printed.
            for (int i = 0; i < header.size(); ++i) {
                const QVariant value = rows.value(i);
                // A null value becomes an empty field, a double goes through fullAmount, and every
                // other value is written with toString.
                fields << (value.isNull()                              ? QString()
                               : value.typeId() == QMetaType::Double ? fullAmount(value.toDouble())
                                                                     : value.toString());
            }
            writeCsvRow(context.out, fields);
        }
    } catch (const DatabaseError& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

} // namespace cli
