#include "core/FrenchFormat.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FrenchFormat, NumbersFollowTheirDisplayPattern)
{
    struct Case {
        double value;
        QString pattern;
        QString expected;
    };
    const Case cases[] = {
        {1234567.891, u"### ##0.00"_s, u"1 234 567,89"_s},
        {-1234.5, u"### ##0.00"_s, u"-1 234,50"_s},
        {0.0, u"### ##0.00"_s, u"0,00"_s},
        {999.999, u"### ##0.00"_s, u"1 000,00"_s},
        {12.5, u"##0.00 %"_s, u"12,50 %"_s},
        {3.14159, u"0.00"_s, u"3,14"_s},
        {1500.0, u"# ##0.00 €"_s, u"1 500,00 €"_s},
        {1500.0, u",0.00 €;-,0.00 €"_s, u"1 500,00 €"_s},
        {-15.0, u",0.00 €;-,0.00 €"_s, u"-15,00 €"_s},
        {42.0, u"0"_s, u"42"_s},
        {0.125, u"0.00"_s, u"0,12"_s}, // ties to even, like every rounding
        {-0.001, u"0.00"_s, u"0,00"_s}, // no "-0,00"
    };
    for (const Case& c : cases)
        EXPECT_EQ(frenchformat::number(c.value, c.pattern), c.expected)
            << c.value << ' ' << qPrintable(c.pattern);
}

TEST(FrenchFormat, AmountsAndDates)
{
    EXPECT_EQ(frenchformat::amount(152.45), u"152,45"_s);
    EXPECT_EQ(frenchformat::date(QDate(2025, 3, 1)), u"01/03/2025"_s);
    EXPECT_TRUE(frenchformat::date(QDate()).isEmpty());
}
