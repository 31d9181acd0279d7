#include "catalogue/Cat1File.h"

#include "core/Cp1252.h"
#include "core/FixedWidth.h"

#include <QIODevice>

using namespace Qt::StringLiterals;

namespace cat1 {

namespace {

// The bytes of a field at its 1-based position; a record cut short reads as
// spaces, so the fields after its end are empty.
QByteArrayView bytesAt(QByteArrayView record, int position, int width)
{
    const qsizetype start = position - 1;
    if (start >= record.size())
        return {};
    return record.sliced(start, qMin<qsizetype>(width, record.size() - start));
}

QString trimmedField(QByteArrayView record, int position, int width)
{
    return cp1252::decode(bytesAt(record, position, width).trimmed());
}

// A whole number of ASCII digits with optional spaces around it.
std::optional<qint64> digitsValue(QByteArrayView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Nine characters: a numerator on four, a denominator on five. The fields
// are nearly always plain digits, read here without any conversion; anything
// else goes through the general rule.
double fractionField(QByteArrayView record, int position)
{
    const QByteArrayView field = bytesAt(record, position, 9);
    const QByteArrayView top = field.first(qMin<qsizetype>(4, field.size()));
    const QByteArrayView bottom = field.size() > 4 ? field.sliced(4) : QByteArrayView();
    const std::optional<qint64> numerator = digitsValue(top);
    const std::optional<qint64> denominator = digitsValue(bottom);
    if (numerator && denominator)
        return double(*numerator) * 100 / double(*denominator > 0 ? *denominator : 1);
    const QString text = QString::fromLatin1(field).leftJustified(9, u' ');
    return fixedwidth::fraction(QStringView(text).left(4), QStringView(text).mid(4, 5));
}

QString singleSpaced(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' && (result.isEmpty() || result.back() == u' '))
            continue;
        result.append(c);
    }
    if (result.endsWith(u' '))
        result.chop(1);
    return result;
}

bool isBlank(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

} // namespace

Kind detectKind(QByteArrayView head)
{
    head = head.first(qMin<qsizetype>(head.size(), kSniffLength));
    if (head.size() >= 24 && head.sliced(20, 4) == "HRF2")
        return Kind::Hrf2;
    return head.contains('\r') || head.contains('\n') ? Kind::LineSeparated : Kind::Packed;
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::LineSeparated:
        return u"Modem"_s;
    case Kind::Packed:
        return u"Disquette"_s;
    case Kind::Hrf2:
        break;
    }
    return u"HRF2"_s;
}

RecordType recordType(QByteArrayView record)
{
    if (record.size() < 14)
        return RecordType::Other;
    const QByteArrayView type = record.sliced(12, 2);
    if (type == "10")
        return RecordType::Work;
    if (type == "20")
        return RecordType::Share;
    if (type == "00")
        return RecordType::Header;
    if (type == "99")
        return RecordType::Trailer;
    return RecordType::Other;
}

WorkRecord readWork(QByteArrayView record)
{
    return {trimmedField(record, 1, 10), singleSpaced(trimmedField(record, 18, 40)), trimmedField(record, 72, 3)};
}

ShareRecord readShare(QByteArrayView record)
{
    ShareRecord share;
    share.category = trimmedField(record, 15, 3);
    share.name = trimmedField(record, 18, 40);
    share.caeNumber = trimmedField(record, 58, 9);
    share.qpDep = fractionField(record, 67);
    share.qpDrm = fractionField(record, 76);
    share.qpPhono = fractionField(record, 85);
    share.holderNumber = trimmedField(record, 94, 6);
    return share;
}

Reader::Reader(QIODevice& device, Kind kind) : device_(device), kind_(kind)
{
    buffer_.reserve(2 * kBufferSize);
}

bool Reader::fill(qsizetype wanted)
{
    while (buffer_.size() - begin_ < wanted && !endOfDevice_) {
        if (begin_ > 0) {
            buffer_.remove(0, begin_);
            begin_ = 0;
        }
        const qsizetype kept = buffer_.size();
        buffer_.resize(kept + kBufferSize);
        qint64 got = device_.read(buffer_.data() + kept, kBufferSize);
        if (got < 0) {
            failed_ = true;
            got = 0;
        }
        if (got == 0)
            endOfDevice_ = true;
        buffer_.resize(kept + got);
    }
    return buffer_.size() - begin_ >= wanted;
}

std::optional<QByteArray> Reader::takeLine()
{
    QByteArray line;
    bool any = false;
    for (;;) {
        if (begin_ >= buffer_.size() && !fill(1))
            return any ? std::optional<QByteArray>(line) : std::nullopt;
        const char* data = buffer_.constData();
        const qsizetype size = buffer_.size();
        qsizetype i = begin_;
        while (i < size && data[i] != '\r' && data[i] != '\n')
            ++i;
        any = true;
        // Beyond 120 characters a line is cut; what is cut is never kept.
        const qsizetype room = kRecordLength - line.size();
        line.append(data + begin_, qMin(room, i - begin_));
        begin_ = i;
        if (i == size)
            continue;
        const char lineBreak = data[i];
        ++begin_;
        if (lineBreak == '\r' && fill(1) && buffer_.at(begin_) == '\n')
            ++begin_;
        return line;
    }
}

bool Reader::nextLine()
{
    std::optional<QByteArray> line = takeLine();
    if (!line)
        return false;
    if (line->isEmpty()) {
        stoppedAtEmpty_ = true;
        countLinesAfterEmpty();
        return false;
    }
    record_ = std::move(*line);
    return true;
}

void Reader::countLinesAfterEmpty()
{
    while (std::optional<QByteArray> line = takeLine())
        if (!isBlank(*line))
            ++linesAfterEmpty_;
}

bool Reader::nextBlock()
{
    if (fill(kRecordLength)) {
        record_ = buffer_.mid(begin_, kRecordLength);
        begin_ += kRecordLength;
        return true;
    }
    partialBlock_ = buffer_.size() - begin_;
    return false;
}

bool Reader::next()
{
    if (finished_)
        return false;
    const bool taken = kind_ == Kind::Packed ? nextBlock() : nextLine();
    if (!taken)
        finished_ = true;
    return taken;
}

} // namespace cat1
