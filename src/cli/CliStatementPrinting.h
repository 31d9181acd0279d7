#pragma once

#include "cli/CliCommands.h"

class Database;
class Prompter;
class StatementCalculator;
struct HolderStatement;
struct StatementRequest;

// The printed statements and their exports in the batch program.
namespace cli {

// "statement ... --pdf FILE": writes the statement that the command has
// just computed for `request` as a PDF file, with today's date, the default
// title and the label of the calculated period as subtitle. 0 done, 1 failed
// (the message is on stderr).
int writeStatementPdf(Database& db, Prompter& prompter, StatementCalculator& calculator,
                      const StatementRequest& request, const HolderStatement& statement, const QString& path);

// "statements --company ID --dir DIR [--format pdf,royalty,xlsx,csv]
// [--tiers ID] [--no-sacem] [--no-direct] [--gescom] [--ignore-private-copy]":
// the statement of every rights holder of the last estimate for the company,
// in the chosen formats (PDF when none is named), one file per holder and
// format, named like the window's exports. Prints the paths written, one a
// line. The royalty statement needs the third party (--tiers).
int writeStatementsCommand(Context& context);

} // namespace cli
