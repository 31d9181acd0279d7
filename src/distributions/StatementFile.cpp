/*
 * Reads fixed-width statement records. Free functions give a file's record length and signature
 * and measure its first line without consuming the device. FieldReader cuts one record into
 * trimmed Windows-1252 texts, numbers, signed amounts and shares, and adds a warning for each
 * number field that holds something other than digits. RecordReader takes records one by one from
 * a device through one reused buffer, then reports a truncated tail or a read error. A FieldReader
 * keeps only a view of its record, so a FieldReader built on RecordReader::record() holds good
 * only until the next call to next().
 */
#include "distributions/StatementFile.h"

#include "core/Cp1252.h"
#include "core/DistributionNumbers.h"
#include "core/Money.h"

#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace statementfile {

namespace {

bool isLineBreak(char byte)
{
    return byte == '\r' || byte == '\n';
}

// Only the space byte is stripped; tabs and other whitespace stay. An all-space view gives an
// empty slice, because first reaches last.
QByteArrayView trimSpaces(QByteArrayView bytes)
{
    qsizetype first = 0;
    qsizetype last = bytes.size();
    while (first < last && bytes[first] == ' ')
        ++first;
    while (last > first && bytes[last - 1] == ' ')
        --last;
    return bytes.sliced(first, last - first);
}

} // namespace

int recordLength(Kind kind, int distributionNumber)
{
    // A distribution at or above kFirstLongRecordNumber gets 1200 whatever its kind. Below that,
    // the kind alone chooses 172 or 170.
    if (distributionNumber >= distribution::kFirstLongRecordNumber)
        return kLongLength;
    return kind == Kind::GeneralRights ? kShortGeneralRightsLength : kShortPhonoLength;
}

QString signatureName(const QString& filePath)
{
    QString name = QFileInfo(filePath).fileName();
    // indexOf finds the first dot, so "F560.DG.bak" also gives "F560". A name such as ".DG", whose
    // dot is at index 0, is kept whole before the 12-character cut.
    const qsizetype dot = name.indexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    return name.left(kSignatureWidth);
}

std::optional<qint64> firstLineLength(QIODevice& device)
{
    // Used both as the peek size for sequential devices and as the read size of each pass over a
    // random-access device.
    constexpr qint64 kBlock = 64 * 1024;
    // A sequential device cannot be rewound, so only the bytes peek returns are searched. Its
    // first line must therefore break within 64 KiB, or the result is none.
    if (device.isSequential()) {
        const QByteArray head = device.peek(kBlock);
        for (qsizetype i = 0; i < head.size(); ++i) {
            if (isLineBreak(head[i]))
                return i;
        }
        return std::nullopt;
    }
    // A file whose first line is megabytes long must be seen as such, not
    // taken for a file without line breaks: read on until the first break.
    const qint64 start = device.pos();
    std::optional<qint64> length;
    QByteArray block(kBlock, Qt::Uninitialized);
    qint64 scanned = 0;
    while (!length) {
        const qint64 got = device.read(block.data(), kBlock);
        if (got <= 0)
            break;
        // CR and LF are searched separately and the earlier one is kept. In a block "AB\nC\r", LF
        // at offset 2 beats CR at offset 4.
        const void* found = std::memchr(block.constData(), '\r', size_t(got));
        const void* newline = std::memchr(block.constData(), '\n', size_t(got));
        if (!found || (newline && newline < found))
            found = newline;
        if (found)
            length = scanned + (static_cast<const char*>(found) - block.constData());
        scanned += got;
    }
    // The device is put back where it was whether or not a break was found, so the caller's next
    // read starts at the same byte as before.
    device.seek(start);
    return length;
}

double amountFromCents(qint64 cents, bool debit, int distributionNumber)
{
    // Worked example: 12345 cents as a debit gives -12345, then -123.45. Below kFirstEuroNumber,
    // that value then goes through money::francsToEuros.
    double value = static_cast<double>(cents);
    if (debit)
        value = -value;
    value /= 100.0;
    if (distributionNumber < distribution::kFirstEuroNumber)
        value = money::francsToEuros(value);
    return value;
}

QString shortRecordError(QByteArrayView record, int expectedLength)
{
    if (record.size() >= expectedLength)
        return {};
    // A record longer than expected gives no error here; FieldReader simply ignores the extra
    // bytes.
    return u"Enregistrement trop court : %1 caractères au lieu de %2."_s.arg(record.size()).arg(expectedLength);
}

QString keyFieldsError(const FieldReader& fields, std::initializer_list<Field> keyFields)
{
    // Named only when found: every record goes through here.
    QStringList names;
    // Fields are checked in the order given. A name met twice, through two fields that share it,
    // is listed only once, at its first place.
    for (const Field& field : keyFields) {
        if (!fields.hasControlCharacters(field))
            continue;
        const QString name = QString::fromUtf16(field.name);
        if (!names.contains(name))
            names << name;
    }
    if (names.isEmpty())
        return {};
    return u"Caractères de contrôle dans les champs clés : "_s + names.join(u", "_s) + u'.';
}

// --- FieldReader --------------------------------------------------------------

FieldReader::FieldReader(QByteArrayView record, int distributionNumber)
    : record_(record)
    , number_(distributionNumber)
{
}

QByteArrayView FieldReader::bytes(const Field& field) const
{
    // Positions are 1-based. Position 0 or one past the record gives an empty view. A field that
    // crosses the end is cut to what remains: position 170 with width 10 on a 172-byte record
    // gives 3 bytes.
    const qsizetype start = field.position - 1;
    if (start < 0 || start >= record_.size())
        return {};
    return record_.sliced(start, std::min<qsizetype>(field.width, record_.size() - start));
}

QString FieldReader::text(const Field& field) const
{
    const QByteArrayView raw = bytes(field);
    // Without a NUL the view is decoded directly, with no copy of the bytes.
    if (!raw.contains('\0'))
        return cp1252::decode(trimSpaces(raw));
    // PostgreSQL refuses a NUL in a text and SQLite would cut the text there.
    QByteArray spaced = raw.toByteArray();
    spaced.replace('\0', ' ');
    // The replacement comes before trimming, so NUL padding at either end of the field trims away
    // like spaces.
    return cp1252::decode(trimSpaces(spaced));
}

bool FieldReader::hasControlCharacters(const Field& field) const
{
    for (const char c : bytes(field)) {
        // char may be signed, so the cast keeps bytes 0x80 to 0xFF, which are Windows-1252
        // letters, from reading as negative values below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

std::optional<qint64> FieldReader::numberOf(QByteArrayView digits, const Field& field)
{
    // A blank or all-space field gives none with no warning. Only a non-digit inside the trimmed
    // text adds a warning, and that warning quotes the whole field's bytes, not the slice passed
    // in. This lets share() report the full field for either half.
    const QByteArrayView trimmed = trimSpaces(digits);
    if (trimmed.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const char c : trimmed) {
        if (c < '0' || c > '9') {
            warnings_ << u"Position %1 (%2) : « %3 » n'est pas un nombre."_s.arg(field.position)
                             .arg(QString::fromUtf16(field.name), cp1252::decode(bytes(field)));
            return std::nullopt;
        }
        // Digits build up from left to right: "0042" gives 42, with the leading zeros ignored.
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<qint64> FieldReader::number(const Field& field)
{
    return numberOf(bytes(field), field);
}

qint64 FieldReader::numberOrZero(const Field& field)
{
    // A field that is not a number still leaves its warning, added inside number().
    return number(field).value_or(0);
}

double FieldReader::amount(const Field& digits, const Field& sign, bool* digitsAboveZero)
{
    const std::optional<qint64> cents = number(digits);
    // digitsAboveZero is set before the early return. It is false for a blank field, a non-numeric
    // field and a zero amount alike.
    if (digitsAboveZero)
        *digitsAboveZero = cents && *cents > 0;
    if (!cents)
        return 0.0;
    const QByteArrayView signByte = bytes(sign);
    // Only a sign field of exactly one "D" byte marks a debit. A blank field, a lowercase "d" or
    // any other byte is a credit.
    const bool debit = signByte.size() == 1 && signByte[0] == 'D';
    return amountFromCents(*cents, debit, number_);
}

double FieldReader::share(const Field& field, int numeratorWidth)
{
    const QByteArrayView trimmed = trimSpaces(bytes(field));
    // The text is trimmed before the split so that leading spaces do not shift it. With
    // numeratorWidth 4, "00100002" splits into "0010" and "0002", giving 10 × 100 / 2 = 500. A
    // trimmed text no longer than numeratorWidth leaves an empty denominator, which counts 1.
    const qsizetype split = std::min<qsizetype>(numeratorWidth, trimmed.size());
    // A non-numeric numerator adds a warning and counts 0; a blank one counts 0 with no warning.
    const qint64 numerator = numberOf(trimmed.first(split), field).value_or(0);
    const std::optional<qint64> denominator = numberOf(trimmed.sliced(split), field);
    const double divisor = denominator && *denominator != 0 ? static_cast<double>(*denominator) : 1.0;
    return static_cast<double>(numerator) * 100.0 / divisor;
}

// --- Parts shared by both layouts ---------------------------------------------------

WorkIdentifiers readWorkIdentifiers(const FieldReader& fields)
{
    // Three parties of 54 characters each from position 211: role, name, IPI.
    constexpr int kFirstParty = 211;
    constexpr int kPartyWidth = 54;
    WorkIdentifiers work;
    // The ISWC fills positions 200 to 210, just before the first party. On a short record every
    // field here reads empty.
    work.ISWC = fields.text({200, 11, u"ISWC"});
    for (int i = 0; i < 3; ++i) {
        // The third party (i = 2) starts at 211 + 108 = 319: role 319–321, name 322–361, IPI
        // 362–372.
        const int at = kFirstParty + i * kPartyWidth;
        work.parties[i].role = fields.text({at, 3, u"repRole"});
        work.parties[i].nom = fields.text({at + 3, 40, u"repNom"});
        work.parties[i].ipi = fields.text({at + 43, 11, u"repIpi"});
    }
    return work;
}

HeadingDetails readHeadingDetails(const FieldReader& fields)
{
    HeadingDetails heading;
    // These fields cover positions 1100 to 1154 with no gap. On a 170- or 172-byte record, bytes()
    // gives empty views, so every member is an empty string.
    heading.RubNom = fields.text({1100, 30, u"RubNom"});
    heading.RubAbr = fields.text({1130, 5, u"RubAbr"});
    heading.RubDEDR = fields.text({1135, 1, u"RubDEDR"});
    heading.RubColFeuillet = fields.text({1136, 1, u"RubColFeuillet"});
    heading.RubContrCentr = fields.text({1137, 1, u"RubContrCentr"});
    heading.RubCodeTab = fields.text({1138, 3, u"RubCodeTab"});
    heading.RubCodeSsTab = fields.text({1141, 3, u"RubCodeSsTab"});
    heading.RubRsrvSacem = fields.text({1144, 9, u"RubRsrvSacem"});
    heading.RubDistCat = fields.text({1153, 2, u"RubDistCat"});
    return heading;
}

// --- RecordReader -----------------------------------------------------------------

RecordReader::RecordReader(QIODevice& device, int recordLength, qsizetype blockSize)
    : device_(device)
    , recordLength_(recordLength)
    // Room for one block read whatever is still unread: a record and the two
    // line-break bytes looked at after it.
    , buffer_(std::max<qsizetype>(blockSize, 1) + recordLength + 2, Qt::Uninitialized)
    , record_(recordLength, Qt::Uninitialized)
{
}

void RecordReader::fill(qsizetype wanted)
{
    // Once enough bytes are buffered, or the device has ended or failed, nothing is read. Calls
    // made after the end therefore never touch the device again.
    if (available() >= wanted || endOfDevice_ || failed_)
        return;
    // Unread bytes are moved to the front so the whole tail is free. The buffer holds blockSize +
    // record + 2 bytes, so after this move any request for a record or for two break bytes fits.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.constData() + begin_, static_cast<size_t>(available()));
        end_ -= begin_;
        begin_ = 0;
    }
    // The loop runs until enough bytes are in, because a read may return fewer bytes than asked.
    // Each read asks for all the free space, so it can bring in more than wanted.
    while (available() < wanted) {
        const qint64 got = device_.read(buffer_.data() + end_, buffer_.size() - end_);
        // The error text is taken at once while the device still holds it. failed_ then stops
        // every later fill.
        if (got < 0) {
            failed_ = true;
            deviceError_ = device_.errorString();
            return;
        }
        if (got == 0) {
            endOfDevice_ = true;
            return;
        }
        end_ += got;
    }
}

void RecordReader::skipLineBreaks()
{
    fill(2);
    if (available() < 2 || !isLineBreak(buffer_[begin_]))
        return;
    // Worked cases: "\r\n" and "\n\n" skip 2, so an empty line between records disappears; "\nX"
    // skips 1; "X" skips none. A lone break as the file's last byte is left here, because fewer
    // than two bytes remain; finish() discounts it.
    begin_ += isLineBreak(buffer_[begin_ + 1]) ? 2 : 1;
}

void RecordReader::finish()
{
    finished_ = true;
    if (failed_)
        return;
    qsizetype left = available();
    // Only trailing break bytes are discounted. A file ending in CR LF after its last full record
    // reports no truncation, while a leftover "AB\r\n" counts 2.
    while (left > 0 && isLineBreak(buffer_[begin_ + left - 1]))
        --left;
    truncatedLength_ = left;
}

bool RecordReader::next()
{
    if (finished_)
        return false;
    // No break comes before the first record, so skipping starts with the second call.
    if (recordNumber_ > 0)
        skipLineBreaks();
    fill(recordLength_);
    // fill stops short only at the device's end or on a failure. A short buffer therefore means no
    // full record is left.
    if (failed_ || available() < recordLength_) {
        finish();
        return false;
    }
    // The record is copied out of the buffer, because the next fill moves unread bytes within it.
    // record() stays stable until the next call.
    std::memcpy(record_.data(), buffer_.constData() + begin_, static_cast<size_t>(recordLength_));
    begin_ += recordLength_;
    ++recordNumber_;
    return true;
}

QString RecordReader::errorString() const
{
    if (failed_)
        return u"Erreur de lecture du fichier : %1"_s.arg(deviceError_);
    if (truncated())
        return u"Le dernier enregistrement du fichier (n° %1) est incomplet : %2 caractères au lieu de %3."_s
            .arg(recordNumber_ + 1)
            .arg(truncatedLength_)
            .arg(recordLength_);
    return {};
}

} // namespace statementfile
