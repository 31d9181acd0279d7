#include "support/OldDataFiles.h"

#include "core/Cp1252.h"
#include "partners/OldBinaryFields.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace olddatafiles {

QByteArray real6(double value)
{
    QByteArray bytes(6, '\0');
    if (value == 0.0)
        return bytes;
    int exponent = 0;
    // frexp gives a mantissa in [0.5, 1): the old format keeps 1.m × 2^(e − 129).
    const double mantissa = std::frexp(std::fabs(value), &exponent);
    const quint64 fraction = quint64(std::ldexp(mantissa * 2.0 - 1.0, 39));
    bytes[0] = char(exponent - 1 + 129);
    for (int i = 1; i <= 5; ++i)
        bytes[i] = char((fraction >> (8 * (i - 1))) & 0xFF);
    if (value < 0)
        bytes[5] = char(quint8(bytes[5]) | 0x80);
    return bytes;
}

RecordBuilder& RecordBuilder::int32(int offset, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        m_bytes[offset + i] = char((quint32(value) >> (8 * i)) & 0xFF);
    return *this;
}

RecordBuilder& RecordBuilder::uint16(int offset, quint16 value)
{
    m_bytes[offset] = char(value & 0xFF);
    m_bytes[offset + 1] = char(value >> 8);
    return *this;
}

RecordBuilder& RecordBuilder::byte(int offset, quint8 value)
{
    m_bytes[offset] = char(value);
    return *this;
}

RecordBuilder& RecordBuilder::date(int offset, const QDate& date)
{
    return int32(offset, date.isValid() ? qint32(oldfields::epoch().daysTo(date)) : 0);
}

RecordBuilder& RecordBuilder::real(int offset, double value)
{
    m_bytes.replace(offset, 6, real6(value));
    return *this;
}

RecordBuilder& RecordBuilder::string(int offset, int capacity, const QString& text)
{
    const QByteArray encoded = cp1252::encode(text).left(capacity);
    m_bytes[offset] = char(encoded.size());
    m_bytes.replace(offset + 1, encoded.size(), encoded);
    return *this;
}

RecordBuilder& RecordBuilder::text(int offset, int size, const QString& text)
{
    const QByteArray encoded = cp1252::encode(text).left(size);
    m_bytes.replace(offset, encoded.size(), encoded);
    return *this;
}

QByteArray holderRecord(const OldHolder& h, qint32 status)
{
    RecordBuilder r(oldholderfile::kRecordSize);
    r.int32(0, status).string(4, 40, h.nom);
    r.string(45, 40, h.oldAlias.isEmpty() ? h.adr1 : h.oldAlias).flag(1240, !h.oldAlias.isEmpty());
    r.string(86, 40, h.adr2).string(127, 40, h.adr3).string(168, 40, h.adr4);
    r.string(209, 30, h.tel1).string(240, 30, h.fax1).string(271, 9, h.codeCae);
    r.flag(281, h.etranger).flag(282, h.regroupement).flag(283, h.decede).flag(284, h.enAnglais);
    r.flag(285, h.nePasPayer).flag(286, h.preference).flag(288, h.trimestre);
    for (int k = 0; k < 6; ++k)
        r.string(302 + 37 * k, 30, h.heritiers[k]).real(333 + 37 * k, h.heritierPcts[k]);
    r.date(544, h.prochainVersement).date(548, h.prochaineCessionCreance);
    r.real(552, h.pTotalVerse).real(558, h.pTotalPercu).real(1234, h.pTotalRembSacem);
    r.string(1245, 10, h.codeCle).real(1256, h.totalFrais).real(1262, h.fraisEnCours);
    r.string(1268, 40, h.libelleFrais);
    return r.bytes();
}

QByteArray workRecord(const OldWork& w, qint32 status)
{
    RecordBuilder r(oldworkfile::kRecordSize);
    r.int32(0, status).string(4, 50, w.titre).string(55, 50, w.sousTitre).string(106, 10, w.cotage);
    r.string(117, 30, w.interprete).date(148, w.dateDepotSacem).string(152, 3, w.natSacem);
    r.date(156, w.dateDepotLegal).date(160, w.washDate1).string(164, 20, w.washNum1);
    r.date(185, w.washDate2).string(189, 20, w.washNum2).string(210, 15, w.genre).string(226, 6, w.duree);
    r.string(233, 80, w.infosDecl1).date(314, w.dateContrat).string(318, 30, w.benefContrat);
    r.byte(349, quint8(w.societe)).byte(350, quint8(w.compte)).text(351, 256, w.territoire);
    r.string(607, 10, w.cocv).text(847, 81, w.depotSacem);
    for (int k = 0; k < std::min<int>(int(w.formats.size()), 20); ++k)
        r.date(928 + 45 * k, w.formats[k].date).string(932 + 45 * k, 40, w.formats[k].libelle);
    for (int i = 1; i <= std::min<int>(int(w.shares.size()), 20); ++i) {
        const OldShare& s = w.shares[i - 1];
        const int at = 1653 + 175 * i;
        r.string(at, 10, s.codeCle).flag(at + 11, s.estCommercial).flag(at + 12, s.estGestionnaire);
        r.real(at + 13, s.qpDep).real(at + 19, s.qpDrm).real(at + 25, s.qpPhono).real(at + 31, s.qpDivers);
        r.real(at + 37, s.qpEtranger).real(at + 43, s.qpPartitions).real(at + 49, s.qpRecueils);
        r.real(at + 55, s.qpLicences).real(at + 61, s.qpDepSacem).real(at + 67, s.qpDrmSacem);
        r.real(at + 73, s.qpPhonoSacem).string(at + 147, 7, s.categorie).string(at + 155, 19, s.cg);
    }
    r.byte(5328, quint8(w.declaredShareCount ? w.declaredShareCount : w.shares.size()));
    r.text(5329, 1001, w.observations);
    for (int k = 0; k < std::min<int>(int(w.releases.size()), 20); ++k) {
        const OldRelease& release = w.releases[k];
        r.date(6341 + 46 * k, release.date).string(6345 + 46 * k, 20, release.reference);
        r.string(6366 + 46 * k, 20, release.marque);
    }
    r.flag(7261, w.formatDejaFabrique).uint16(7262, quint16(w.formatStock));
    r.date(7264, w.dateDernierDecZeroFormat).date(7268, w.dateDerniereVenteFormat);
    r.date(7560, w.dateFinContrat).string(7564, 13, w.contratGeneral).string(7578, 67, w.genreInstru);
    r.real(7646, w.fraisEngages).real(7652, w.reversExcept);
    return r.bytes();
}

void writeFile(const QString& path, int recordSize, const QList<QByteArray>& records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    // The old header's content is never read: a recognisable filler will do.
    file.write(QByteArray(recordSize, 'H'));
    for (const QByteArray& record : records)
        file.write(record);
}

Catalogue generate(quint32 seed, int holders, int works)
{
    QRandomGenerator random(seed);
    const auto amount = [&random] { return double(random.bounded(1000000)) / 100.0; };
    const auto day = [&random] { return QDate(1990, 1, 1).addDays(random.bounded(12000)); };
    Catalogue catalogue;
    for (int n = 1; n <= holders; ++n) {
        OldHolder h;
        h.active = true;
        h.codeCle = u"H"_s + QString::number(n).rightJustified(6, u'0');
        h.nom = u"Ayant droit "_s + QString::number(n) + u" é"_s;
        h.adr1 = u"Rue "_s + QString::number(random.bounded(200));
        h.codeCae = QString::number(100000000 + random.bounded(899999999));
        h.decede = random.bounded(10) == 0;
        h.prochainVersement = day();
        h.prochaineCessionCreance = day();
        h.pTotalVerse = amount();
        h.totalFrais = amount();
        catalogue.holders << h;
    }
    for (int n = 1; n <= works; ++n) {
        OldWork w;
        w.active = true;
        w.cocv = u"W"_s + QString::number(n).rightJustified(9, u'0');
        w.titre = u"Oeuvre "_s + QString::number(n);
        w.dateDepotSacem = day();
        w.societe = random.bounded(3);
        const int shares = holders > 0 ? 1 + random.bounded(4) : 0;
        for (int i = 0; i < shares; ++i) {
            OldShare s;
            s.codeCle = catalogue.holders[random.bounded(holders)].codeCle;
            s.qpDep = s.qpDrm = s.qpDepSacem = s.qpDrmSacem = 100.0 / shares;
            s.categorie = i == 0 ? u"E"_s : u"CA"_s;
            w.shares << s;
        }
        if (random.bounded(4) == 0)
            w.formats << OldFormat{day(), u"Partition"_s};
        if (random.bounded(4) == 0)
            w.releases << OldRelease{day(), u"REF"_s + QString::number(n), u"Marque"_s};
        catalogue.works << w;
    }
    return catalogue;
}

void writeCatalogue(const QString& directory, const Catalogue& catalogue)
{
    QList<QByteArray> holders;
    for (const OldHolder& h : catalogue.holders)
        holders << holderRecord(h);
    QList<QByteArray> works;
    for (const OldWork& w : catalogue.works)
        works << workRecord(w);
    writeFile(QDir(directory).filePath(oldholderfile::kFileName), oldholderfile::kRecordSize, holders);
    writeFile(QDir(directory).filePath(oldworkfile::kFileName), oldworkfile::kRecordSize, works);
}

} // namespace olddatafiles
