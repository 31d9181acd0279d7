#pragma once

#include "distributions/ui/DistributionLinesWindow.h"

// "Feuillet des répartitions Droits Généraux": every general-rights line
// imported (RepartDG), with the sums of the DEP and DRM amounts.
class TFRepartDG : public DistributionLinesWindow {
    Q_OBJECT

public:
    TFRepartDG(Database& db, Prompter& prompter, QWidget* parent = nullptr);
};
