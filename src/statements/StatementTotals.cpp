/*
 * Turns the sums of one statement into its footer amounts. tot1 adds the gross, the credit, the
 * period credits and any photocopy share, then takes off the advance and the fees. VAT and the
 * social deductions are taken from tot1. The net is either the net after charges or tot1 itself.
 */
#include "statements/StatementTotals.h"

#include "core/Money.h"

namespace {

constexpr double kVatAdded = 0.055;
constexpr double kVatPaidForAuthor = 0.047; // 5.50 % less the 0.80 % deductible
constexpr double kSmallestNet = 0.01;

} // namespace

StatementTotals StatementTotals::compute(const StatementTotalsInput& in)
{
    StatementTotals t;
    t.totbrut = in.grossTotal;
    t.credit = in.credit;
    t.acompte = in.acompte;
    t.frais = in.frais;
    t.creditsex = in.periodCredits;
    // The photocopy share counts only when there are commercial movements and it is positive;
    // otherwise seam stays 0 and tot1 is unchanged.
    t.seam = in.commercialMovements && in.photocopyAmount > 0 ? in.photocopyAmount : 0;
    t.tot1 = t.totbrut + t.credit - t.acompte - t.frais + t.creditsex;
    if (t.seam > 0)
        t.tot1 += t.seam;

    // With tot1 = 1000, tvaplus is 55 and tvamoins is 47, so VAT adds 8 to the net.
    t.tvaplus = t.tot1 * kVatAdded;
    t.tvamoins = t.tot1 * kVatPaidForAuthor;

    // Each product is evaluated left to right as the rates are written, so that
    // values near half a cent round the same way every time.
    const DeductionRates& r = in.rates;
    // For a deceased holder all four deductions stay 0, so both nets are tot1 plus the VAT
    // difference.
    if (!in.deceased) {
        t.agessa = money::roundCents(t.tot1 * r.agessa / 100);
        t.csgi = money::roundCents(t.tot1 * (r.assCsgI / 100) * r.csgi / 100);
        t.csgni = money::roundCents(t.tot1 * r.assCsgNI / 100 * r.csgni / 100);
        t.rds = money::roundCents(t.tot1 * r.assRds / 100 * r.rds / 100);
    }
    t.netimposable = t.tot1 + t.tvaplus - t.tvamoins - t.agessa - t.csgi - t.rds;
    t.totnet = t.tot1 + t.tvaplus - t.tvamoins - t.agessa - t.csgni - t.rds - t.csgi;

    // A zero or negative totnet is below kSmallestNet and is paid gross, like foreign holders,
    // companies and nets under the threshold; the charges block is then hidden.
    const bool paidGross = in.foreign || in.company || t.totnet < r.threshold || t.totnet < kSmallestNet;
    t.chargesShown = !paidGross;
    t.net = paidGross ? t.tot1 : t.totnet;
    return t;
}
