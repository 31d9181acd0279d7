/*
 * Checks the pure text helpers used to build contracts: numbers spelled in French words, RTF
 * escaping of text, filling of template lines with one repeatable line, and writing template files
 * whole. None of these tests uses a database.
 */
#include "catalogue/ContractTemplate.h"
#include "catalogue/FrenchNumberWords.h"
#include "catalogue/RtfText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FrenchNumberWords, TraditionalSpellingWithHyphens)
{
    const struct {
        double value;
        const char16_t* words;
    } cases[] = {
        {0, u"zéro"},
        {1, u"un"},
        {16, u"seize"},
        {17, u"dix-sept"},
        {21, u"vingt et un"},
        {22, u"vingt-deux"},
        {61, u"soixante et un"},
        {70, u"soixante-dix"},
        {71, u"soixante et onze"},
        {77, u"soixante-dix-sept"},
        {80, u"quatre-vingts"},
        {81, u"quatre-vingt-un"},
        {91, u"quatre-vingt-onze"},
        {100, u"cent"},
        {101, u"cent un"},
        {180, u"cent quatre-vingts"},
        {200, u"deux cents"},
        {201, u"deux cent un"},
        {1000, u"mille"},
        {1001, u"mille un"},
        {2000, u"deux mille"},
        {80000, u"quatre-vingt mille"},
        {200000, u"deux cent mille"},
        {21000, u"vingt et un mille"},
        {1000000, u"un million"},
        {2000000, u"deux millions"},
        {80000000, u"quatre-vingts millions"},
        {1000000000, u"un milliard"},
        {-12, u"moins douze"},
        {12.5, u"douze virgule cinquante"},
        {12.05, u"douze virgule zéro cinq"},
        {33.333333, u"trente-trois virgule trente-trois"},
        {99.999, u"cent"},
        {-0.001, u"zéro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frenchwords::number(c.value), QString::fromUtf16(c.words)) << c.value;
}

TEST(RtfText, EscapesControlCharactersAndEveryCharacterOutsideAscii)
{
    EXPECT_EQ(rtf::escape(u"a{b}c\\d"_s), QByteArray("a\\{b\\}c\\\\d"));
    // Characters inside Windows-1252 become their code page byte, written as \' and two hex
    // digits.
    EXPECT_EQ(rtf::escape(u"é€œ"_s), QByteArray("\\'e9\\'80\\'9c"));
    // Outside Windows-1252: the code unit, signed, with "?" for old readers.
    EXPECT_EQ(rtf::escape(u"ő"_s), QByteArray("\\u337?"));
    // U+FB01 is 64257, and as a signed 16-bit value that is 64257 - 65536 = -1279.
    EXPECT_EQ(rtf::escape(u"\uFB01"_s), QByteArray("\\u-1279?"));
    // CRLF becomes "\line " with a trailing space, so the next word is not read as part of the
    // control word.
    EXPECT_EQ(rtf::escape(u"a\r\nb"_s), QByteArray("a\\line b"));
    // Both CRLF and a bare LF become " \par ", and braces are escaped as in escape.
    EXPECT_EQ(rtf::paragraphs(u"un\r\ndeux\nt{r}ois"_s), QByteArray("un \\par deux \\par t\\{r\\}ois"));
}

// Each line of the source is filled on its own. The marked line is emitted once per value, and the
// other placeholders in it are still replaced. The RTF header, including its \'e9 escapes, passes
// through unchanged.
TEST(ContractTemplate, FillsLineByLineAndRepeatsTheMarkedLine)
{
    const QByteArray source = "{\\rtf1\\ansi\\ansicpg1252 \\'e9t\\'e9\r\n"
                              "___OEU___ par ___NCTR___\r\n"
                              "___COEDI___ (___NCTR___)\r\n"
                              "fin}";
    const QByteArray filled =
        contracttemplate::fill(source, {{"___OEU___", "TITRE"}, {"___NCTR___", "12"}},
                               contracttemplate::RepeatedLine{"___COEDI___", {"ED A", "ED B"}});
    EXPECT_EQ(filled, QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'e9t\\'e9\r\n"
                                 "TITRE par 12\r\n"
                                 "ED A (12)\r\n"
                                 "ED B (12)\r\n"
                                 "fin}"));
    // With no values the marked line is dropped entirely; with no replacements the other
    // placeholders are left as they are.
    EXPECT_EQ(contracttemplate::fill(source, {}, contracttemplate::RepeatedLine{"___COEDI___", {}}),
              QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'e9t\\'e9\r\n___OEU___ par ___NCTR___\r\nfin}"));
}

TEST(ContractTemplate, WritesWholeFilesOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"doc.rtf"_s);
    QString error;
    ASSERT_TRUE(contracttemplate::write(path, "{\\rtf1 x}", &error));
    EXPECT_EQ(contracttemplate::read(path).value_or(QByteArray()), QByteArray("{\\rtf1 x}"));
    // Writing into a missing folder fails, sets the error text and leaves no stray file in the
    // directory.
    EXPECT_FALSE(contracttemplate::write(dir.filePath(u"absent/doc.rtf"_s), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"doc.rtf"_s});
}
