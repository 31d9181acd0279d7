#include "catalogue/Cat1File.h"
#include "catalogue/Cat1Records.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cat1test;

namespace {

// Every record a reader takes from the bytes, and what it noted on the way.
struct ReadResult {
    QList<QByteArray> records;
    bool stoppedAtEmptyLine = false;
    qint64 linesAfterEmptyLine = 0;
    qsizetype partialBlockLength = 0;
};

ReadResult readAll(const QByteArray& bytes, cat1::Kind kind)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    cat1::Reader reader(buffer, kind);
    ReadResult result;
    while (reader.next())
        result.records << reader.record();
    result.stoppedAtEmptyLine = reader.stoppedAtEmptyLine();
    result.linesAfterEmptyLine = reader.linesAfterEmptyLine();
    result.partialBlockLength = reader.partialBlockLength();
    return result;
}

} // namespace

TEST(Cat1File, KindIsTakenFromTheFirstThousandBytes)
{
    const QByteArray record = work(u"1000000001"_s, u"TITRE"_s);
    QByteArray hrf2 = blank();
    put(hrf2, 21, u"HRF2"_s);
    const QByteArray lateBreak = QByteArray(1000, 'x') + "\r\n";

    EXPECT_EQ(cat1::detectKind(joined({record}, "\n")), cat1::Kind::LineSeparated);
    EXPECT_EQ(cat1::detectKind(joined({record}, "\r")), cat1::Kind::LineSeparated);
    EXPECT_EQ(cat1::detectKind(QByteArray(record + record)), cat1::Kind::Packed);
    EXPECT_EQ(cat1::detectKind(lateBreak), cat1::Kind::Packed);
    EXPECT_EQ(cat1::detectKind(joined({hrf2})), cat1::Kind::Hrf2);
    EXPECT_EQ(cat1::kindName(cat1::Kind::LineSeparated), u"Modem"_s);
    EXPECT_EQ(cat1::kindName(cat1::Kind::Packed), u"Disquette"_s);
}

TEST(Cat1File, WorkAndShareFieldsAreReadAtTheirPositions)
{
    const cat1::WorkRecord w = cat1::readWork(work(u"0123456789"_s, u"  LA   VIE  EN  ROSE "_s, u"FRA"_s));
    EXPECT_EQ(w.cocv, u"0123456789"_s);
    EXPECT_EQ(w.title, u"LA VIE EN ROSE"_s);
    EXPECT_EQ(w.nationality, u"FRA"_s);

    const cat1::ShareRecord s =
        cat1::readShare(share(u"CA"_s, u"DURAND Éloïse"_s, u"004711"_s, u"000100002"_s, u"000300004"_s,
                              u"000100001"_s, u"987654321"_s));
    EXPECT_EQ(s.category, u"CA"_s);
    EXPECT_EQ(s.name, u"DURAND Éloïse"_s);
    EXPECT_EQ(s.caeNumber, u"987654321"_s);
    EXPECT_EQ(s.holderKey(), u"SA004711"_s);
    EXPECT_DOUBLE_EQ(s.qpDep, 50);
    EXPECT_DOUBLE_EQ(s.qpDrm, 75);
    EXPECT_DOUBLE_EQ(s.qpPhono, 100);
}

TEST(Cat1File, FractionsFollowTheRulesForBadNumbers)
{
    const struct {
        const char16_t* field;
        double percent;
    } cases[] = {
        {u"000100003", 100.0 / 3}, // a third
        {u"005000000", 5000},      // a zero denominator counts 1
        {u"ABCD00003", 0},         // a numerator that is no number counts 0
        {u"0001XXXXX", 100},       // a denominator that is no number counts 1
        {u"         ", 0},
    };
    for (const auto& c : cases) {
        const QString field = QString::fromUtf16(c.field);
        EXPECT_DOUBLE_EQ(cat1::readShare(share(u"A"_s, u"X"_s, u"000001"_s, field)).qpDep, c.percent)
            << field.toStdString();
    }
}

TEST(Cat1File, EveryLineBreakGivesTheSameRecords)
{
    const QList<QByteArray> records = {typed("00"), work(u"1000000001"_s, u"A"_s),
                                       share(u"A"_s, u"X"_s, u"000001"_s), typed("99")};
    const QByteArray breaks[] = {"\r\n", "\n", "\r"};
    for (const QByteArray& lineBreak : breaks) {
        for (const bool finalBreak : {true, false}) {
            EXPECT_EQ(readAll(joined(records, lineBreak, finalBreak), cat1::Kind::LineSeparated).records, records)
                << lineBreak.toHex().toStdString() << " final " << finalBreak;
        }
    }
}

TEST(Cat1File, ACarriageReturnAtTheEndOfTheBufferPairsWithTheLineFeedAfterIt)
{
    // The first line ends exactly at the last byte of the first buffer fill.
    QByteArray bytes = QByteArray(cat1::Reader::kBufferSize - 1, 'A');
    bytes += "\r\n";
    bytes += work(u"1000000001"_s, u"B"_s) + "\r\n";
    const QList<QByteArray> records = readAll(bytes, cat1::Kind::LineSeparated).records;
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0), QByteArray(120, 'A')); // cut to one record
    EXPECT_EQ(records.at(1), work(u"1000000001"_s, u"B"_s));
}

TEST(Cat1File, AnEmptyLineEndsTheReadingAndTheLinesAfterItAreCounted)
{
    const QByteArray bytes = joined({typed("00"), work(u"1000000001"_s, u"A"_s), ""}) + joined({typed("10"), "  ", typed("99")});
    const ReadResult stopped = readAll(bytes, cat1::Kind::LineSeparated);
    EXPECT_EQ(stopped.records.size(), 2);
    EXPECT_TRUE(stopped.stoppedAtEmptyLine);
    EXPECT_EQ(stopped.linesAfterEmptyLine, 2);

    EXPECT_EQ(readAll(joined({typed("00"), ""}), cat1::Kind::LineSeparated).linesAfterEmptyLine, 0);
}

TEST(Cat1File, PackedRecordsStopAtAPartialLastBlock)
{
    const QByteArray bytes = typed("00") + work(u"1000000001"_s, u"A"_s) + QByteArray(50, ' ');
    const ReadResult partial = readAll(bytes, cat1::Kind::Packed);
    ASSERT_EQ(partial.records.size(), 2);
    EXPECT_EQ(partial.records.at(1), work(u"1000000001"_s, u"A"_s));
    EXPECT_EQ(partial.partialBlockLength, 50);

    // Blocks spanning the buffer fills are read whole.
    QList<QByteArray> many;
    for (int i = 0; i < 600; ++i)
        many << work(QString::number(1000000000 + i), u"T"_s);
    const ReadResult whole = readAll(many.join(QByteArray()), cat1::Kind::Packed);
    EXPECT_EQ(whole.records, many);
    EXPECT_EQ(whole.partialBlockLength, 0);
}
