#pragma once

#include "catalogue/SqlSelect.h"

#include <QList>
#include <QString>
#include <optional>

// How the shares of a work add up, and which share manages the work.
namespace sharerules {

// The state of one family's total in the work form.
enum class TotalState {
    NoShares, // no share at all: not coloured
    Complete, // within 0.01 of 100
    Close,    // from 99 to 101 but at least 0.01 away: light yellow
    Wrong,    // below 99 or from 101 up: light red
};
TotalState totalState(std::optional<double> sum);

// The invalid-share report uses a wider tolerance: one point either way.
bool invalidInReport(double sum);

struct ShareHolder {
    QString codeCle;
    bool estGestionnaire = false;
    bool gereParLirado = false;
};
// For each share of one work: is it the managing one? A share manages when it
// is marked so, or when its holder is managed here and no share of another
// holder of the work is marked.
QList<bool> managingShares(const QList<ShareHolder>& shares);

// The SACEM part of a phono line, in percent.
double phonoSacemPercent(double qp, double montant, double montantOeuvre);

// The works whose shares (the publisher's own DEP, DRM and phono) do not add
// up, optionally limited to the works with lines in a range of distributions:
// cocv, titrelong, dep, drm, phono. Filter the rows with invalidInReport().
SqlSelect invalidSharesQuery(std::optional<std::pair<int, int>> distributionRange);

} // namespace sharerules
