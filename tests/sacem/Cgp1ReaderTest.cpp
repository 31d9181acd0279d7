#include "Cgp1Lines.h"
#include "sacem/Cgp1Reader.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cgp1test;

namespace {

TEST(Cgp1Reader, HeaderNeedsTheCgpMarkAndOneMoreCharacter)
{
    EXPECT_TRUE(cgp1::isHeader("0000000000000000    CGP1"));
    EXPECT_TRUE(cgp1::isHeader(header()));
    EXPECT_FALSE(cgp1::isHeader("0000000000000000    CGP"));
    EXPECT_FALSE(cgp1::isHeader("0000000000000000   CGP1"));
    EXPECT_FALSE(cgp1::isHeader("1000000000000000    CGP1"));
    EXPECT_FALSE(cgp1::isHeader(""));
}

TEST(Cgp1Reader, ContractFieldsAreReadAtTheirPositions)
{
    ContractLine line;
    line.code = u"12345678 "_s;
    line.assignorCae = u" 00123456"_s;
    line.assigneeCae = u"000654321"_s;
    line.start = u"20190215"_s;
    line.end = u"20291231"_s;
    line.assignorName = u"  Éditions Müller  "_s;
    line.assigneeName = u"LIRADO"_s;
    ASSERT_EQ(line.bytes().size(), 145);

    const cgp1::Line read = cgp1::readLine(line.bytes());
    ASSERT_EQ(read.kind, cgp1::LineKind::Contract);
    EXPECT_EQ(read.contract.code, u"12345678 "_s); // as read, not trimmed
    EXPECT_EQ(read.contract.assignorCae, u"00123456"_s);
    EXPECT_EQ(read.contract.assigneeCae, u"000654321"_s);
    EXPECT_EQ(read.contract.startDate, u"20190215"_s);
    EXPECT_EQ(read.contract.endDate, u"20291231"_s);
    EXPECT_EQ(read.contract.assignorName, u"Éditions Müller"_s);
    EXPECT_EQ(read.contract.assigneeName, u"LIRADO"_s);
}

TEST(Cgp1Reader, ZeroDatesReadAsEmpty)
{
    ContractLine line;
    line.start = u"00000000"_s;
    line.end = u"        "_s;
    const cgp1::Line read = cgp1::readLine(line.bytes());
    ASSERT_EQ(read.kind, cgp1::LineKind::Contract);
    EXPECT_EQ(read.contract.startDate, QString());
    EXPECT_EQ(read.contract.endDate, QString());
}

TEST(Cgp1Reader, LinesAreSortedIntoContractsIgnoredAndOthers)
{
    const auto withLength = [](int length) {
        ContractLine line;
        line.tail = QByteArray(length - 144, 'Z');
        return line.bytes();
    };
    ContractLine noCode;
    noCode.code = u"000000000"_s;
    ContractLine arabicDigits; // a locale's digits are not the file's digits
    QByteArray arabic = arabicDigits.bytes();
    arabic.replace(0, 1, "\xd9");
    QByteArray otherType = ContractLine().bytes();
    otherType.replace(8, 2, "20");

    struct Case {
        const char* name;
        QByteArray line;
        cgp1::LineKind kind;
    };
    const Case cases[] = {
        {"145 characters", withLength(145), cgp1::LineKind::Contract},
        {"150 characters", withLength(150), cgp1::LineKind::Contract},
        {"144 characters: nothing after the assignee", withLength(144).left(144), cgp1::LineKind::Ignored},
        {"cut in the middle", withLength(145).left(80), cgp1::LineKind::Ignored},
        {"contract code 000000000", noCode.bytes(), cgp1::LineKind::Ignored},
        {"record of another type", otherType, cgp1::LineKind::Other},
        {"not a digit in the line number", arabic, cgp1::LineKind::Other},
        {"trailer", "99999999" + QByteArray(140, ' '), cgp1::LineKind::Other},
        {"empty line", QByteArray(), cgp1::LineKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cgp1::readLine(c.line).kind, c.kind);
    }
}

TEST(Cgp1Reader, LinesComeWithoutTheirBreakWhateverItIs)
{
    const QByteArray contract = ContractLine().bytes();
    for (const QByteArray& eol : {QByteArray("\n"), QByteArray("\r\n")}) {
        SCOPED_TRACE(eol.size());
        QByteArray file = header() + eol + contract + eol + contract; // the last line without a break
        QBuffer buffer(&file);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        cgp1::Reader reader(buffer);
        QList<QByteArray> lines;
        while (reader.next())
            lines << reader.line();
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines.at(0), header());
        EXPECT_EQ(lines.at(1), contract);
        EXPECT_EQ(lines.at(2), contract);
        EXPECT_EQ(cgp1::readLine(lines.at(1)).kind, cgp1::LineKind::Contract);
    }
}

} // namespace
