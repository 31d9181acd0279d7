#pragma once

#include "distributions/ui/DistributionLinesWindow.h"

// "Feuillet des répartitions Phono": every phono line imported (RepartPhono)
// in the order of the disc references, with the sum of the amounts and the
// number of lines.
class TFRepartPhono : public DistributionLinesWindow {
    Q_OBJECT

public:
    TFRepartPhono(Database& db, Prompter& prompter, QWidget* parent = nullptr);
};
