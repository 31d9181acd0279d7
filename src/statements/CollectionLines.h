#pragma once

#include "statements/StatementOptions.h"

#include <QString>
#include <optional>

class Database;

// The step "Droits directs (recueils)" of "Calculer !": each sale of a
// collection of sheet music (direct rights of type ALB or ETALB) becomes one
// line per work of the collection, with its share of the royalty and two lines
// that explain it.
namespace collectionlines {

// "Prix de détail : 20.00 €, redevance 10.00%, prorata 1/4"
QString priceLine(double retailPrice, double royaltyPercent, int worksCount);
// "Soit redevance unitaire : 0,5000 €"
QString unitRoyaltyLine(double retailPrice, double royaltyPercent, int worksCount);

// Adds the lines of the collections sold in the range. Gives the text of the
// problem that stopped it (nothing added), none when done; database errors
// are thrown.
std::optional<QString> add(Database& db, const CalculationRange& range);

} // namespace collectionlines
