#include "sacem/Hrf2Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Hrf2Text, CleaningTurnsRefusedPunctuationAndControlsIntoSpaces)
{
    EXPECT_EQ(hrf2::cleanedText(u"L'été (live) - A/B+C,D.E;F:G?H!I[J]K{L}M#N&O@P\"Q"),
              QStringLiteral("L été  live    A B C D E F G H I J K L M N O P Q"));
    EXPECT_EQ(hrf2::cleanedText(u"Tab\there\r\n"), QStringLiteral("Tab here  "));
    EXPECT_EQ(hrf2::cleanedText(u"Éditions Müller"), QStringLiteral("Éditions Müller"));
}

TEST(Hrf2Text, SharesAreWrittenInTheirTwoFormatsWithHalvesToEven)
{
    struct Case {
        double percentage;
        const char* format1;
        const char* format2;
    };
    const Case cases[] = {
        {0, "0000000000", "0000000"},
        {0.01, "0000000000", "0000100"},
        {12.125, "0121210000", "0121250"},
        {0.03125, "0000310000", "0000312"},
        {33.33, "0333310000", "0333300"},
        {66.67, "0666710000", "0666700"},
        {99.995, "1000010000", "0999950"},
        {100, "1000010000", "1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        EXPECT_EQ(hrf2::shareFormat1(c.percentage).value_or(QStringLiteral("none")), QString::fromLatin1(c.format1));
        EXPECT_EQ(hrf2::shareFormat2(c.percentage).value_or(QStringLiteral("none")), QString::fromLatin1(c.format2));
    }
}

TEST(Hrf2Text, SharesThatCannotBeWrittenInTheirWidthAreRefused)
{
    EXPECT_FALSE(hrf2::shareFormat1(1000));
    EXPECT_FALSE(hrf2::shareFormat2(1000));
    EXPECT_FALSE(hrf2::shareFormat1(-5));
    EXPECT_FALSE(hrf2::shareFormat2(-5));
    EXPECT_TRUE(hrf2::shareFormat1(999.99));
}

TEST(Hrf2Text, ReturnedSharesAreReadBack)
{
    EXPECT_DOUBLE_EQ(hrf2::readShareFormat1(u"0333310000"), 33.33);
    EXPECT_DOUBLE_EQ(hrf2::readShareFormat1(u"0000500000"), 500.0); // a denominator of 0 counts as 1
    EXPECT_DOUBLE_EQ(hrf2::readShareFormat1(u"abcde10000"), 0.0);
    EXPECT_DOUBLE_EQ(hrf2::readShareFormat2(u"0333300"), 33.33);
    EXPECT_DOUBLE_EQ(hrf2::readShareFormat2(u"0121250"), 12.12);
    EXPECT_DOUBLE_EQ(hrf2::readShareFormat2(u"x  0099"), 0.0);
}

} // namespace
