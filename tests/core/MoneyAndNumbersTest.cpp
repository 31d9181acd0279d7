#include "core/DistributionNumbers.h"
#include "core/Money.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Money, RoundsToTheCentWithTiesToEven)
{
    struct Case {
        double amount;
        double expected;
    };
    // Ties that are exact in binary go to the even cent; the others go where
    // their binary value lies.
    const Case cases[] = {
        {0.125, 0.12},  {0.375, 0.38},  {-0.125, -0.12}, {2.5, 2.5},   {1.004, 1.0},
        {1.006, 1.01},  {152.449, 152.45}, {0.0, 0.0},   {-3.14159, -3.14},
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
