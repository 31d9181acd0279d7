#include "sacem/Hrf2Writer.h"

#include "core/Cp1252.h"
#include "core/FixedWidth.h"
#include "sacem/Hrf2Text.h"

#include <QIODevice>

using namespace Qt::StringLiterals;
using fixedwidth::padRight;
using fixedwidth::zeroPadNeverCut;

namespace hrf2 {

namespace {

constexpr int kRecordWidth = 120;
// The trailer counts records and works on six digits.
constexpr int kMostRecords = 999999;

// One character of the text for each byte of the file: composed accents stay
// one letter, a character beyond the 16-bit range (two UTF-16 units) becomes
// one unencodable mark, and control characters become spaces so that no
// record is broken in two.
QString singleBytes(QStringView text)
{
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed.at(i);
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

QString cleaned(QStringView text)
{
    return cleanedText(singleBytes(text));
}

QString spaces(int count)
{
    return QString(count, u' ');
}

QString zeroPadded(qint64 value, int width)
{
    return zeroPadNeverCut(QString::number(value), width);
}

bool hasCategory(const Work& work, QStringView category)
{
    for (const Party& p : work.parties) {
        if (p.category.trimmed().compare(category, Qt::CaseInsensitive) == 0)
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
    return !work.subtitle.trimmed().isEmpty();
}

int recordsOf(const Work& work)
{
    int records = 2 + (hasSubtitle(work) ? 1 : 0);
    for (const Party& p : work.parties)
        records += p.agreement ? 2 : 1;
    return records;
}

QChar partyMark(const Party& party)
{
    if (!party.lettering.isEmpty())
        return party.lettering.at(0);
    return party.control ? u'A' : u' ';
}

} // namespace

QByteArray Writer::encodedRecord(const QString& record)
{
    QByteArray bytes = cp1252::encode(padRight(singleBytes(record), kRecordWidth),
                                      cp1252::Unencodable::BaseLetterOrSpace);
    bytes += "\r\n";
    return bytes;
}

bool Writer::senderFits(const Sender& sender)
{
    return sender.cae.trimmed().size() <= 10;
}

void Writer::writeHeader(const Sender& sender, const QDate& declarationDate)
{
    put(u"00000000000000000000HRF2"_s + padRight(cleaned(sender.name), 30)
        + zeroPadNeverCut(sender.cae.trimmed(), 10) + u"00000000"_s + fixedwidth::writeYmd(declarationDate)
        + u"00000000"_s + spaces(32));
}

std::optional<QString> Writer::refusal(const Work& work) const
{
    const QString nationality = work.nationality.trimmed();
    if (!nationality.isEmpty() && !isTwoLetters(nationality))
        return u"Nationalité inconnue : "_s + nationality;
    for (const Party& p : work.parties) {
        if (p.cae.trimmed().size() > 10)
            return u"Code CAE de plus de 10 chiffres : "_s + p.name.trimmed();
        if (!shareFormat1(p.performanceOwned) || !shareFormat1(p.performanceCollected)
            || !shareFormat2(p.mechanicalOwned) || !shareFormat2(p.mechanicalCollected))
            return u"Quote-part négative ou de 1000 % et plus : "_s + p.name.trimmed();
        if (p.agreement && (p.agreement->code.trimmed().size() > 9 || p.agreement->assignorCae.trimmed().size() > 10))
            return u"Contrat trop long pour le fichier : "_s + p.agreement->code.trimmed();
    }
    if (m_works + 1 > kMostRecords || m_records + recordsOf(work) > kMostRecords)
        return u"Fichier complet : "_s + QString::number(kMostRecords) + u" enregistrements au plus"_s;
    return std::nullopt;
}

std::optional<QString> Writer::writeWork(const Work& work)
{
    if (auto refused = refusal(work))
        return refused;
    ++m_works;
    const QString sacemCode = work.sacemCode.trimmed();
    const QString nationality = work.nationality.trimmed();
    putNumbered(prefix(m_records + 1, "10") + spaces(14) + padRight(QString::number(work.id), 14)
        + padRight(singleBytes(sacemCode), 10) + spaces(5) + u"0000 CHT"_s
        + (nationality.isEmpty() ? u"GB"_s : nationality) + u' ' + (sacemCode.isEmpty() ? u'A' : u' ')
        + (hasCategory(work, u"ARR") ? u'O' : u'N') + (hasCategory(work, u"ADA") ? u'O' : u'N') + spaces(43));
    putNumbered(prefix(m_records + 1, "11") + u"TOR"_s + padRight(cleaned(work.title), 50) + spaces(47));
    if (hasSubtitle(work))
        putNumbered(prefix(m_records + 1, "11") + u"STR"_s + padRight(singleBytes(work.subtitle.trimmed()), 50) + spaces(47));
    for (const Party& p : work.parties) {
        putNumbered(prefix(m_records + 1, "20") + padRight(singleBytes(p.category), 3) + padRight(cleaned(p.name), 30)
            + zeroPadNeverCut(p.cae.trimmed(), 10) + spaces(3) + *shareFormat1(p.performanceOwned)
            + *shareFormat1(p.performanceCollected) + spaces(3) + *shareFormat2(p.mechanicalOwned)
            + *shareFormat2(p.mechanicalCollected) + partyMark(p) + u"0000000000"_s + spaces(6));
        ++m_partyRecords;
        if (!p.agreement)
            continue;
        const Agreement& a = *p.agreement;
        putNumbered(prefix(m_records + 1, "30") + zeroPadNeverCut(a.code.trimmed(), 9)
            + zeroPadNeverCut(a.assignorCae.trimmed(), 10) + u"000000000 "_s + padRight(singleBytes(a.startDate), 8)
            + padRight(singleBytes(a.endDate), 8) + padRight(cleaned(a.assignorName), 30) + spaces(25));
        ++m_agreementRecords;
    }
    return std::nullopt;
}

void Writer::writeTrailer()
{
    put(u"99999999999999999999"_s + zeroPadded(m_records, 6) + zeroPadded(m_works, 6) + zeroPadded(m_works, 6)
        + u"000000"_s + zeroPadded(m_partyRecords, 6) + u"000000"_s + zeroPadded(m_agreementRecords, 6)
        + u"000000"_s + spaces(52));
}

QString Writer::prefix(int lineNumber, const char* type) const
{
    return zeroPadded(lineNumber, 8) + QLatin1StringView(type) + zeroPadded(m_works, 6) + spaces(4);
}

void Writer::put(const QString& record)
{
    m_device.write(encodedRecord(record));
}

void Writer::putNumbered(const QString& record)
{
    put(record);
    ++m_records;
}

} // namespace hrf2
