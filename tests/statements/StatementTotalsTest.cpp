// Stage 3: the footer amounts of a statement, from literal inputs.
#include "core/Money.h"
#include "statements/StatementTotals.h"

#include <gtest/gtest.h>

namespace {

// Rates used by every test here. CSG, CSG NI and RDS are charged on 95 % of the gross, and 50 is
// the threshold below which charges are not deducted.
DeductionRates usualRates()
{
    DeductionRates r;
    r.agessa = 1;
    r.csgi = 5.1;
    r.csgni = 2.4;
    r.rds = 0.5;
    r.threshold = 50;
    r.assCsgI = 95;
    r.assCsgNI = 95;
    r.assRds = 95;
    return r;
}

StatementTotalsInput gross(double amount)
{
    StatementTotalsInput in;
    in.grossTotal = amount;
    in.rates = usualRates();
    return in;
}

} // namespace

TEST(StatementTotals, DeductionsOnAThousand)
{
    // Worked from 1000: AGESSA 1 % = 10, CSG 5.1 % of 950 = 48.45, CSG NI 2.4 % of 950 = 22.80,
    // RDS 0.5 % of 950 = 4.75. The taxable net leaves CSG NI out; the net takes it off as well.
    const StatementTotals t = StatementTotals::compute(gross(1000));
    EXPECT_DOUBLE_EQ(t.tot1, 1000);
    EXPECT_DOUBLE_EQ(t.tvaplus, 55.00);
    EXPECT_DOUBLE_EQ(t.tvamoins, 47.00);
    EXPECT_DOUBLE_EQ(t.agessa, 10.00);
    EXPECT_DOUBLE_EQ(t.csgi, 48.45);
    EXPECT_DOUBLE_EQ(t.csgni, 22.80);
    EXPECT_DOUBLE_EQ(t.rds, 4.75);
    EXPECT_NEAR(t.netimposable, 1000 + 55 - 47 - 10 - 48.45 - 4.75, 1e-9);
    EXPECT_NEAR(t.net, 1000 + 55 - 47 - 10 - 48.45 - 4.75 - 22.80, 1e-9);
    EXPECT_TRUE(t.chargesShown);
}

TEST(StatementTotals, AHalfCentOnPaperRoundsToEvenWhicheverWayTheProductsGo)
{
    // 700 × 95 % × 5.1 % is 33.915 on paper. Evaluated as written it is
    // 33.91499999999999, in another order the double nearest to 33.915; both
    // are the half cent of a hand computation, and go to the even cent
    // (issue 24: the first rounded to 33.91 before, the second to 33.92).
    ASSERT_NE(700 * (95.0 / 100) * 5.1 / 100, 5.1 * 95 / 100 * 700 / 100);
    // compute and money::roundCents must both give 33.92, whichever product order produced the
    // double.
    EXPECT_EQ(StatementTotals::compute(gross(700)).csgi, 33.92);
    EXPECT_EQ(money::roundCents(5.1 * 95 / 100 * 700 / 100), 33.92);
    // 1000.5 × 1 % is 10.005: to the even cent, 10.00.
    EXPECT_EQ(StatementTotals::compute(gross(1000.5)).agessa, 10.0);
}

TEST(StatementTotals, WhoIsPaidTheGrossAndWhoseChargesArePrinted)
{
    struct Case {
        const char* name;
        double gross;
        bool deceased;
        bool foreign;
        bool company;
        double net;
        bool chargesShown;
        double agessa;
    };
    const double paperNet = 1000 + 55 - 47 - 10 - 48.45 - 4.75 - 22.80;
    // A deceased holder keeps the VAT but loses every deduction. Foreign holders and companies are
    // paid the gross with charges unprinted, yet AGESSA is still computed. Below the 50 threshold,
    // 40 is paid whole, and AGESSA 0.4 is computed but not taken off.
    const Case cases[] = {
        {"resident author", 1000, false, false, false, paperNet, true, 10},
        {"deceased: VAT but no deduction", 1000, true, false, false, 1000 + 55 - 47, true, 0},
        {"foreign holder", 1000, false, true, false, 1000, false, 10},
        {"company", 1000, false, false, true, 1000, false, 10},
        {"below the threshold", 40, false, false, false, 40, false, 0.4},
        {"nothing at all", 0, false, false, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        StatementTotalsInput in = gross(c.gross);
        in.deceased = c.deceased;
        in.foreign = c.foreign;
        in.company = c.company;
        const StatementTotals t = StatementTotals::compute(in);
        EXPECT_NEAR(t.net, c.net, 1e-9) << c.name;
        EXPECT_EQ(t.chargesShown, c.chargesShown) << c.name;
        EXPECT_DOUBLE_EQ(t.agessa, c.agessa) << c.name;
    }
}

TEST(StatementTotals, ANegativeBalanceIsPaidAsItStandsEvenWithoutThreshold)
{
    StatementTotalsInput in = gross(50);
    in.acompte = 150;
    in.rates.threshold = 0;
    // A gross of 50 less an advance of 150 is -100. Charges are not shown, and the net stays -100.
    const StatementTotals t = StatementTotals::compute(in);
    EXPECT_DOUBLE_EQ(t.tot1, -100);
    EXPECT_FALSE(t.chargesShown);
    EXPECT_DOUBLE_EQ(t.net, -100);
}

TEST(StatementTotals, AccountCreditsAndPhotocopyShareMakeTot1)
{
    struct Case {
        const char* name;
        bool commercialMovements;
        double photocopy;
        double seam;
        double tot1;
    };
    // 500 gross + 200 credit - 50 advance - 25 costs + 75 period credits = 700. The photocopy
    // share seam is added only with commercial movements, and only when it is not negative.
    const Case cases[] = {
        {"photocopy share with sales", true, 20, 20, 720},
        {"no sales: no photocopy share", false, 20, 0, 700},
        {"a share below zero is left out", true, -5, 0, 700},
    };
    for (const Case& c : cases) {
        StatementTotalsInput in = gross(500);
        in.credit = 200;
        in.acompte = 50;
        in.frais = 25;
        in.periodCredits = 75;
        in.commercialMovements = c.commercialMovements;
        in.photocopyAmount = c.photocopy;
        const StatementTotals t = StatementTotals::compute(in);
        EXPECT_DOUBLE_EQ(t.seam, c.seam) << c.name;
        EXPECT_DOUBLE_EQ(t.tot1, c.tot1) << c.name;
        // totbrut and creditsex keep the gross and the period credits whatever seam does.
        EXPECT_DOUBLE_EQ(t.totbrut, 500) << c.name;
        EXPECT_DOUBLE_EQ(t.creditsex, 75) << c.name;
    }
}
