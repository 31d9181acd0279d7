/*
 * Helpers shared by the batch commands: opening and quietly upgrading the database, printing
 * prefixed errors to stderr, formatting amounts, writing query results as CSV, parsing a command's
 * options and writing an optional PDF. openUpgradedDatabase chains openDatabase and upgradeQuietly
 * and returns null if either fails, so a command checks a single pointer.
 */
#include "cli/CliSupport.h"

#include "cli/CsvWriter.h"
#include "core/report/ReportRenderer.h"
#include "core/schema/SchemaUpgrade.h"

#include <QLocale>
#include <QSqlRecord>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace cli {

void printError(const QString& text)
{
    QTextStream err(stderr);
    err << u"Erreur : "_s << text << '\n';
}

std::unique_ptr<OpenedDatabase> openDatabase(Context& context)
{
    auto opened = std::make_unique<OpenedDatabase>();
    // The data module keeps references to the prompter, ui and locator of the same struct. Those
    // are declared before dm, so they are built before it and destroyed after it, and the
    // unique_ptr keeps their addresses fixed.
    opened->dm = std::make_unique<TDM>(opened->ui, opened->prompter, opened->locator, context.executableDirectory);
    if (!opened->dm->connect(context.rawParameters))
        return nullptr;
    return opened;
}

bool upgradeQuietly(OpenedDatabase& opened)
{
    SilentProgress progress;
    // The upgrade reports no progress, so a command's output carries only its own rows.
    return SchemaUpgrade(opened.dm->Dblirado(), progress, opened.prompter).run();
}

std::unique_ptr<OpenedDatabase> openUpgradedDatabase(Context& context)
{
    std::unique_ptr<OpenedDatabase> opened = openDatabase(context);
    if (!opened || !upgradeQuietly(*opened))
        return nullptr;
    return opened;
}

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString fullPrecision(double value)
{
    // -0.0 compares equal to 0, and assigning 0 turns it into +0.
    if (value == 0)
        value = 0; // no "-0"
    // FloatingPointShortest with 'f' gives the fewest digits that read back as the same double, in
    // fixed notation. For example, 0.1 prints as "0.1" rather than a long expansion.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

void writeQueryAsCsv(QTextStream& out, QSqlQuery& query)
{
    // The record is read before the loop, so the header is written even when the query returns no
    // rows.
    const QSqlRecord record = query.record();
    QStringList header;
    for (int i = 0; i < record.count(); ++i)
        header << record.fieldName(i);
    writeCsvRow(out, header);
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i);
        writeCsvRow(out, row);
    }
}

std::optional<CommandOptions> parseOptions(const QStringList& arguments, const QStringList& valueOptions,
                                           const QStringList& switchOptions, const QString& command)
{
    CommandOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Switches are checked first. A repeated switch is recorded twice, and a repeated value
        // option keeps its last value.
        if (switchOptions.contains(argument)) {
            options.switches << argument;
        } else if (valueOptions.contains(argument) && i + 1 < arguments.size()) {
            // The next argument is taken as the value even if it starts with "--".
            options.values.insert(argument, arguments.at(++i));
        } else {
            printError(u"Argument inattendu pour la commande "_s + command + u" : "_s + argument);
            return std::nullopt;
        }
    }
    return options;
}

bool writePdfIfAsked(const CommandOptions& options, const Report& report)
{
    const QString path = options.values.value(u"--pdf"_s);
    if (path.isEmpty())
        return true;
    QString error;
    if (ReportRenderer::writePdf(report, path, &error))
        return true;
    // A generic message is used when the renderer gives no error text.
    printError(error.isEmpty() ? u"Impossible d'écrire le fichier "_s + path + u'.' : error);
    return false;
}

} // namespace cli
