/*
 * Implements the statement window's output with the real printed document, the export writers and
 * the run over all statements, all sharing one database and prompter.
 */
#include "statements/ui/PrintedStatementOutput.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/report/ReportPreview.h"
#include "statements/StatementExports.h"
#include "statements/StatementPrinting.h"

PrintedStatementOutput::PrintedStatementOutput(Database& db, Prompter& prompter) : m_db(db), m_prompter(prompter) {}

void PrintedStatementOutput::preview(const HolderStatement& statement, const AuthorNames& authors,
                                     const StatementPrintSettings& page, QWidget* parent)
{
    Report report;
    try {
        // Building the document reads layout settings from the database. A database error is shown
        // and nothing is displayed. Otherwise the report goes to the viewer when one is set, or
        // else to the print preview.
        report = statementdocument::single(statement, authors, statementprinting::layoutSettings(m_db, page));
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    if (m_viewer)
        m_viewer(report);
    else
        ReportPreview::preview(report, m_prompter, parent, report.title);
}

bool PrintedStatementOutput::writeExports(const HolderStatement& statement, const AuthorNames& authors,
                                          const CalculationRange& range, const QList<StatementExportChoice>& exports)
{
    // Choices are written in order. The first failure stops the remaining ones, but files already
    // written stay in place.
    StatementExports writer(m_db, m_prompter);
    for (const StatementExportChoice& choice : exports)
        if (!writer.write(statement, authors, range, choice))
            return false;
    return true;
}

std::optional<AllStatementsOutcome> PrintedStatementOutput::writeAll(const AllStatementsRequest& request,
                                                                    Progress& progress)
{
    // Each call builds a new export run on the caller's progress.
    return AllStatementsExport(m_db, m_prompter, progress).run(request);
}
