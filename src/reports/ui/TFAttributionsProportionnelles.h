#pragma once

#include "core/ui/RangeReportWindow.h"

// "Détail des attributions proportionnelles": what the society distributed
// under no work, per account, over a range of distributions.
class TFAttributionsProportionnelles final : public RangeReportWindow {
    Q_OBJECT

public:
    TFAttributionsProportionnelles(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {360, 160}; }

protected:
    Report build(int first, int last) override;
};
