// The two calculators: net and gross with the deduction rates, and the
// quarter of a distribution number.

#include "core/DataModule.h"
#include "statements/NetGrossCalculator.h"
#include "statements/RepartCalculator.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(NetGrossCalculator, WithoutDeductionsOnlyTheKeptVatCounts)
{
    // With default settings the coefficient is 1.008, and the result gives brut as amount / 1.008
    // and net as amount × 1.008.
    const netgross::Result r = netgross::convert(100.0, DeductionSettings{});
    EXPECT_DOUBLE_EQ(r.coefficient, 1.008);
    EXPECT_DOUBLE_EQ(r.brut, 100.0 / 1.008);
    EXPECT_DOUBLE_EQ(r.net, 100.0 * 1.008);
}

TEST(NetGrossCalculator, DeductionsAreAssessedOnTheirShareOfTheGross)
{
    DeductionSettings s;
    s.DecAgessa = 1;
    s.DecCSGI = 5.1;
    s.DecAssCsgI = 95;
    s.DecCSGNI = 2.4;
    s.DecAssCsgNI = 95;
    s.DecRDS = 0.5;
    s.DecAssRds = 95;
    s.DecSeuil = 5000; // plays no part
    // Each rate is weighted by its base percentage: (5.1 + 2.4 + 0.5) × 95 / 10000 = 0.076, and
    // Agessa adds 1/100, for a total of 0.086. The coefficient is therefore 1.008 - 0.086 = 0.922.
    const double rate = (5.1 * 95 + 2.4 * 95 + 0.5 * 95) / 10000 + 0.01;
    EXPECT_DOUBLE_EQ(netgross::deductionRate(s), rate);
    const netgross::Result r = netgross::convert(1000.0, s);
    EXPECT_DOUBLE_EQ(r.coefficient, 1.008 - rate);
    EXPECT_DOUBLE_EQ(r.brut, 1000.0 / (1.008 - rate)) << "nothing is rounded";
    EXPECT_DOUBLE_EQ(r.net, 1000.0 * (1.008 - rate));
}

TEST(RepartCalculator, NumbersGiveTheirQuarter)
{
    struct Case {
        int number;
        QString label, first, last;
    };
    // Each number is one quarter after the previous one, counting from 501, which is the first
    // quarter of 1983. 580 is 79 quarters later, the fourth quarter of 2002, and 669 is 168
    // quarters later, the first quarter of 2025. Numbers from 100 to 149 read "Anté.", while 150
    // and 500 give empty texts.
    const Case cases[] = {
        {580, u"04/2002"_s, u"01/10/2002"_s, u"31/12/2002"_s},
        {501, u"01/1983"_s, u"01/01/1983"_s, u"31/03/1983"_s},
        {502, u"02/1983"_s, u"01/04/1983"_s, u"30/06/1983"_s},
        {669, u"01/2025"_s, u"01/01/2025"_s, u"31/03/2025"_s},
        {100, u"Anté."_s, u"30/12/1899"_s, u"30/12/1899"_s},
        {149, u"Anté."_s, u"30/12/1899"_s, u"30/12/1899"_s},
        {150, QString(), QString(), QString()},
        {500, QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        const repartcalculator::Quarter q = repartcalculator::quarterOf(c.number);
        EXPECT_EQ(q.label, c.label) << c.number;
        EXPECT_EQ(q.firstDayText(), c.first) << c.number;
        EXPECT_EQ(q.lastDayText(), c.last) << c.number;
    }
    EXPECT_EQ(repartcalculator::kDefaultNumber, 580);
}
