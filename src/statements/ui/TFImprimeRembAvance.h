#pragma once

#include "core/ui/RangeReportWindow.h"

// "Liste des remboursements d'avance": the advances the society took back
// over a range of distributions.
class TFImprimeRembAvance final : public RangeReportWindow {
    Q_OBJECT

public:
    TFImprimeRembAvance(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {360, 160}; }

protected:
    Report build(int first, int last) override;
};
