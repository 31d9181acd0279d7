#include "partners/CatalogShipmentWriter.h"

#include "core/Cp1252.h"
#include "core/FixedWidth.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace catalogshipment {

namespace {

QString spaces(int count)
{
    return QString(count, u' ');
}

QString padRight(const QString& text, int width)
{
    return fixedwidth::padRight(text, width);
}

// Counters keep their first digits when they outgrow the field, as the
// partners' readers expect (the 1001st work is numbered "100").
QString counter(int value, int width)
{
    return fixedwidth::zeroPadCutToWidth(QString::number(value), width);
}

QString writerCategory(const QString& category)
{
    static const QStringList writers{u"C"_s, u"AC"_s, u"CA"_s, u"CE"_s};
    return writers.contains(category.trimmed()) ? u"C"_s : u"P"_s;
}

QByteArray line(const QString& record)
{
    return cp1252::encode(record, cp1252::Unencodable::BaseLetterOrSpace) + "\r\n";
}

// Builds the records of a work field by field and remembers the first field
// that cannot be written.
class Records {
public:
    explicit Records(const Work& work)
        : m_workCode(codeField(work.code))
    {
        if (m_workCode.isEmpty())
            refuse(u"son code chez le tiers (« %1 ») ne tient pas sur 7 caractères"_s.arg(work.code));
    }

    QString code(const QString& partyCode)
    {
        const QString field = codeField(partyCode);
        if (field.isEmpty())
            refuse(u"le code d'ayant droit « %1 » ne tient pas sur 7 caractères"_s.arg(partyCode));
        return field;
    }

    QString share(double percent)
    {
        const QString field = shareField(percent);
        if (field.isEmpty())
            refuse(u"la part de %1 % ne tient pas sur 7 chiffres"_s.arg(percent));
        return field;
    }

    void add(const QString& type, int number, const QString& rest)
    {
        m_bytes += line(m_workCode + type + counter(number, 3) + rest);
    }

    WorkRecords result() const
    {
        if (!m_refusal.isEmpty())
            return {{}, m_refusal};
        return {m_bytes, {}};
    }

private:
    void refuse(const QString& why)
    {
        if (m_refusal.isEmpty())
            m_refusal = why;
    }

    QString m_workCode;
    QByteArray m_bytes;
    QString m_refusal;
};

} // namespace

QString shareField(double percent)
{
    if (!std::isfinite(percent))
        return {};
    const double hundredths = std::nearbyint(percent * 100);
    if (hundredths < 0 || hundredths > 9999999)
        return {};
    return fixedwidth::zeroPadNeverCut(QString::number(qint64(hundredths)), 7);
}

QString codeField(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 7)
        return {};
    return fixedwidth::zeroPadNeverCut(trimmed, 7);
}

QByteArray header(const QString& companyName, const QDate& date)
{
    return line(u"000000000000FR"_s + padRight(companyName, 40) + fixedwidth::writeDmy(date) + u"P1000001"_s
                + spaces(80) + spaces(62));
}

WorkRecords workRecords(const Work& work, int number)
{
    Records records(work);
    records.add(u"10"_s, number,
                padRight(work.title, 50) + u"NFR00000000"_s + fixedwidth::writeDmy(work.created)
                    + u"000000000000000000000NN"_s + spaces(35) + spaces(35) + spaces(15) + spaces(4) + spaces(4)
                    + spaces(15));
    int n = 0;
    for (const SacemShare& share : work.sacemShares) {
        records.add(u"11"_s, ++n,
                    u"FR"_s + writerCategory(share.category) + records.code(share.partyCode)
                        + padRight(share.category, 4) + spaces(4) + spaces(4) + spaces(9) + u"N"_s + spaces(12)
                        + spaces(4) + spaces(4) + records.share(share.performance) + records.share(share.mechanical)
                        + u"000000000000"_s + spaces(1) + spaces(93));
    }
    n = 0;
    for (const ContractShare& share : work.contractShares) {
        records.add(u"14"_s, ++n,
                    records.code(share.partyCode) + padRight(share.name, 50) + u"01"_s
                        + records.share(share.performance) + records.share(share.phono) + spaces(128));
    }
    n = 0;
    for (const Party& composer : work.composers) {
        records.add(u"18"_s, ++n,
                    records.code(composer.code) + padRight(composer.name, 30) + padRight(composer.name, 20)
                        + padRight(composer.name, 20) + spaces(10) + spaces(4) + spaces(4) + spaces(12)
                        + padRight(composer.cae, 15) + spaces(15) + padRight(composer.name, 40) + spaces(8)
                        + spaces(8) + spaces(5));
    }
    n = 0;
    for (const Party& publisher : work.publishers) {
        records.add(u"19"_s, ++n,
                    records.code(publisher.code) + padRight(publisher.name, 50) + spaces(4) + spaces(12)
                        + padRight(publisher.cae, 15) + spaces(110));
    }
    return records.result();
}

} // namespace catalogshipment
