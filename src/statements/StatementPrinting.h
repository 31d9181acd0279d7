#pragma once

#include "statements/StatementDocument.h"

class Database;

// What printing a statement reads from the database, and the writing of the
// PDF file.
namespace statementprinting {

// The rates and the period labelling of Config with the texts of the page
// "Décomptes". Database errors are thrown.
StatementLayoutSettings layoutSettings(Database& db, const StatementPrintSettings& page);

// The texts a run without the statement window prints: today's date, the
// default title and, as subtitle, the label of the period whose range is the
// calculated one. Database errors are thrown.
StatementPrintSettings defaultPage(Database& db, const CalculationRange& range);

// Writes the document to a PDF file, replacing the file only once the whole
// document is written. False, with a French message naming the file.
bool writePdf(const Report& report, const QString& path, QString* error);

} // namespace statementprinting
