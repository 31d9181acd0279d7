#pragma once

#include "catalogue/SqlSelect.h"
#include "cli/CliCommands.h"
#include "cli/CliSupport.h"

#include <functional>
#include <optional>
#include <utility>

class Database;

// Pieces shared by the commands that print the rows of a catalogue list or of
// a check.
namespace cli {

// An amount with "." and every digit it holds.
QString fullAmount(double value);

// The whole number of an option; nothing when it is missing or not a number.
std::optional<int> integerOption(const CommandOptions& options, const QString& name);
// Two whole numbers, first and last of a range.
std::optional<std::pair<int, int>> rangeOptions(const CommandOptions& options, const QString& first,
                                                const QString& last);

// Opens the database, runs the select the function gives and prints its
// first columns under the header given (floats with full precision).
int runQuery(Context& context, const std::function<SqlSelect(Database&)>& select, const QStringList& header);

} // namespace cli
