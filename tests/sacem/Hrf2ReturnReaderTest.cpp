#include "sacem/Hrf2ReturnReader.h"
#include "sacem/Hrf2ReturnRecords.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using hrf2::ReturnedWork;
using hrf2::ReturnReader;

namespace {

std::vector<ReturnedWork> readAll(const QByteArray& bytes, ReturnReader::Opening expected = ReturnReader::Opening::Ok)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    ReturnReader reader(buffer);
    EXPECT_EQ(reader.open(), expected);
    std::vector<ReturnedWork> works;
    ReturnedWork work;
    while (expected == ReturnReader::Opening::Ok && reader.next(work))
        works.push_back(work);
    return works;
}

hrf2test::ReturnFile twoWorks()
{
    hrf2test::ReturnFile file(u"20261201"_s);
    file.work(12, u"T123456789"_s, u"L'été indien"_s, u"Version courte"_s)
        .party(u"CA"_s, u"Jean-Paul Dupont"_s, u"123456789"_s, 50, 33.33)
        .party(u"E"_s, u"Editions du Sud"_s, u"0"_s, 50, 66.67)
        .party(u"ARR"_s, u"Arrangeur"_s, u"5"_s, 0, 0)
        .work(13, u"T000000002"_s, u"Second"_s);
    return file;
}

} // namespace

TEST(Hrf2ReturnReader, ReadsWorksTitlesAndPartiesAtTheirPositions)
{
    const std::vector<ReturnedWork> works = readAll(twoWorks().bytes());
    ASSERT_EQ(works.size(), 2u);
    const ReturnedWork& first = works[0];
    EXPECT_EQ(first.sentId, 12);
    EXPECT_EQ(first.sacemCode, u"T123456789"_s);
    EXPECT_EQ(first.title, u"L été indien"_s);
    EXPECT_EQ(first.subtitle, u"Version courte"_s);
    EXPECT_EQ(first.returnDate, QDate(2026, 12, 1));
    ASSERT_EQ(first.parties.size(), 3);
    EXPECT_EQ(first.parties[0].category, u"CA"_s);
    EXPECT_EQ(first.parties[0].name, u"Jean Paul Dupont"_s);
    EXPECT_EQ(first.parties[0].cae, u"123456789"_s);
    EXPECT_DOUBLE_EQ(first.parties[0].dep, 50);
    EXPECT_DOUBLE_EQ(first.parties[0].drm, 33.33);
    EXPECT_DOUBLE_EQ(first.parties[0].pho, 33.33);
    EXPECT_EQ(first.parties[0].lineNumber, 5);
    EXPECT_EQ(first.parties[1].cae, QString()) << "a CAE of zeros is none";
    EXPECT_DOUBLE_EQ(first.parties[1].drm, 66.67);
    EXPECT_EQ(first.parties[2].category, u"ARR"_s) << "three-letter categories come back whole";
    EXPECT_EQ(works[1].title, u"Second"_s);
    EXPECT_TRUE(works[1].subtitle.isEmpty()) << "a work forgets the titles of the one before";
    EXPECT_TRUE(works[1].parties.isEmpty());
}

TEST(Hrf2ReturnReader, LineBreaksOfEveryKindAndPackedRecordsReadAlike)
{
    const std::vector<ReturnedWork> crlf = readAll(twoWorks().bytes("\r\n"));
    for (const char* separator : {"\n", "\r", ""}) {
        const std::vector<ReturnedWork> other = readAll(twoWorks().bytes(separator));
        ASSERT_EQ(other.size(), crlf.size()) << "separator " << QByteArray(separator).toHex().constData();
        for (size_t i = 0; i < crlf.size(); ++i) {
            EXPECT_EQ(other[i].sacemCode, crlf[i].sacemCode);
            EXPECT_EQ(other[i].title, crlf[i].title);
            EXPECT_EQ(other[i].parties.size(), crlf[i].parties.size());
        }
    }
}

TEST(Hrf2ReturnReader, TellsAnEmptyFileAndAFileWithoutTheHeader)
{
    readAll(QByteArray(), ReturnReader::Opening::Empty);
    readAll("00000000000000000000CAT1\r\n", ReturnReader::Opening::NotHrf2);
    readAll(twoWorks().bytes().mid(1), ReturnReader::Opening::NotHrf2);
}

TEST(Hrf2ReturnReader, HeaderDatesThatAreNoneOrInvalidGiveNoDate)
{
    for (const QString& date : {u"00000000"_s, u"20261340"_s, u"        "_s}) {
        hrf2test::ReturnFile file(date);
        file.work(1, u"T000000001"_s, u"Titre"_s);
        const std::vector<ReturnedWork> works = readAll(file.bytes());
        ASSERT_EQ(works.size(), 1u);
        EXPECT_FALSE(works[0].returnDate.has_value()) << qPrintable(date);
    }
}

TEST(Hrf2ReturnReader, SentIdentifiersThatAreNotNumbersReadAsZero)
{
    hrf2test::ReturnFile file;
    file.raw(u"10"_s, QString(14, u' ') + u"12A           T000000001"_s).work(0, u""_s, u"Sans code"_s);
    const std::vector<ReturnedWork> works = readAll(file.bytes());
    ASSERT_EQ(works.size(), 2u);
    EXPECT_EQ(works[0].sentId, 0);
    EXPECT_EQ(works[0].sacemCode, u"T000000001"_s);
    EXPECT_TRUE(works[1].sacemCode.isEmpty());
}
