/*
 * Tests RecordsAhead, which takes records from a RecordReader together with what a PrepareRecord
 * function made of each one. It hands them over through next(), record(), recordNumber() and
 * prepared(). The records are numbered four-character lines, and the Length preparation keeps each
 * record's size and first bytes so a test can tell the prepared object belongs to the record it
 * comes with. After stop(), the tests ask the reader itself about failure, errors and how far it
 * read.
 */
#include "distributions/RecordsAhead.h"
#include "distributions/StatementFile.h"
#include "support/FailingDevice.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace importbatch;
using statementfile::RecordReader;

namespace {

// Derived from PreparedRecord so prepared() can be cast back to it. A null dynamic_cast result
// would mean another type came.
struct Length : PreparedRecord {
    qsizetype bytes = 0;
    QByteArray first;
};

PrepareRecord measured()
{
    // Makes a new object for each record, owned by the returned unique_ptr.
    return [](const QByteArray& record) {
        auto prepared = std::make_unique<Length>();
        prepared->bytes = record.size();
        prepared->first = record.left(4);
        return prepared;
    };
}

// Records "0001", "0002"... each on its own line.
QByteArray numberedRecords(int count)
{
    QByteArray data;
    // rightJustified pads to four digits but does not cut, so counts above 9999 would make records
    // longer than the reader's 4.
    for (int i = 1; i <= count; ++i)
        data += QByteArray::number(i).rightJustified(4, '0') + "\r\n";
    return data;
}

} // namespace

TEST(RecordsAhead, HandsEveryRecordInOrderWithWhatWasPreparedOfIt)
{
    // Around the size of the chunks handed over, and far beyond what waits.
    for (const int count : {0, 1, 63, 64, 65, 1000}) {
        QBuffer buffer;
        buffer.setData(numberedRecords(count));
        buffer.open(QIODevice::ReadOnly);
        RecordReader reader(buffer, 4, 16);
        RecordsAhead records(reader, measured());
        int seen = 0;
        // Numbers, contents and prepared data must follow one another with no gap or reordering
        // until next() returns false.
        while (records.next()) {
            ++seen;
            ASSERT_EQ(records.recordNumber(), seen) << count;
            const QByteArray expected = QByteArray::number(seen).rightJustified(4, '0');
            ASSERT_EQ(records.record(), expected);
            const auto* prepared = dynamic_cast<const Length*>(records.prepared());
            ASSERT_NE(prepared, nullptr);
            EXPECT_EQ(prepared->bytes, 4);
            EXPECT_EQ(prepared->first, expected);
        }
        EXPECT_EQ(seen, count);
        EXPECT_FALSE(records.next()) << "the end stays the end";
        records.stop();
        EXPECT_FALSE(reader.failed());
    }
}

TEST(RecordsAhead, WithoutPreparationOnlyTheRecordsCome)
{
    QBuffer buffer;
    buffer.setData(numberedRecords(3));
    buffer.open(QIODevice::ReadOnly);
    RecordReader reader(buffer, 4);
    // With an empty preparation function, records still come and prepared() is null.
    RecordsAhead records(reader, {});
    ASSERT_TRUE(records.next());
    EXPECT_EQ(records.prepared(), nullptr);
    EXPECT_EQ(records.record(), QByteArray("0001"));
}

TEST(RecordsAhead, AnImportThatStopsEarlyLeavesTheReaderToBeAsked)
{
    // The reading thread is blocked with chunks waiting when the import stops.
    QBuffer buffer;
    buffer.setData(numberedRecords(5000));
    buffer.open(QIODevice::ReadOnly);
    RecordReader reader(buffer, 4, 64);
    RecordsAhead records(reader, measured());
    // Only five of 5000 records are taken before stop(). The reader must have read past them,
    // stopped well short of the end, and not be marked as failed.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(records.next());
    records.stop();
    EXPECT_FALSE(records.next());
    EXPECT_FALSE(reader.failed());
    EXPECT_GT(reader.recordNumber(), 5) << "read ahead of the import";
    EXPECT_LT(reader.recordNumber(), 5000) << "but only a few chunks ahead";
}

TEST(RecordsAhead, ARecordBeforeAReadErrorStillComesAndTheErrorStaysWithTheReader)
{
    // One complete record, then two bytes of a second.
    FailingDevice device("0001\r\n00");
    device.open(QIODevice::ReadOnly);
    RecordReader reader(device, 4, 4);
    RecordsAhead records(reader, measured());
    ASSERT_TRUE(records.next());
    EXPECT_EQ(records.record(), QByteArray("0001"));
    // The read error ends the hand-over like an end of input. Only the reader reports it, with a
    // non-empty message.
    EXPECT_FALSE(records.next());
    records.stop();
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(reader.errorString().isEmpty());
}
