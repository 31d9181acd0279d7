#include "core/DistributionNumbers.h"
#include "core/Money.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

TEST(Money, RoundsToTheCentWithTiesToEven)
{
    struct Case {
        double amount;
        double expected;
    };
    // Ties go to the even cent (the ties that are not exact in binary are in
    // HalfCentsRoundAsOnPaper below).
    const Case cases[] = {
        {0.125, 0.12},  {0.375, 0.38},  {-0.125, -0.12}, {2.5, 2.5},   {1.004, 1.0},
        {1.006, 1.01},  {152.449, 152.45}, {0.0, 0.0},   {-3.14159, -3.14},
        // A quarter of a cent from the half and around it, where amounts far
        // from a half stop being rounded the quick way.
        {0.0024, 0.0},  {0.0025, 0.0},  {0.00251, 0.0}, {0.0075, 0.01}, {0.0076, 0.01}, {-0.0075, -0.01},
        // Amounts either side of 10^13 euros, beyond which the quick way is not taken.
        {9e12 + 0.25, 9e12 + 0.25}, {2e13 + 0.125, 2e13 + 0.12}, {2e13 + 0.5, 2e13 + 0.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(money::roundCents(c.amount), c.expected) << c.amount;
}

TEST(Money, HalfUpRoundingGoesAwayFromZeroOnTies)
{
    EXPECT_DOUBLE_EQ(money::roundCentsHalfUp(0.125), 0.13);
    EXPECT_DOUBLE_EQ(money::roundCentsHalfUp(-0.125), -0.13);
    EXPECT_DOUBLE_EQ(money::roundCentsHalfUp(0.124), 0.12);
}

// A half cent on paper rounds by its helper's rule whatever binary noise the
// double carries, be it the literal's own or that of a sum of lines added in
// one order or another (issue 24).
TEST(Money, HalfCentsRoundAsOnPaper)
{
    struct Case {
        const char* paper; // the value as a person writes it
        double amount;
        double toEven;   // roundCents
        double halfUp;   // roundCentsHalfUp: ties away from zero
        double upward;   // roundCentsHalfUpward: floor(x * 100 + 0.5) / 100
    };
    // The same three lines added in two orders: either side of 11.355.
    const double below = 11.055 + 0.1 + 0.2;
    const double above = 0.1 + 0.2 + 11.055;
    ASSERT_LT(below, above);
    ASSERT_EQ(below, 11.354999999999999);
    ASSERT_EQ(above, 11.355);
    const Case cases[] = {
        {"22.71 x 50 %", 22.71 * 50 / 100, 11.36, 11.36, 11.36},
        {"11.355 (11.055 + 0.1 + 0.2)", below, 11.36, 11.36, 11.36},
        {"11.355 (0.1 + 0.2 + 11.055)", above, 11.36, 11.36, 11.36},
        {"11.355 (2.1 + 3.2 + 6.055)", 2.1 + 3.2 + 6.055, 11.36, 11.36, 11.36},
        {"11.355 (6.055 + 3.2 + 2.1)", 6.055 + 3.2 + 2.1, 11.36, 11.36, 11.36},
        {"11.345", 11.345, 11.34, 11.35, 11.35},
        {"11.345 (0.1 + 0.2 + 11.045)", 0.1 + 0.2 + 11.045, 11.34, 11.35, 11.35},
        {"11.345 (11.045 + 0.1 + 0.2)", 11.045 + 0.1 + 0.2, 11.34, 11.35, 11.35},
        {"11.345 (5 + 6.345)", 5.0 + 6.345, 11.34, 11.35, 11.35},
        {"0.125", 0.125, 0.12, 0.13, 0.13},
        {"2.675", 2.675, 2.68, 2.68, 2.68},     // 2.67499999999999982236431605997495353221893310546875
        {"1.005", 1.005, 1.0, 1.01, 1.01},      // 1.00499999999999989341858963598497211933135986328125
        {"-11.355", -11.355, -11.36, -11.36, -11.35},
        {"-0.125", -0.125, -0.12, -0.13, -0.12},
        {"1e9 + 0.005", 1e9 + 0.005, 1e9, 1000000000.01, 1000000000.01},
        {"-1e9 - 0.005", -1e9 - 0.005, -1e9, -1000000000.01, -1e9},
        // Really not ties: a millionth of a cent and more away from the half...
        {"11.345 + 2e-8", 11.345 + 2e-8, 11.35, 11.35, 11.35},
        {"11.345 - 2e-8", 11.345 - 2e-8, 11.34, 11.34, 11.34},
        {"0.125 + 1e-7", 0.125 + 1e-7, 0.13, 0.13, 0.13},
        {"1e6 + 0.125 + 1.1e-8", 1e6 + 0.125 + 1.1e-8, 1000000.13, 1000000.13, 1000000.13},
        {"11.35499", 11.35499, 11.35, 11.35, 11.35},
        {"11.35501", 11.35501, 11.36, 11.36, 11.36},
        // ... and, for an amount whose doubles are further apart than that, one
        // ulp away from the double nearest to the half.
        {"1e9 + 0.005, one ulp up", std::nextafter(1e9 + 0.005, 2e9), 1000000000.01, 1000000000.01,
         1000000000.01},
        {"1e9 + 0.005, one ulp down", std::nextafter(1e9 + 0.005, 0.0), 1e9, 1e9, 1e9},
        {"-1e9 - 0.005, one ulp toward 0", std::nextafter(-1e9 - 0.005, 0.0), -1e9, -1e9, -1e9},
        // Not halves at all: as before.
        {"0", 0.0, 0.0, 0.0, 0.0},
        {"1.004", 1.004, 1.0, 1.0, 1.0},
        {"1.006", 1.006, 1.01, 1.01, 1.01},
        {"-3.14159", -3.14159, -3.14, -3.14, -3.14},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(money::roundCents(c.amount), c.toEven) << c.paper;
        EXPECT_EQ(money::roundCentsHalfUp(c.amount), c.halfUp) << c.paper;
        EXPECT_EQ(money::roundCentsHalfUpward(c.amount), c.upward) << c.paper;
    }
}

TEST(Money, HalvesRoundToTheEvenIntegerWhateverTheirNoise)
{
    struct Case {
        double value;
        double expected;
    };
    const Case cases[] = {
        {2.5, 2},   {3.5, 4},         {-2.5, -2}, {-3.5, -4},       {2.4999999999, 2}, {3.5000000001, 4},
        {2.49999, 2}, {2.50001, 3},   {0.5, 0},   {1135.5, 1136},   {1e11 + 0.5, 1e11}, {4503599627370497.0, 4503599627370497.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(money::roundTiesToEven(c.value), c.expected) << c.value;
    // One ulp from an exact half, where ulps are larger than the tolerance.
    EXPECT_EQ(money::roundTiesToEven(std::nextafter(1e11 + 0.5, 2e11)), 1e11 + 1);
    EXPECT_EQ(money::roundTiesToEven(std::nextafter(1e11 + 0.5, 0.0)), 1e11);
}

// The sum of amounts is the same double whatever order they are added in, and
// that double is the one nearest to the exact sum.
TEST(Money, ExactSumDoesNotDependOnTheOrder)
{
    std::vector<double> lines{22.71 * 50 / 100, 0.1, 0.2, 11.055, -3.7, 1e9, -1e9, 2.675, 7.77};
    std::sort(lines.begin(), lines.end());
    QSet<double> running;
    QSet<double> exact;
    do {
        double total = 0;
        money::ExactSum sum;
        for (double line : lines) {
            total += line;
            sum += line;
        }
        running.insert(total);
        exact.insert(sum.value());
    } while (std::next_permutation(lines.begin(), lines.end()));
    EXPECT_GT(running.size(), 1); // what SUM can give
    ASSERT_EQ(exact.size(), 1);
    // 11.355 + 0.1 + 0.2 + 11.055 - 3.7 + 2.675 + 7.77 = 29.455 on paper.
    EXPECT_EQ(money::roundCents(*exact.cbegin()), 29.46);
    EXPECT_EQ(money::roundCentsHalfUpward(*exact.cbegin()), 29.46);

    money::ExactSum cancelling;
    for (double x : {1e16, 1.0, -1e16})
        cancelling.add(x);
    EXPECT_EQ(cancelling.value(), 1.0);
    money::ExactSum tenths;
    for (int i = 0; i < 10; ++i)
        tenths.add(0.1);
    EXPECT_EQ(tenths.value(), 1.0);
    EXPECT_EQ(money::ExactSum().value(), 0.0);
    EXPECT_EQ(money::exactSum(std::vector<double>{0.1, 0.2, 11.055}), money::exactSum(std::vector<double>{11.055, 0.2, 0.1}));
}

TEST(Money, ConvertsFrancsToEuros)
{
    struct Case {
        double francs;
        double euros;
    };
    const Case cases[] = {
        {1000.0, 152.45}, // 152.4490... + 0.005 -> 152.45
        {10.0, 1.53},
        {0.0, 0.0},       // the half cent alone rounds to even: 0
        {100.0, 15.25},
        // x / 6.55957 a whole cent, plus the formula's half cent: a tie, to even.
        {6.55957, 1.0},       // 1.005
        {65.5957, 10.0},      // 10.005
        {0.1967871, 0.04},    // 0.03 + 0.005
        {-6.55957, -1.0},     // -1 + 0.005 = -0.995
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(money::francsToEuros(c.francs), c.euros) << c.francs;
}

TEST(Money, PadsWithZerosOnTheLeft)
{
    EXPECT_EQ(zeroPad(7, 3), u"007"_s);
    EXPECT_EQ(zeroPad(1234, 3), u"1234"_s);
    EXPECT_EQ(zeroPad(0, 6), u"000000"_s);
}

TEST(DistributionNumbers, LabelAndQuarterDates)
{
    struct Case {
        int number;
        QString label;
        QDate first;
        QDate last;
    };
    const QDate zero(1899, 12, 30);
    const Case cases[] = {
        {501, u"01/1983"_s, QDate(1983, 1, 1), QDate(1983, 3, 31)},
        {580, u"04/2002"_s, QDate(2002, 10, 1), QDate(2002, 12, 31)},
        {576, u"04/2001"_s, QDate(2001, 10, 1), QDate(2001, 12, 31)},
        {669, u"01/2025"_s, QDate(2025, 1, 1), QDate(2025, 3, 31)},
        {666, u"02/2024"_s, QDate(2024, 4, 1), QDate(2024, 6, 30)},
        {149, u"Anté."_s, zero, zero},
        {100, u"Anté."_s, zero, zero},
        {0, u"Anté."_s, zero, zero},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(distribution::quarterLabel(c.number), c.label) << c.number;
        EXPECT_EQ(distribution::quarterFirstDay(c.number), c.first) << c.number;
        EXPECT_EQ(distribution::quarterLastDay(c.number), c.last) << c.number;
    }
}

TEST(DistributionNumbers, NumbersBetween150And500HaveNoDate)
{
    for (int number : {150, 300, 500}) {
        EXPECT_TRUE(distribution::quarterLabel(number).isEmpty()) << number;
        EXPECT_FALSE(distribution::quarterFirstDay(number).isValid()) << number;
        EXPECT_FALSE(distribution::quarterLastDay(number).isValid()) << number;
    }
}
