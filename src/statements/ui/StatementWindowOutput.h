#pragma once

#include "statements/AllStatementsExport.h"

#include <QList>
#include <optional>

class Progress;
class QWidget;

// What the statement window hands out once a statement is computed: its
// preview, the files ticked on the page "Exports", and every statement of
// the estimate to PDF. Failures are told through the implementation's
// prompter. Tests put a recording one in its place.
class StatementWindowOutput {
public:
    virtual ~StatementWindowOutput() = default;

    // "Aperçu": the printed statement in the print preview.
    virtual void preview(const HolderStatement& statement, const AuthorNames& authors,
                         const StatementPrintSettings& page, QWidget* parent) = 0;
    // The ticked exports of one statement, each into its own folder; false
    // when one failed.
    virtual bool writeExports(const HolderStatement& statement, const AuthorNames& authors,
                              const CalculationRange& range, const QList<StatementExportChoice>& exports) = 0;
    // "Exporter tous les décomptes"; nothing when something failed.
    virtual std::optional<AllStatementsOutcome> writeAll(const AllStatementsRequest& request, Progress& progress) = 0;
};
