#pragma once

struct ClosingRow;
struct DeductionRates;

// How the closing carries a holder's balance forward, from his gross, his
// account before the closing and his flags.
namespace closingrules {

// The social contributions of the closing are assessed on this fixed share of
// the balance, whatever the assessment settings of the statements say.
inline constexpr double kAssessedShare = 0.95;

// Fills du, ncredit and nacompte of the row from montant, ocredit, oacompte,
// ofrais and the flags: a net under the payment threshold stays to the
// holder's credit, a negative one becomes an advance he owes, anything else
// was paid.
void settle(ClosingRow& row, const DeductionRates& rates);

// Whether the account row written for the closing has anything to hold.
bool keepsAnAccountRow(const ClosingRow& row);

} // namespace closingrules
