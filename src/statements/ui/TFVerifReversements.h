#pragma once

#include "core/ui/RangeReportWindow.h"

// "Vérification des reversements": whether each work's collected amounts
// over a range of distributions were shared out in full.
class TFVerifReversements final : public RangeReportWindow {
    Q_OBJECT

public:
    TFVerifReversements(Database& db, Prompter& prompter, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {360, 160}; }

protected:
    Report build(int first, int last) override;
};
