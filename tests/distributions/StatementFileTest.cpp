/*
 * Tests the helpers for distribution statement files: the record length chosen from kind and
 * distribution number, the signature name taken from a path, amounts from cents, and the length of
 * the first line. They also test RecordReader, which yields fixed-length records from a device,
 * skips line breaks between them and numbers them from 1. It reports either a truncated last
 * record or a read error. readAll drains a reader over an in-memory buffer, and CountingDevice
 * wraps a file to record the largest read the reader asks for.
 */
#include "core/Money.h"
#include "distributions/StatementFile.h"
#include "support/FailingDevice.h"

#include <QBuffer>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace statementfile;

TEST(StatementFile, RecordLengthFollowsTheDistribution)
{
    struct Case {
        Kind kind;
        int distribution;
        int length;
    };
    // The length switches between distributions 592 and 593. Up to 592 general-rights records are
    // 172 long and phono records 170; from 593 both are 1200.
    const Case cases[] = {
        {Kind::GeneralRights, 500, 172}, {Kind::GeneralRights, 592, 172}, {Kind::GeneralRights, 593, 1200},
        {Kind::GeneralRights, 700, 1200}, {Kind::Phono, 500, 170},        {Kind::Phono, 592, 170},
        {Kind::Phono, 593, 1200},         {Kind::Phono, 700, 1200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recordLength(c.kind, c.distribution), c.length) << c.distribution;
}

TEST(StatementFile, SignatureNameOfAFile)
{
    struct Case {
        QString path;
        QString signature;
    };
    // The directory part of a path is dropped before the name is cut.
    const Case cases[] = {
        {u"F560.DG"_s, u"F560"_s},
        {u"/home/edition/feuillets/F560.DG"_s, u"F560"_s},
        {u"f560.pho"_s, u"f560"_s},
        {u"repart.2005.t1.dg"_s, u"repart"_s},     // cut at the first "."
        {u"SANSEXTENSION"_s, u"SANSEXTENSIO"_s}, // kept to twelve characters
        {u".DG"_s, u".DG"_s},                     // a leading "." is not cut
        {u".feuillet.DG"_s, u".feuillet.DG"_s},
        {u"FEUILLETDG0601.DG"_s, u"FEUILLETDG06"_s},
        {u"Répartition 601.dg"_s, u"Répartition "_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(signatureName(c.path).toStdString(), c.signature.toStdString());
}

TEST(StatementFile, AmountFromCents)
{
    struct Case {
        qint64 cents;
        bool debit;
        int distribution;
        double euros;
    };
    // Debit negates the amount. From 577 the cents map straight to euros. At 576 and below they
    // are converted, so credit and debit of the same 100000 come out a cent apart, and a single
    // debit cent becomes 0.
    const Case cases[] = {
        {12345, true, 600, -123.45}, {12345, false, 577, 123.45}, {100000, false, 576, 152.45},
        {100000, true, 576, -152.44}, {0, false, 576, 0.0},       {1, true, 576, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(amountFromCents(c.cents, c.debit, c.distribution), c.euros) << c.cents;
}

// --- Windows-1252 ----------------------------------------------------------------------

// --- Reader -------------------------------------------------------------------------

namespace {

struct ReadOutcome {
    QList<QByteArray> records;
    QList<qint64> numbers;
    bool truncated = false;
    qsizetype truncatedLength = 0;
    QString error;
};

// Drains the reader, collecting every record with its number, then its end state and error text.
ReadOutcome readAll(const QByteArray& content, int length, qsizetype blockSize = RecordReader::kDefaultBlockSize)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    RecordReader reader(buffer, length, blockSize);
    ReadOutcome outcome;
    while (reader.next()) {
        outcome.records << reader.record();
        outcome.numbers << reader.recordNumber();
    }
    outcome.truncated = reader.truncated();
    outcome.truncatedLength = reader.truncatedLength();
    outcome.error = reader.errorString();
    return outcome;
}

// Passes reads through to a file and remembers the largest one asked for.
class CountingDevice : public QIODevice {
public:
    explicit CountingDevice(QIODevice& inner)
        : inner_(inner)
    {
    }
    qint64 largestRead = 0;

protected:
    // Notes each requested size before passing the read to the wrapped device unchanged.
    qint64 readData(char* data, qint64 maxSize) override
    {
        largestRead = std::max(largestRead, maxSize);
        return inner_.read(data, maxSize);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& inner_;
};

} // namespace

TEST(RecordReader, SkipsLineBreaksOfEveryKind)
{
    const QByteArray records[] = {"REC01", "REC02", "REC03"};
    const QByteArray separators[] = {"", "\r\n", "\n", "\r", "\n\r", "\r\r", "\n\n"};
    // Block sizes 1, 3 and 7 split records and two-byte breaks across reads, so skipping has to
    // carry over from one block to the next.
    const qsizetype blockSizes[] = {1, 3, 5, 7, RecordReader::kDefaultBlockSize};
    for (const QByteArray& separator : separators) {
        for (const bool breakAtEnd : {false, true}) {
            QByteArray content = records[0] + separator + records[1] + separator + records[2];
            if (breakAtEnd)
                content += separator;
            for (const qsizetype blockSize : blockSizes) {
                SCOPED_TRACE(content.toStdString() + " read by " + std::to_string(blockSize));
                const ReadOutcome outcome = readAll(content, 5, blockSize);
                EXPECT_EQ(outcome.records, (QList<QByteArray>{records[0], records[1], records[2]}));
                EXPECT_EQ(outcome.numbers, (QList<qint64>{1, 2, 3}));
                EXPECT_FALSE(outcome.truncated);
                EXPECT_TRUE(outcome.error.isEmpty());
            }
        }
    }
}

TEST(RecordReader, ReportsATruncatedLastRecord)
{
    struct Case {
        QByteArray content;
        int records;
        qsizetype truncatedLength;
        QString error;
    };
    // A break after a partial record does not complete it. The message gives the number the
    // incomplete record would have had.
    const Case cases[] = {
        {"REC01\r\nREC02\r\nRE", 2, 2,
         u"Le dernier enregistrement du fichier (n° 3) est incomplet : 2 caractères au lieu de 5."_s},
        {"REC01\r\nREC02\r\nRE\r\n", 2, 2,
         u"Le dernier enregistrement du fichier (n° 3) est incomplet : 2 caractères au lieu de 5."_s},
        {"REC01REC02REC0", 2, 4,
         u"Le dernier enregistrement du fichier (n° 3) est incomplet : 4 caractères au lieu de 5."_s},
        {"REC", 0, 3, u"Le dernier enregistrement du fichier (n° 1) est incomplet : 3 caractères au lieu de 5."_s},
        // Line breaks alone after the last record are no record.
        {"REC01\n", 1, 0, QString()},
        {"REC01\r\n\r\n", 1, 0, QString()},
        {"", 0, 0, QString()},
        // At most two line-break bytes are skipped after a record: a third
        // one starts the next record, and the rest of the file shifts.
        {"REC01\r\n\nREC02", 2, 1,
         u"Le dernier enregistrement du fichier (n° 3) est incomplet : 1 caractères au lieu de 5."_s},
    };
    for (const Case& c : cases) {
        for (const qsizetype blockSize : {qsizetype(2), RecordReader::kDefaultBlockSize}) {
            SCOPED_TRACE(c.content.toStdString() + " read by " + std::to_string(blockSize));
            const ReadOutcome outcome = readAll(c.content, 5, blockSize);
            EXPECT_EQ(outcome.records.size(), c.records);
            EXPECT_EQ(outcome.truncated, c.truncatedLength > 0);
            EXPECT_EQ(outcome.truncatedLength, c.truncatedLength);
            EXPECT_EQ(outcome.error.toStdString(), c.error.toStdString());
        }
    }
    // The third line-break byte becomes the first byte of the second record.
    EXPECT_EQ(readAll("REC01\r\n\nREC02", 5).records.value(1), QByteArray("\nREC0"));
}

TEST(RecordReader, AKeptRecordSurvivesTheNextOne)
{
    QBuffer buffer;
    buffer.setData("REC01\r\nREC02\r\n");
    buffer.open(QIODevice::ReadOnly);
    RecordReader reader(buffer, 5);
    ASSERT_TRUE(reader.next());
    // Kept here to check it still reads REC01 after next() has read the second record.
    const QByteArray first = reader.record();
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(first, QByteArray("REC01"));
    EXPECT_EQ(reader.record(), QByteArray("REC02"));
}

TEST(RecordReader, ReportsADeviceThatCannotBeRead)
{
    FailingDevice device("REC01\r\nRE");
    device.open(QIODevice::ReadOnly);
    // Block size 4, so the read fails partway through the content.
    RecordReader reader(device, 5, 4);
    int records = 0;
    while (reader.next())
        ++records;
    // The test expects the partial RE to surface as a read failure rather than as a truncation.
    EXPECT_EQ(records, 1);
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(reader.truncated());
    EXPECT_EQ(reader.errorString().toStdString(), "Erreur de lecture du fichier : secteur illisible");
}

TEST(RecordReader, ReadsALargeFileInBlocks)
{
    constexpr int kRecords = 10000;
    constexpr int kLength = kLongLength;
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // Each record is filled with 'x', then its number is written zero-padded over the first five
    // bytes.
    QByteArray record(kLength, 'x');
    for (int n = 1; n <= kRecords; ++n) {
        const QByteArray number = zeroPad(n, 5).toLatin1();
        std::copy(number.begin(), number.end(), record.begin());
        file.write(record);
        file.write("\r\n");
    }
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.seek(0));

    CountingDevice device(file);
    // Unbuffered keeps QIODevice from reading ahead, so readData sees the sizes the reader itself
    // requests.
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    RecordReader reader(device, kLength);
    int count = 0;
    int misplaced = 0;
    while (reader.next()) {
        ++count;
        const QByteArray expected = zeroPad(reader.recordNumber(), 5).toLatin1();
        // Checking both the leading number and the final 'x' catches any record shifted by a
        // misread break.
        if (!reader.record().startsWith(expected) || reader.record().back() != 'x')
            ++misplaced;
    }
    EXPECT_EQ(count, kRecords);
    EXPECT_EQ(reader.recordNumber(), kRecords);
    EXPECT_EQ(misplaced, 0);
    EXPECT_FALSE(reader.truncated());
    EXPECT_FALSE(reader.failed());
    // Never more than one block and one record at a time, whatever the file.
    EXPECT_LE(device.largestRead, RecordReader::kDefaultBlockSize + kLength + 2);
}

TEST(StatementFile, FirstLineLengthWithoutConsuming)
{
    struct Case {
        QByteArray content;
        std::optional<int> length;
    };
    const Case cases[] = {
        {"ABCDE\r\nFGHIJ\r\n", 5},
        {"ABCDE\nFGHIJ", 5},
        {QByteArray(1200, 'a') + "\r\n", 1200},
        {"\r\nABCDE", 0},
        {"ABCDEFGHIJ", std::nullopt},
        {"", std::nullopt},
    };
    // The length runs to the first CR or LF and is 0 when the content starts with a break. A first
    // line with no break, or empty content, gives nullopt, and the position is left at 0 every
    // time.
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.setData(c.content);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(firstLineLength(buffer), c.length) << c.content.left(20).toStdString();
        EXPECT_EQ(buffer.pos(), 0);
    }
}
