#include "partners/PartnerCatalogueLines.h"

#include "core/FixedWidth.h"

#include <QRandomGenerator>
#include <cmath>

using namespace Qt::StringLiterals;

namespace partnerlines {

FixedLine& FixedLine::put(int position, int width, const QString& text)
{
    const int end = position - 1 + width;
    if (m_text.size() < end)
        m_text = m_text.leftJustified(end, u' ');
    m_text.replace(position - 1, width, fixedwidth::padRight(text, width));
    return *this;
}

QString shipmentShareDigits(double share)
{
    const qint64 thousandths = std::llround(share * 1000);
    return fixedwidth::zeroPadCutToWidth(QString::number(thousandths / 1000), 4) +
           fixedwidth::zeroPadCutToWidth(QString::number(thousandths % 1000), 3);
}

namespace catship {

namespace {
FixedLine record(const QString& workCode, const QString& type)
{
    FixedLine line;
    line.put(1, 7, workCode).put(8, 2, type);
    return line;
}
} // namespace

QString header(const QString& sendingNumber)
{
    return record(QString(), u"00"_s).put(65, 6, sendingNumber).text();
}

QString work(const Work& w)
{
    return record(w.code, u"10"_s)
        .put(13, 50, w.title)
        .put(64, 2, w.territory)
        .put(66, 8, fixedwidth::writeDmy(w.published))
        .put(74, 8, fixedwidth::writeDmy(w.created))
        .put(82, 8, w.publicDomain ? u"00000000"_s : u"01012090"_s)
        .put(103, 1, w.publicDomain ? u"Y"_s : u"N"_s)
        .text();
}

QString share(const Share& s)
{
    const auto digits = [](double v) { return shipmentShareDigits(v); };
    return record(s.workCode, u"11"_s)
        .put(16, 9, s.partyCode)
        .put(25, 4, s.role)
        .put(46, 1, s.control ? u"Y"_s : u"N"_s)
        .put(67, 7, digits(s.mOwn))
        .put(74, 7, digits(s.pOwn))
        .put(93, 7, digits(s.pColl))
        .put(100, 7, digits(s.mColl))
        .text();
}

QString alternativeTitle(const QString& workCode, const QString& title)
{
    return record(workCode, u"17"_s).put(13, 50, title).text();
}

QString composer(const QString& workCode, const QString& partyCode, const QString& firstPart,
                 const QString& secondPart, const QString& cae)
{
    return record(workCode, u"18"_s)
        .put(13, 9, partyCode)
        .put(22, 20, firstPart)
        .put(52, 20, secondPart)
        .put(122, 15, cae)
        .text();
}

QString publisher(const QString& workCode, const QString& partyCode, const QString& name, const QString& cae)
{
    return record(workCode, u"19"_s).put(13, 9, partyCode).put(22, 50, name).put(88, 15, cae).text();
}

} // namespace catship

namespace cafeconcerto {

namespace {
FixedLine record(const QString& type)
{
    FixedLine line;
    line.put(1, 33, u"M11200012894"_s).put(34, 2, type);
    return line;
}
} // namespace

QString signatureLine()
{
    return FixedLine().put(1, 35, u"M1120001289400000000000000000000000"_s).put(36, 20, u"CATALOGUE"_s).text();
}

QString work(const QString& title, const QString& catalogueNumber)
{
    return record(u"10"_s).put(36, 28, title).put(64, 10, catalogueNumber).text();
}

QString subtitle(const QString& subtitle)
{
    return record(u"20"_s).put(74, 28, subtitle).text();
}

QString party(const Party& p)
{
    return record(u"30"_s)
        .put(74, 25, p.surname)
        .put(99, 20, p.firstName)
        .put(130, 2, p.role)
        .put(132, 6, fixedwidth::zeroPadCutToWidth(QString::number(p.numerator), 6))
        .put(138, 6, fixedwidth::zeroPadCutToWidth(QString::number(p.denominator), 6))
        .put(144, 3, fixedwidth::zeroPadCutToWidth(QString::number(p.mechanicalInteger), 3))
        .put(147, 3, fixedwidth::zeroPadCutToWidth(QString::number(p.mechanicalDecimals), 3))
        .text();
}

} // namespace cafeconcerto

namespace {

const QStringList kSurnames{u"Marchand"_s, u"Roux"_s, u"Leclerc"_s, u"Fontaine"_s, u"Garnier"_s, u"Moreau"_s};
const QStringList kFirstNames{u"Anne"_s, u"Paul"_s, u"Claire"_s, u"Louis"_s, u"Marie"_s, u"Jean"_s};
const QStringList kWords{u"Valse"_s, u"Nuit"_s, u"Soleil"_s, u"Chanson"_s, u"Rivière"_s, u"Automne"_s, u"Tango"_s};

QString title(QRandomGenerator& random)
{
    return kWords.at(random.bounded(int(kWords.size()))) + u' ' + kWords.at(random.bounded(int(kWords.size())));
}

QString joined(const QStringList& lines)
{
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

} // namespace

QString generatedCatalogShipment(int works, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList lines{catship::header(u"000001"_s)};
    for (int i = 1; i <= works; ++i) {
        const QString code = fixedwidth::zeroPadCutToWidth(QString::number(i), 7);
        lines << catship::work({code, title(random), u"FR"_s, QDate(2000 + random.bounded(20), 1, 1), {}, false});
        const QString writer = u"W"_s + QString::number(random.bounded(500));
        const QString publisherCode = u"P"_s + QString::number(random.bounded(50));
        lines << catship::share({code, writer, u"CA"_s, false, 50, 50, 50, 50})
              << catship::share({code, publisherCode, u"OP"_s, true, 50, 50, 50, 50})
              << catship::composer(code, writer, kFirstNames.at(random.bounded(int(kFirstNames.size()))),
                                   kSurnames.at(random.bounded(int(kSurnames.size()))), QString())
              << catship::publisher(code, publisherCode, u"Editions "_s + publisherCode, QString());
    }
    return joined(lines);
}

QString generatedCafeConcerto(int works, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList lines{cafeconcerto::signatureLine()};
    for (int i = 1; i <= works; ++i) {
        lines << cafeconcerto::work(title(random), u"CC"_s + QString::number(i));
        const int parties = 1 + random.bounded(3);
        for (int p = 0; p < parties; ++p)
            lines << cafeconcerto::party({kFirstNames.at(random.bounded(int(kFirstNames.size()))),
                                          kSurnames.at(random.bounded(int(kSurnames.size()))), u"CA"_s, 1, parties,
                                          100 / parties, 0});
    }
    return joined(lines);
}

} // namespace partnerlines
