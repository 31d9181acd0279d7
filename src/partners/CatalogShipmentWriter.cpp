#include "partners/CatalogShipmentWriter.h"

#include "core/Cp1252.h"
#include "core/FixedWidth.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace catalogshipment {

namespace {

// Every record has this many characters before its line break.
constexpr int kRecordLength = 212;
// Partner codes and shares are written on this many characters.
constexpr int kCodeWidth = 7;
constexpr int kShareWidth = 7;

// Blank fields are slices of one constant.
constexpr char16_t kBlanks[] = u"                                                                                "
                               u"                                                                                ";
constexpr int kBlankCount = int(sizeof(kBlanks) / sizeof(char16_t)) - 1;

// A share in hundredths, none when it does not fit its field.
std::optional<qint64> hundredths(double percent)
{
    if (!std::isfinite(percent))
        return std::nullopt;
    const double rounded = std::nearbyint(percent * 100);
    if (rounded < 0 || rounded > 9999999)
        return std::nullopt;
    return qint64(rounded);
}

// The code as the file writes it before its "0"s, none when it is too long.
std::optional<QStringView> codeText(const QString& code)
{
    const QStringView trimmed = QStringView(code).trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kCodeWidth)
        return std::nullopt;
    return trimmed;
}

bool isWriterCategory(const QString& category)
{
    const QStringView trimmed = QStringView(category).trimmed();
    return trimmed == u"C" || trimmed == u"AC" || trimmed == u"CA" || trimmed == u"CE";
}

// The text of one record, its fields appended in place: a shipment holds
// hundreds of thousands of records, each of a dozen fields, and numbers are
// written digit by digit rather than through a string of their own.
class Line {
public:
    void clear() { m_text.clear(); } // keeps its room
    Line& text(QStringView value)
    {
        m_text.append(value.utf16(), value.size());
        return *this;
    }
    // Padded with spaces or cut to its width.
    Line& field(QStringView value, int width)
    {
        const QStringView cut = value.left(width);
        text(cut);
        return blanks(width - int(cut.size()));
    }
    Line& blanks(int count)
    {
        for (int left = count; left > 0; left -= kBlankCount)
            m_text.append(kBlanks, std::min(left, kBlankCount));
        return *this;
    }
    // A number of at most `width` digits, "0" on the left.
    Line& digits(qint64 value, int width)
    {
        char16_t written[20];
        int count = 0;
        do {
            written[count++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0 && count < 20);
        for (int i = count; i < width; ++i)
            m_text.append(u'0');
        while (count > 0)
            m_text.append(written[--count]);
        return *this;
    }
    // Counters keep their first digits when they outgrow the field, as the
    // partners' readers expect (the 1001st work is numbered "100").
    Line& counter(int value, int width)
    {
        if (value < 0)
            return text(fixedwidth::zeroPadCutToWidth(QString::number(value), width));
        int length = 1;
        for (int rest = value / 10; rest > 0; rest /= 10)
            ++length;
        for (; length > width; --length)
            value /= 10;
        return digits(value, width);
    }
    Line& code(QStringView trimmed)
    {
        for (qsizetype i = trimmed.size(); i < kCodeWidth; ++i)
            m_text.append(u'0');
        return text(trimmed);
    }
    Line& share(std::optional<qint64> value) { return value ? digits(*value, kShareWidth) : *this; }
    // ddMMyyyy, "00000000" for none.
    Line& date(const QDate& date)
    {
        if (!date.isValid() || date.year() < 1000 || date.year() > 9999)
            return text(fixedwidth::writeDmy(date));
        return digits(date.day(), 2).digits(date.month(), 2).digits(date.year(), 4);
    }
    // The record in Windows-1252, then its line break.
    void appendTo(QByteArray& out) const
    {
        cp1252::encodeAppend(out, QStringView(m_text.constData(), m_text.size()), cp1252::Unencodable::BaseLetterOrSpace);
        out += "\r\n";
    }

private:
    QVarLengthArray<char16_t, 2 * kRecordLength> m_text;
};

// Builds the records of a work field by field at the end of the file's
// bytes and remembers the first field that cannot be written. A record is
// encoded when the next one starts; a refused work leaves nothing behind.
class Records {
public:
    Records(QByteArray& out, const Work& work)
        : m_out(out)
        , m_start(out.size())
        , m_workCode(codeText(work.code))
    {
        if (!m_workCode)
            refuse(u"son code chez le tiers (« %1 ») ne tient pas sur 7 caractères"_s.arg(work.code));
    }

    QStringView code(const QString& partyCode)
    {
        const std::optional<QStringView> field = codeText(partyCode);
        if (!field)
            refuse(u"le code d'ayant droit « %1 » ne tient pas sur 7 caractères"_s.arg(partyCode));
        return field.value_or(QStringView());
    }

    std::optional<qint64> share(double percent)
    {
        const std::optional<qint64> field = hundredths(percent);
        if (!field)
            refuse(u"la part de %1 % ne tient pas sur 7 chiffres"_s.arg(percent));
        return field;
    }

    Line& add(QStringView type, int number)
    {
        finishLine();
        m_line.clear();
        m_line.code(m_workCode.value_or(QStringView())).text(type).counter(number, 3);
        m_open = true;
        return m_line;
    }

    QString finish()
    {
        finishLine();
        if (!m_refusal.isEmpty())
            m_out.truncate(m_start);
        return m_refusal;
    }

private:
    void finishLine()
    {
        if (m_open && m_refusal.isEmpty())
            m_line.appendTo(m_out);
        m_open = false;
    }

    void refuse(const QString& why)
    {
        if (m_refusal.isEmpty())
            m_refusal = why;
    }

    QByteArray& m_out;
    const qsizetype m_start;
    const std::optional<QStringView> m_workCode;
    Line m_line;
    bool m_open = false;
    QString m_refusal;
};

} // namespace

QString shareField(double percent)
{
    const std::optional<qint64> value = hundredths(percent);
    return value ? fixedwidth::zeroPadNeverCut(QString::number(*value), kShareWidth) : QString();
}

QString codeField(const QString& code)
{
    const std::optional<QStringView> trimmed = codeText(code);
    return trimmed ? fixedwidth::zeroPadNeverCut(*trimmed, kCodeWidth) : QString();
}

QByteArray header(const QString& companyName, const QDate& date)
{
    QByteArray bytes;
    Line record;
    record.text(u"000000000000FR").field(companyName, 40).date(date).text(u"P1000001").blanks(80 + 62);
    record.appendTo(bytes);
    return bytes;
}

WorkRecords workRecords(const Work& work, int number)
{
    QByteArray bytes;
    QString refusal = appendWorkRecords(bytes, work, number);
    if (!refusal.isEmpty())
        return {{}, refusal};
    return {bytes, {}};
}

QString appendWorkRecords(QByteArray& out, const Work& work, int number)
{
    Records records(out, work);
    records.add(u"10", number)
        .field(work.title, 50)
        .text(u"NFR00000000")
        .date(work.created)
        .text(u"000000000000000000000NN")
        .blanks(35 + 35 + 15 + 4 + 4 + 15);
    int n = 0;
    for (const SacemShare& share : work.sacemShares) {
        const QStringView code = records.code(share.partyCode);
        const std::optional<qint64> performance = records.share(share.performance);
        const std::optional<qint64> mechanical = records.share(share.mechanical);
        records.add(u"11", ++n)
            .text(u"FR")
            .text(isWriterCategory(share.category) ? u"C" : u"P")
            .code(code)
            .field(share.category, 4)
            .blanks(4 + 4 + 9)
            .text(u"N")
            .blanks(12 + 4 + 4)
            .share(performance)
            .share(mechanical)
            .text(u"000000000000")
            .blanks(1 + 93);
    }
    n = 0;
    for (const ContractShare& share : work.contractShares) {
        const QStringView code = records.code(share.partyCode);
        const std::optional<qint64> performance = records.share(share.performance);
        const std::optional<qint64> phono = records.share(share.phono);
        records.add(u"14", ++n).code(code).field(share.name, 50).text(u"01").share(performance).share(phono).blanks(128);
    }
    n = 0;
    for (const Party& composer : work.composers) {
        const QStringView code = records.code(composer.code);
        records.add(u"18", ++n)
            .code(code)
            .field(composer.name, 30)
            .field(composer.name, 20)
            .field(composer.name, 20)
            .blanks(10 + 4 + 4 + 12)
            .field(composer.cae, 15)
            .blanks(15)
            .field(composer.name, 40)
            .blanks(8 + 8 + 5);
    }
    n = 0;
    for (const Party& publisher : work.publishers) {
        const QStringView code = records.code(publisher.code);
        records.add(u"19", ++n).code(code).field(publisher.name, 50).blanks(4 + 12).field(publisher.cae, 15).blanks(110);
    }
    return records.finish();
}

} // namespace catalogshipment
