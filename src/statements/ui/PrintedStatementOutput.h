#pragma once

#include "core/report/Report.h"
#include "statements/ui/StatementWindowOutput.h"

#include <functional>

class Database;
class Prompter;

// The statement window's output on the printed statement (StatementDocument),
// its export files (StatementExports) and the run over every holder
// (AllStatementsExport).
class PrintedStatementOutput final : public StatementWindowOutput {
public:
    // How a statement is shown (the print preview unless set).
    using ReportViewer = std::function<void(const Report&)>;

    PrintedStatementOutput(Database& db, Prompter& prompter);

    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

    void preview(const HolderStatement& statement, const AuthorNames& authors, const StatementPrintSettings& page,
                 QWidget* parent) override;
    bool writeExports(const HolderStatement& statement, const AuthorNames& authors, const CalculationRange& range,
                      const QList<StatementExportChoice>& exports) override;
    std::optional<AllStatementsOutcome> writeAll(const AllStatementsRequest& request, Progress& progress) override;

private:
    Database& m_db;
    Prompter& m_prompter;
    ReportViewer m_viewer;
};
