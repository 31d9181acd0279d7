#pragma once

#include "distributions/PhonoImport.h"
#include "distributions/ui/StatementImportWindow.h"

// "Import du feuillet des droits phonographiques": reads a SACEM phono
// statement into RepartPhono, with its discs, under the distribution number
// typed by the user.
class TFImpFPhono final : public StatementImportWindow {
    Q_OBJECT

public:
    TFImpFPhono(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    const PhonoImport& import() const { return m_import; }

protected:
    QString runImport(const ImportRequest& request) override;
    Counts counts() const override;

private:
    PhonoImport m_import;
};
