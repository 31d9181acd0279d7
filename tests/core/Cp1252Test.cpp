/*
 * Tests the cp1252 codec. Single bytes must decode to the expected UTF-16 unit, and all 256 byte
 * values must survive decode then encode. Decoding must match Qt's own windows-1252 converter when
 * the build provides one. By default encoding turns each character outside the code page into one
 * '?'. In BaseLetterOrSpace mode it writes a base letter found by decomposition, or a space when
 * there is none.
 */
#include "core/Cp1252.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Cp1252, DecodesTheCharactersThatDifferFromLatin1)
{
    struct Case {
        char byte;
        char16_t unicode;
    };
    // Each case pairs one byte with the single code unit it must decode to. The failure message
    // prints the byte as an unsigned number.
    const Case cases[] = {
        {'\x80', u'\u20AC'}, {'\x85', u'\u2026'}, {'\x8C', u'\u0152'}, {'\x92', u'\u2019'}, {'\x93', u'\u201C'},
        {'\x96', u'\u2013'}, {'\x9C', u'\u0153'}, {'\x9F', u'\u0178'}, {'\x81', u'\u0081'}, {'\xA0', u'\u00A0'},
        {'\xE9', u'\u00E9'}, {'\xFF', u'\u00FF'}, {'A', u'A'},
    };
    for (const Case& c : cases) {
        const QString text = cp1252::decode(QByteArrayView(&c.byte, 1));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.unicode) << int(static_cast<unsigned char>(c.byte));
    }
}

TEST(Cp1252, EveryByteComesBackThroughEncode)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    // Every byte value from 0 to 255 goes through decode and back, so encode must map each code
    // unit decode can produce to its original byte.
    EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
}

TEST(Cp1252, AgreesWithTheSystemConverterWhereThereIsOne)
{
    QStringDecoder system("windows-1252");
    // Without the converter the comparison is skipped rather than failed, and only the other tests
    // check the table.
    if (!system.isValid())
        GTEST_SKIP() << "this Qt has no Windows-1252 converter";
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    const QString expected = system(all);
    EXPECT_EQ(cp1252::decode(all), expected);
}

TEST(Cp1252, EncodesWhatItCanAndMarksTheRest)
{
    EXPECT_EQ(cp1252::encode(u"Cœur d’été : 5 €"_s), QByteArray("C\x9C" "ur d\x92\xE9t\xE9 : 5 \x80"));
    EXPECT_EQ(cp1252::encode(u"漢字"_s), QByteArray("??"));
    EXPECT_EQ(cp1252::encode(u"a\U0001F600b"_s), QByteArray("a?b")); // one character, one '?'
}

TEST(Cp1252, LayoutsThatForbidTheQuestionMarkGetTheBaseLetterElseASpace)
{
    using cp1252::Unencodable;
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u"Dvořák"_s, "Dvor\xE1" "k"},        // ř → r, á is in the set
        {u"Łódź"_s, " \xF3" "dz"},           // Ł has no decomposition, ź → z
        {u"Ő"_s, "O"},
        {u"漢字"_s, "  "},
        {u"a\U0001F600b"_s, "a b"},            // one character, one byte
        {u"ﬁn"_s, "fn"},                        // compatibility decomposition: its first letter
        {u"Cœur €"_s, "C\x9Cur \x80"},          // what can be written is written
        {u"?"_s, "?"},                          // a question mark typed stays
    };
    for (const Case& c : cases) {
        // The second expectation fails if a '?' appears in the output when the input had none.
        const QByteArray bytes = cp1252::encode(c.text, Unencodable::BaseLetterOrSpace);
        EXPECT_EQ(bytes, c.bytes) << qPrintable(c.text);
        EXPECT_FALSE(bytes.contains('?') && !c.text.contains(u'?')) << qPrintable(c.text);
    }
}
