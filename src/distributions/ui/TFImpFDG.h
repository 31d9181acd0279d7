#pragma once

#include "distributions/DgImport.h"
#include "distributions/ui/StatementImportWindow.h"

// "Import du feuillet des droits généraux": reads a SACEM general-rights
// statement into RepartDG and repartDGmatched under the distribution number
// typed by the user.
class TFImpFDG final : public StatementImportWindow {
    Q_OBJECT

public:
    TFImpFDG(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    const DgImport& import() const { return m_import; }

protected:
    QString runImport(const ImportRequest& request) override;
    Counts counts() const override;

private:
    DgImport m_import;
};
