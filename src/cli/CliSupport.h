#pragma once

#include "cli/CliCommands.h"
#include "core/DataModule.h"
#include "core/Prompter.h"
#include "core/report/Report.h"

#include <QSqlQuery>
#include <memory>

// What every command of the batch program shares: opening the database the
// parameters name, reporting errors, printing rows.
namespace cli {

void printError(const QString& text);

// The data module of a command, opened without the upgrade.
struct OpenedDatabase {
    ConsolePrompter prompter;
    RecordingStartupUi ui;
    PostgresServerLocator locator;
    std::unique_ptr<TDM> dm;
};

// The database, or nothing when it could not be opened (the messages are on
// stderr).
std::unique_ptr<OpenedDatabase> openDatabase(Context& context);
bool upgradeQuietly(OpenedDatabase& opened);
// Opens and upgrades, as the desktop program does at its start.
std::unique_ptr<OpenedDatabase> openUpgradedDatabase(Context& context);

// A whole number typed as an option's value; none when it is not one.
std::optional<int> wholeNumber(const QString& text);

// Amounts as the acceptance checks read them: a dot, every digit the double
// holds, never an exponent.
QString fullPrecision(double value);

// The rows of a query, header line first.
void writeQueryAsCsv(QTextStream& out, QSqlQuery& query);

// "--name VALUE" options and "--flag" switches of a command. False (with a
// message) when an argument is not one of those allowed.
struct CommandOptions {
    QMap<QString, QString> values;
    QStringList switches;
};
std::optional<CommandOptions> parseOptions(const QStringList& arguments, const QStringList& valueOptions,
                                           const QStringList& switchOptions, const QString& command);

// The PDF of a report when --pdf names a file; false (with a message) when
// it could not be written.
bool writePdfIfAsked(const CommandOptions& options, const Report& report);

} // namespace cli
