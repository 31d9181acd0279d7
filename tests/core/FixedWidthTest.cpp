#include "core/FixedWidth.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace fixedwidth;

TEST(FixedWidth, FieldsReadAtTheirPositionAndShortLinesReadAsSpaces)
{
    const QString line = u"10SA123456DUPONT    JEAN"_s;
    struct Case {
        int position;
        int width;
        QString expected;
    };
    const Case cases[] = {
        {1, 2, u"10"_s},
        {3, 8, u"SA123456"_s},
        {11, 10, u"DUPONT    "_s},
        {21, 6, u"JEAN  "_s},  // runs past the end
        {25, 3, u"   "_s},     // starts past the end
        {40, 2, u"  "_s},
        {1, 0, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field(line, c.position, c.width), c.expected) << c.position << "," << c.width;
}

TEST(FixedWidth, PaddingsSayWhetherTheyCut)
{
    struct Case {
        QString text;
        int width;
        QString right;
        QString zerosNeverCut;
        QString zerosCut;
    };
    const Case cases[] = {
        {u"AB"_s, 5, u"AB   "_s, u"000AB"_s, u"000AB"_s},
        {u"ABCDEFG"_s, 5, u"ABCDE"_s, u"ABCDEFG"_s, u"ABCDE"_s},
        {u"12345"_s, 5, u"12345"_s, u"12345"_s, u"12345"_s},
        {QString(), 3, u"   "_s, u"000"_s, u"000"_s},
        {u"1250"_s, 7, u"1250   "_s, u"0001250"_s, u"0001250"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(padRight(c.text, c.width), c.right) << qPrintable(c.text);
        EXPECT_EQ(zeroPadNeverCut(c.text, c.width), c.zerosNeverCut) << qPrintable(c.text);
        EXPECT_EQ(zeroPadCutToWidth(c.text, c.width), c.zerosCut) << qPrintable(c.text);
    }
}

TEST(FixedWidth, FractionsReadFromTwoFields)
{
    // Numerator and denominator as they stand in a catalogue record.
    const QString line = u"0000000100000003"_s;
    EXPECT_NEAR(fraction(field(line, 1, 8), field(line, 9, 8)), 100.0 / 3, 1e-12);

    struct Case {
        QString numerator;
        QString denominator;
        double percent;
    };
    const Case cases[] = {
        {u"00000050"_s, u"00000100"_s, 50},
        {u"1"_s, u"4"_s, 25},
        {u"   "_s, u"00000100"_s, 0},   // numerator not a number
        {u"ABC"_s, u"2"_s, 0},
        {u"00000003"_s, u"00000000"_s, 300}, // denominator 0 counts as 1
        {u"3"_s, u"-4"_s, 300},              // negative denominator too
        {u"3"_s, u"    "_s, 300},            // blank denominator too
        {u"3"_s, u"nan"_s, 300},
        {u"inf"_s, u"1"_s, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fraction(c.numerator, c.denominator), c.percent)
            << qPrintable(c.numerator) << "/" << qPrintable(c.denominator);
}

TEST(FixedWidth, DatesOfEightDigits)
{
    EXPECT_EQ(readYmd(u"20261213"), QDate(2026, 12, 13));
    EXPECT_EQ(readDmy(u"13122026"), QDate(2026, 12, 13));
    for (const QString& none : {u"00000000"_s, u"        "_s, u"20261332"_s, u"2026121"_s, QString()}) {
        EXPECT_FALSE(readYmd(none).isValid()) << qPrintable(none);
        EXPECT_FALSE(readDmy(none).isValid()) << qPrintable(none);
    }
    EXPECT_EQ(writeYmd(QDate(2005, 1, 9)), u"20050109"_s);
    EXPECT_EQ(writeDmy(QDate(2005, 1, 9)), u"09012005"_s);
    EXPECT_EQ(writeYmd(QDate()), u"00000000"_s);
    EXPECT_EQ(writeDmy(QDate()), u"00000000"_s);
}
