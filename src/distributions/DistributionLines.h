#pragma once

#include "catalogue/SqlSelect.h"

#include <QStringList>

// Every imported distribution line, as the two read-only views show them.
// Field names come back in lower case on both engines.
namespace distributionlines {

// RepartDG, every row; key: id (the order the lines were stored in).
SqlSelect generalRightsLines();
QStringList generalRightsKey();

// RepartPhono, every row, with "creference" = RefPrefixe followed directly by
// RefSuffixe and the refund flag as "Oui"/"Non"; key: refprefixe, refsuffixe,
// id (the disc reference order).
SqlSelect phonoLines();
QStringList phonoKey();

} // namespace distributionlines
