/*
 * Applies the closing rules to one row at a time: settle() turns the balance into a net and then
 * into the new account values, and keepsAnAccountRow() says whether those values are worth a row.
 */
#include "statements/HalfYearClosingRules.h"

#include "core/Money.h"
#include "statements/HalfYearClosingRow.h"
#include "statements/StatementTotals.h"

namespace closingrules {

namespace {

constexpr double kVatAdded = 0.055;
constexpr double kVatPaidForAuthor = 0.047; // 5.50 % less the 0.80 % deductible
constexpr double kSmallestAmount = 0.01;

} // namespace

void settle(ClosingRow& row, const DeductionRates& rates)
{
    // The balance before deductions is gross plus earlier credit, less earlier advance and fees:
    // montant 100, ocredit 10, oacompte 5 and ofrais 0 give 105, then tvaplus 5.775 and tvamoins
    // 4.935.
    const double t = row.montant + row.ocredit - row.oacompte - row.ofrais;
    const double tvaplus = kVatAdded * t;
    const double tvamoins = kVatPaidForAuthor * t;
    // Only Agessa spares the estate of a deceased holder here; CSG and RDS
    // are taken from every holder.
    const double agessa = row.decede ? 0.0 : money::roundCents(rates.agessa * t / 100);
    const double csgi = money::roundCents(rates.csgi * kAssessedShare * t / 100);
    const double csgni = money::roundCents(rates.csgni * kAssessedShare * t / 100);
    const double rds = money::roundCents(rates.rds * kAssessedShare * t / 100);

    double net = t + tvaplus - tvamoins - agessa - csgni - rds - csgi;
    if (row.etranger || net < rates.threshold || row.issociete)
        net = t;
    row.du = net;

    // A negative net becomes an advance of its size: a net of -12.50 gives nacompte 12.50 and no
    // credit.
    if (net < 0) {
        row.ncredit = 0;
        row.nacompte = -net;
    } else if (net < rates.threshold) {
        row.ncredit = net;
        row.nacompte = 0;
    } else {
        row.ncredit = 0;
        row.nacompte = 0;
    }
}

bool keepsAnAccountRow(const ClosingRow& row)
{
    // Amounts below one cent keep no row: a credit of 0.004 with no advance gives false.
    return row.ncredit >= kSmallestAmount || row.nacompte >= kSmallestAmount;
}

} // namespace closingrules
