/*
 * Reads a SACEM HRF2 return one work at a time. open() peeks at the first bytes to choose between
 * records ended by line breaks and records packed end to end, then checks that the first record is
 * a header. next() draws records from nextRecord(), which keeps a byte buffer topped up through
 * fill() and lineEnd(). A "10" record starts a work, "11" and "20" records attach to it, and the
 * "10" that ends a work waits in pending_ for the next call.
 */
#include "sacem/Hrf2ReturnReader.h"

#include "core/Cp1252.h"
#include "core/FixedWidth.h"
#include "sacem/Hrf2Text.h"

#include <QFileDevice>
#include <QIODevice>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace hrf2 {

namespace {

// A file holding a line break in its first bytes is read line by line;
// without one, the records are packed end to end.
constexpr qint64 kSniffLength = 1000;
// The file is read through a buffer of this size.
constexpr qint64 kChunk = 65536;

QString typeOf(const QString& record)
{
    return fixedwidth::field(record, 9, 2);
}

ReturnedWork startedWork(const QString& record, qint64 lineNumber)
{
    ReturnedWork work;
    work.lineNumber = lineNumber;
    bool ok = false;
    // The writer puts the work's id here on 14 positions. A blank or non-numeric field gives 0,
    // which ReturnUnit::load() leaves out of its lookup of sent ids.
    const qint64 id = fixedwidth::field(record, 35, 14).trimmed().toLongLong(&ok);
    work.sentId = ok ? id : 0;
    work.sacemCode = fixedwidth::field(record, 49, 10).trimmed();
    return work;
}

ReturnedParty party(const QString& record, qint64 lineNumber)
{
    ReturnedParty p;
    p.lineNumber = lineNumber;
    // The declaration writes the category on three positions: "ARR" and
    // "ADA" come back whole.
    p.category = fixedwidth::field(record, 21, 3).trimmed();
    p.name = fixedwidth::field(record, 24, 30).trimmed();
    // The writer zero-pads the CAE to 10 positions and the first one is dropped here, so
    // "0012345678" keeps "012345678".
    const QString cae = fixedwidth::field(record, 54, 10).trimmed().mid(1, 9).trimmed();
    // Zeros only: the holder has no CAE number.
    const bool zeros = std::all_of(cae.cbegin(), cae.cend(), [](QChar c) { return c == u'0'; });
    p.cae = zeros ? QString() : cae;
    // Positions 77 and 97 are where the writer puts the collected performance and mechanical
    // shares; the owned shares at 67 and 90 are not read.
    p.dep = readShareFormat1(fixedwidth::field(record, 77, 10));
    p.drm = readShareFormat2(fixedwidth::field(record, 97, 7));
    p.pho = p.drm;
    return p;
}

} // namespace

ReturnReader::ReturnReader(QIODevice& device) : device_(device) {}

ReturnReader::Opening ReturnReader::open()
{
    const QByteArray head = device_.peek(kSniffLength);
    if (head.isEmpty())
        return Opening::Empty;
    packed_ = !head.contains('\r') && !head.contains('\n');
    if (!nextRecord())
        return Opening::Empty;
    if (!record_.startsWith(kHeaderStart))
        return Opening::NotHrf2;
    takeHeaderDate();
    return Opening::Ok;
}

qint64 ReturnReader::position() const
{
    return consumed_;
}

bool ReturnReader::fill(qsizetype wanted)
{
    // Unread bytes are moved to the front only when more must be read, which sets begin_ to 0, so
    // any index a caller held into buffer_ must be rebuilt from begin_.
    while (buffer_.size() - begin_ < wanted && !device_.atEnd()) {
        if (begin_ > 0) {
            buffer_.remove(0, begin_);
            begin_ = 0;
        }
        const QByteArray more = device_.read(kChunk);
        if (more.isEmpty())
            break;
        buffer_ += more;
    }
    return buffer_.size() - begin_ >= wanted;
}

qsizetype ReturnReader::lineEnd()
{
    qsizetype from = begin_;
    for (;;) {
        for (qsizetype i = from; i < buffer_.size(); ++i) {
            if (buffer_.at(i) == '\r' || buffer_.at(i) == '\n')
                return i;
        }
        const qsizetype held = buffer_.size() - begin_;
        // Asks for one byte beyond those held. The scan then resumes after the bytes already
        // searched, counted from begin_, since fill() may have shifted them.
        if (!fill(held + 1))
            return -1;
        from = begin_ + held;
    }
}

bool ReturnReader::nextRecord()
{
    if (atEnd_)
        return false;
    qsizetype length = 0;
    qsizetype next = 0;
    if (packed_) {
        fill(kReturnRecordLength);
        length = qMin<qsizetype>(kReturnRecordLength, buffer_.size() - begin_);
        next = begin_ + length;
    } else {
        qsizetype end = lineEnd();
        if (end < 0) {
            length = buffer_.size() - begin_;
            next = buffer_.size();
        } else {
            length = end - begin_;
            if (buffer_.at(end) == '\r') {
                // A line break of two bytes may straddle two reads.
                fill(length + 2);
                // fill() may have moved the unread bytes to the front, so end is rebuilt from
                // begin_.
                end = begin_ + length;
            }
            next = end + 1;
            // CR LF counts as one break, and a lone CR or LF also counts as one. "AB\r\nCD" gives
            // "AB" with next at 4. A blank line gives an empty record, whose type next() ignores.
            if (buffer_.at(end) == '\r' && next < buffer_.size() && buffer_.at(next) == '\n')
                ++next;
        }
    }
    if (next == begin_) {
        atEnd_ = true;
        if (const auto* file = qobject_cast<const QFileDevice*>(&device_))
            failed_ = file->error() != QFileDevice::NoError;
        return false;
    }
    // A line longer than kReturnRecordLength loses its tail, but consumed_ still counts those
    // bytes and the break.
    record_ = cp1252::decode(QByteArrayView(buffer_).sliced(begin_, qMin<qsizetype>(length, kReturnRecordLength)));
    consumed_ += next - begin_;
    begin_ = next;
    ++records_;
    return true;
}

void ReturnReader::takeHeaderDate()
{
    const QString digits = fixedwidth::field(record_, 81, 8);
    // An all-zero date leaves the date of an earlier header in place, and so does a date that is
    // not valid.
    if (digits == u"00000000"_s)
        return;
    const QDate date = fixedwidth::readYmd(digits);
    if (date.isValid())
        returnDate_ = date;
}

bool ReturnReader::next(ReturnedWork& work)
{
    std::optional<ReturnedWork> current = std::move(pending_);
    pending_.reset();
    while (nextRecord()) {
        const QString type = typeOf(record_);
        if (type == u"00"_s) {
            takeHeaderDate();
        } else if (type == u"10"_s) {
            // records_ already counts this record, so the work's number is its 1-based place among
            // the records.
            ReturnedWork started = startedWork(record_, records_);
            if (current) {
                pending_ = std::move(started);
                break;
            }
            current = std::move(started);
        } else if (current && type == u"11"_s) {
            QString text = fixedwidth::field(record_, 24, 80).trimmed();
            if (fixedwidth::field(record_, 21, 3) == u"TOR"_s)
                current->title = std::move(text);
            else
                current->subtitle = std::move(text);
        } else if (current && type == u"20"_s) {
            current->parties << party(record_, records_);
        }
    }
    if (!current)
        return false;
    current->returnDate = returnDate_;
    work = std::move(*current);
    return true;
}

} // namespace hrf2
