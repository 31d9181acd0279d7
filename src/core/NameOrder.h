#pragma once

#include <QString>

// The one order of names in the program, French-style: case and accents
// count only to break ties ("Éditions du Lirado" comes before "Roux Élise",
// "dupont" beside "DUPONT"). Lists sorted in memory and lists sorted by the
// database agree, so a drop-down and the grid beside it show names alike.
namespace nameorder {

// a before b.
bool less(const QString& a, const QString& b);

// The SQL to put in ORDER BY for a text column, then the column itself to
// break ties: "lirado_fold(nom), nom".
QString sqlOrder(const QString& column);

} // namespace nameorder
