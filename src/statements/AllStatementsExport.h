#pragma once

#include "statements/StatementDocument.h"
#include "statements/StatementExports.h"

#include <optional>

class Database;
class Progress;
class Prompter;

// "Exporter tous les décomptes": the statement of every rights holder of the
// last estimate, for one company or for all, each in a PDF file of its own
// named like the exports, with the exports chosen beside it.
struct AllStatementsRequest {
    std::optional<int> company; // none: every company of the estimate
    StatementOptions options;
    CalculationRange range;     // the calculated range: file names and credits of the period
    StatementPrintSettings page;
    bool pdf = true;
    StatementExportChoice exports; // its folder receives the PDF files too
};

struct AllStatementsOutcome {
    int statements = 0;  // holders whose statement was written
    QStringList files;
    bool interrupted = false;
};

// One statement at a time is computed, laid out, written and released, so
// that memory does not grow with the number of holders. Every file is whole:
// an interruption ("Interrompre") stops between two holders.
class AllStatementsExport {
public:
    AllStatementsExport(Database& db, Prompter& prompter, Progress& progress);

    // Nothing when something failed (the message has been shown); the
    // files written until then stay.
    std::optional<AllStatementsOutcome> run(const AllStatementsRequest& request);

private:
    Database& m_db;
    Prompter& m_prompter;
    Progress& m_progress;
};
