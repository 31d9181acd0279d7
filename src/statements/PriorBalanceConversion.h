#pragma once

class Database;
class Progress;

// "Francs -> Euros sur antériorités": the prior balances still kept in francs
// (period 100) get their amounts and those of their lines in euros and the
// period 101, all of them or none. A second run finds nothing left to do.
namespace priorbalances {

inline constexpr int kFrancsPeriod = 100;
inline constexpr int kEurosPeriod = 101;

// Gives how many prior balances were converted.
int convertFrancsToEuros(Database& db, Progress& progress);

} // namespace priorbalances
