#pragma once

#include "core/report/TableReport.h"
#include "statements/AuthorNames.h"
#include "statements/StatementLines.h"

#include <QByteArray>

// The statement lines of one rights holder as tables: the spreadsheet and
// the tab-separated text written with the statement, one row per line in
// the statement's order.
namespace statementtables {

// Work code, title, type, distribution, provenance, quantity, amount, share,
// amount due (numbers) and author names.
TableReport spreadsheet(const QList<StatementLine>& lines, const AuthorNames& authors);
bool writeSpreadsheet(const QList<StatementLine>& lines, const AuthorNames& authors, const QString& path,
                      QString* error);

// Tab-separated, Windows-1252, CR LF: the quantity as an integer, the
// amounts and the share with two decimals and a decimal comma, without
// thousands separator.
QByteArray tabSeparated(const QList<StatementLine>& lines, const AuthorNames& authors);

} // namespace statementtables
