#pragma once

class Database;
class QSpinBox;
class QWidget;

// The two fields of a distribution range ("Répartitions" ... "à") that the
// statement, closing and listing windows ask for.
namespace distributionrange {

// A distribution number: three digits as the periods hold them; numbers
// below 150 are prior balances.
QSpinBox* numberField(QWidget* parent);

// Puts the range of the latest period in the two fields, as the statements
// are usually printed and closed; leaves them as they are when there is no
// period. Throws DatabaseError.
void showLatestPeriod(Database& db, QSpinBox* first, QSpinBox* last);

} // namespace distributionrange
