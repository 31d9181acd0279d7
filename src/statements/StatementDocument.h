#pragma once

#include "core/report/Report.h"
#include "statements/StatementCalculator.h"

#include <QDate>

// The texts of the page "Décomptes", printed on every statement of a run.
struct StatementPrintSettings {
    QDate date;                                             // the statement date
    QString title = QStringLiteral("DECOMPTE DE ROYALTIES");
    QString subtitle;                                       // usually the period's label
    QString message;                                        // closing message at the end of every statement
};

// What the layout reads besides the statement itself, the same for every
// statement of a run.
struct StatementLayoutSettings {
    StatementPrintSettings page;
    DeductionRates rates;          // their values are printed in the deduction labels
    bool realPeriodLabels = false; // DecPeriodeReelle
};

// The printed royalty statement: A4 portrait, one section per rights holder
// (a new page, its own "Page n sur m"), laid out by the report engine.
// Pure layout: everything it prints comes from the HolderStatement and the
// settings.
namespace statementdocument {

// An empty document, ready for statements.
Report newReport();

// Adds one holder's statement to the document.
void addStatement(Report& report, const HolderStatement& statement, const AuthorNames& authors,
                  const StatementLayoutSettings& settings);

// A document holding one statement.
Report single(const HolderStatement& statement, const AuthorNames& authors, const StatementLayoutSettings& settings);

// The lines in the order they print: grouped by work, then type, then
// provenance, each group in one piece (the lines of a work come ordered by
// period first, which would cut a type into as many pieces as periods).
QList<StatementLine> printOrder(const QList<StatementLine>& lines);

} // namespace statementdocument
