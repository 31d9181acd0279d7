/*
 * Writes the HRF2 declaration as records of 120 bytes plus CR LF, each built in a Record and sent
 * through put(). A header comes first. Each accepted work then gives a "10" record, a "TOR" title,
 * an "STR" subtitle when it has one, and per party a "20" record, followed by a "30" record when
 * the party has an agreement. A trailer closes the file. writeWork() runs refusal() before
 * writeAccepted(), so a refused work writes nothing and an accepted one fits every width. The
 * counters number the records and give the trailer its totals.
 */
#include "sacem/Hrf2Writer.h"

#include "core/Cp1252.h"
#include "core/FixedWidth.h"
#include "sacem/Hrf2Text.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

using namespace Qt::StringLiterals;

namespace hrf2 {

namespace {

constexpr int kRecordWidth = 120;
// The trailer counts records and works on six digits.
constexpr int kMostRecords = 999999;

// One character of the text for each byte of the file: composed accents stay
// one letter, a character beyond the 16-bit range (two UTF-16 units) becomes
// one unencodable mark, and control characters become spaces so that no
// record is broken in two.
QString singleBytes(const QString& text)
{
    // Most texts hold nothing that composes, pairs or breaks a line.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        // Printable characters below U+0300 cannot compose, pair or break a line, so such a text
        // is returned as it is.
        return c.unicode() >= 0x20 && (c.unicode() < 0x7F || (c.unicode() >= 0xA0 && c.unicode() < 0x300));
    });
    if (plain)
        return text;
    // NFC turns a letter followed by a combining accent into one character, so it takes one
    // position.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed.at(i);
        // A valid surrogate pair becomes a single mark and its low half is skipped; a lone
        // surrogate also becomes a single mark.
        if (c.isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
            ++i;
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else if (c.category() == QChar::Other_Control) {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

QString cleaned(const QString& text)
{
    // Control characters are already spaces after singleBytes(); cleanedText() then blanks the
    // refused punctuation.
    return cleanedText(singleBytes(text));
}

// Codes are written as digits; whatever else they hold keeps one position
// per character.
QString code(const QString& text)
{
    return singleBytes(text.trimmed());
}

} // namespace

// One record being built: 120 spaces, each field written at its 1-based
// position and never beyond its width, then CR LF.
class Writer::Record {
public:
    // 122 bytes in all: positions 1 to 120 hold the fields, and the last two bytes are the line
    // break.
    Record() : m_bytes(kRecordWidth + 2, ' ')
    {
        m_bytes[kRecordWidth] = '\r';
        m_bytes[kRecordWidth + 1] = '\n';
    }

    // A text of one character per byte, cut to the width. ASCII is copied as
    // it is; the rest goes through the Windows-1252 table one character at a
    // time, which keeps the count of positions whatever the table answers.
    void text(int position, int width, QStringView text)
    {
        char* out = at(position);
        const qsizetype length = std::min<qsizetype>(text.size(), width);
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t c = text[i].unicode();
            // Only the first byte of each encoded character is kept, so every character takes
            // exactly one position.
            out[i] = c < 0x80 ? char(c) : cp1252::encode(text.mid(i, 1), cp1252::Unencodable::BaseLetterOrSpace).at(0);
        }
    }
    void ascii(int position, std::string_view text) { std::memcpy(at(position), text.data(), text.size()); }
    void character(int position, QChar c) { text(position, 1, QStringView(&c, 1)); }
    // Preceded by zeros to the width; the refusals keep longer codes out.
    void zeroPadded(int position, int width, const QString& digits)
    {
        const qsizetype kept = std::min<qsizetype>(digits.size(), width);
        // "12345" on 10 positions becomes "0000012345".
        std::memset(at(position), '0', width - kept);
        text(position + int(width - kept), int(kept), digits);
    }
    void number(int position, int width, qint64 value)
    {
        char digits[24];
        // The digits are preceded by zeros to the width, so 42 on 8 positions becomes "00000042".
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        const qsizetype length = std::min<qsizetype>(end - digits, width);
        std::memset(at(position), '0', width - length);
        std::memcpy(at(position) + (width - length), digits, length);
    }

    const QByteArray& bytes() const { return m_bytes; }

private:
    char* at(int position) { return m_bytes.data() + (position - 1); }

    QByteArray m_bytes;
};

namespace {

bool hasCategory(const Work& work, QStringView category)
{
    for (const Party& p : work.parties) {
        if (QStringView(p.category).trimmed().compare(category, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isTwoLetters(QStringView code)
{
    return code.size() == 2 && code.at(0).isLetter() && code.at(1).isLetter();
}

bool hasSubtitle(const Work& work)
{
    return !QStringView(work.subtitle).trimmed().isEmpty();
}

int recordsOf(const Work& work)
{
    // The "10" record and the title come first. With a subtitle and three parties, one of them
    // with an agreement, the count is 2 + 1 + 3 + 1 = 7.
    int records = 2 + (hasSubtitle(work) ? 1 : 0);
    for (const Party& p : work.parties)
        records += p.agreement ? 2 : 1;
    return records;
}

QChar partyMark(const Party& party)
{
    // A lettering takes precedence over the control flag; its first character after singleBytes()
    // is used.
    if (!party.lettering.isEmpty())
        return singleBytes(party.lettering).at(0);
    return party.control ? u'A' : u' ';
}

} // namespace

bool Writer::senderFits(const Sender& sender)
{
    return code(sender.cae).size() <= 10;
}

void Writer::writeHeader(const Sender& sender, const QDate& declarationDate)
{
    Record r;
    // The header goes through put() rather than putNumbered(), so it is not counted and the first
    // work record is numbered 1.
    r.ascii(1, "00000000000000000000HRF2");
    r.text(25, 30, cleaned(sender.name));
    r.zeroPadded(55, 10, code(sender.cae));
    r.ascii(65, "00000000");
    r.text(73, 8, fixedwidth::writeYmd(declarationDate));
    r.ascii(81, "00000000");
    put(r.bytes());
}

std::optional<QString> Writer::refusal(const Work& work) const
{
    const QString nationality = work.nationality.trimmed();
    // An empty nationality is accepted and written later as "GB".
    if (!nationality.isEmpty() && !isTwoLetters(nationality))
        return u"Nationalité inconnue : "_s + nationality;
    for (const Party& p : work.parties) {
        if (code(p.cae).size() > 10)
            return u"Code CAE de plus de 10 chiffres : "_s + p.name.trimmed();
        if (!shareFormat1(p.performanceOwned) || !shareFormat1(p.performanceCollected)
            || !shareFormat2(p.mechanicalOwned) || !shareFormat2(p.mechanicalCollected))
            return u"Quote-part négative ou de 1000 % et plus : "_s + p.name.trimmed();
        if (p.agreement && (code(p.agreement->code).size() > 9 || code(p.agreement->assignorCae).size() > 10))
            return u"Contrat trop long pour le fichier : "_s + p.agreement->code.trimmed();
    }
    // With 999995 records written, a work with a subtitle and two parties needs 5 more and would
    // reach 1000000, so it is refused before anything is written.
    if (m_works + 1 > kMostRecords || m_records + recordsOf(work) > kMostRecords)
        return u"Fichier complet : "_s + QString::number(kMostRecords) + u" enregistrements au plus"_s;
    return std::nullopt;
}

std::optional<QString> Writer::writeWork(const Work& work)
{
    if (auto refused = refusal(work))
        return refused;
    writeAccepted(work);
    return std::nullopt;
}

void Writer::writeAccepted(const Work& work)
{
    // The work is counted first, so numbered() writes this work's own number, starting at 1.
    ++m_works;
    const QString sacemCode = code(work.sacemCode);
    const QString nationality = work.nationality.trimmed();

    Record w = numbered("10");
    w.text(35, 14, QString::number(work.id));
    w.text(49, 10, sacemCode);
    w.ascii(64, "0000 CHT");
    w.text(72, 2, nationality.isEmpty() ? u"GB"_s : nationality);
    w.character(75, sacemCode.isEmpty() ? u'A' : u' ');
    w.character(76, hasCategory(work, u"ARR") ? u'O' : u'N');
    w.character(77, hasCategory(work, u"ADA") ? u'O' : u'N');
    putNumbered(w);

    Record title = numbered("11");
    title.ascii(21, "TOR");
    title.text(24, 50, cleaned(work.title));
    putNumbered(title);
    if (hasSubtitle(work)) {
        Record subtitle = numbered("11");
        subtitle.ascii(21, "STR");
        // The subtitle keeps its punctuation: it goes through singleBytes() alone, not cleaned().
        subtitle.text(24, 50, singleBytes(work.subtitle.trimmed()));
        putNumbered(subtitle);
    }

    for (const Party& p : work.parties) {
        Record party = numbered("20");
        party.text(21, 3, singleBytes(p.category));
        party.text(24, 30, cleaned(p.name));
        party.zeroPadded(54, 10, code(p.cae));
        // These dereferences hold because refusal() rejected any party whose shares have no
        // format.
        party.text(67, 10, *shareFormat1(p.performanceOwned));
        party.text(77, 10, *shareFormat1(p.performanceCollected));
        party.text(90, 7, *shareFormat2(p.mechanicalOwned));
        party.text(97, 7, *shareFormat2(p.mechanicalCollected));
        party.character(104, partyMark(p));
        party.ascii(105, "0000000000");
        putNumbered(party);
        ++m_partyRecords;
        if (!p.agreement)
            continue;
        const Agreement& a = *p.agreement;
        Record agreement = numbered("30");
        agreement.zeroPadded(21, 9, code(a.code));
        agreement.zeroPadded(30, 10, code(a.assignorCae));
        agreement.ascii(40, "000000000 ");
        agreement.text(50, 8, singleBytes(a.startDate));
        agreement.text(58, 8, singleBytes(a.endDate));
        agreement.text(66, 30, cleaned(a.assignorName));
        putNumbered(agreement);
        ++m_agreementRecords;
    }
}

void Writer::writeTrailer()
{
    Record r;
    r.ascii(1, "99999999999999999999");
    // Neither the header nor the trailer is included in the record count, and refusal() keeps
    // every count within six digits.
    r.number(21, 6, m_records);
    r.number(27, 6, m_works);
    r.number(33, 6, m_works);
    r.ascii(39, "000000");
    r.number(45, 6, m_partyRecords);
    r.ascii(51, "000000");
    r.number(57, 6, m_agreementRecords);
    r.ascii(63, "000000");
    put(r.bytes());
}

// The line prefix: the record's line number, its type and the work's number.
Writer::Record Writer::numbered(const char* type) const
{
    Record r;
    // putNumbered() counts a record only once it is written. Each record must therefore be put
    // before the next is built, or the two would share a number.
    r.number(1, 8, m_records + 1);
    r.ascii(9, type);
    r.number(11, 6, m_works);
    return r;
}

void Writer::put(const QByteArray& record)
{
    m_device.write(record);
}

void Writer::putNumbered(const Record& record)
{
    put(record.bytes());
    ++m_records;
}

} // namespace hrf2
