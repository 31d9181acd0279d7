/*
 * Parses a Catalog Shipment file given as lines, with the record type in the two characters at
 * position 8. A first pass takes the sending number from the first "00" line and refuses the file
 * when there is none. A second pass builds works from "10" records and attaches "11" shares by
 * work code. It appends "17" titles to the work in hand and collects "18" composers and "19"
 * publishers by code. A work code met a second time is refused along with its shares and noted in
 * French.
 */
#include "partners/CatalogShipmentReader.h"

#include "core/FixedWidth.h"

using namespace Qt::StringLiterals;

namespace catalogshipment {

namespace {

QString trimmedField(const QString& line, int position, int width)
{
    return fixedwidth::field(line, position, width).trimmed();
}

// Integer digits, then decimals, in two fields: "0012" "500" is 12.5.
double share(const QString& line, int integerPosition, int decimalsPosition)
{
    const QString integer = fixedwidth::field(line, integerPosition, 4).trimmed();
    // An unreadable number gives 0 rather than failing the line.
    const QString decimals = fixedwidth::field(line, decimalsPosition, 3).trimmed();
    bool ok = false;
    const double value = QString(integer + u'.' + decimals).toDouble(&ok);
    return ok ? value : 0;
}

ShipmentWork workOf(const QString& line)
{
    ShipmentWork w;
    w.work.cotage = trimmedField(line, 1, 7);
    w.work.titre = trimmedField(line, 13, 50);
    w.work.territoire = trimmedField(line, 64, 2);
    w.work.datePubli = fixedwidth::readDmy(fixedwidth::field(line, 66, 8));
    w.work.dateCrea = fixedwidth::readDmy(fixedwidth::field(line, 74, 8));
    // Public only when the eight characters at 82 are all zeros and the flag at 103 is "Y".
    w.work.isPublic = fixedwidth::field(line, 82, 8) == u"00000000"_s && fixedwidth::field(line, 103, 1) == u"Y"_s;
    w.work.formatImport = u"CS"_s;
    return w;
}

ShipmentShare shareOf(const QString& line)
{
    ShipmentShare s;
    s.partyCode = trimmedField(line, 16, 9);
    const QString role = trimmedField(line, 25, 4);
    s.categorie = category(role);
    // Checked on the raw role, because `category` maps "OP" to "E".
    s.originalPublisher = role == u"OP"_s;
    s.control = fixedwidth::field(line, 46, 1) == u"Y"_s;
    // The mechanical shares come before the performance shares on the line.
    s.mOwn = share(line, 67, 71);
    s.pOwn = share(line, 74, 78);
    s.pColl = share(line, 93, 97);
    s.mColl = share(line, 100, 104);
    return s;
}

} // namespace

QString category(const QString& role)
{
    static const QHash<QString, QString> categories{{u"A"_s, u"A"_s},  {u"CA"_s, u"CA"_s}, {u"AC"_s, u"CA"_s},
                                                    {u"OP"_s, u"E"_s}, {u"C"_s, u"C"_s},   {u"SP"_s, u"ES"_s}};
    // Any role not listed becomes "CA"; for example "AC" gives "CA", "SP" gives "ES" and "XX"
    // gives "CA".
    return categories.value(role, u"CA"_s);
}

Reading read(const QStringList& lines)
{
    Reading reading;
    CatalogShipment shipment;
    bool headerFound = false;
    for (const QString& line : lines) {
        // Only the first "00" line counts; any later one is ignored.
        if (fixedwidth::field(line, 8, 2) == u"00"_s) {
            shipment.sendingNumber = fixedwidth::field(line, 65, 6).trimmed();
            headerFound = true;
            break;
        }
    }
    if (!headerFound) {
        reading.refusal = u"Ce fichier n'a pas d'en-tête \"00\" de Catalog Shipment. Import annulé."_s;
        return reading;
    }

    // Shares find their work by its code within this file; a work whose code
    // was already read is refused, so its shares cannot land on the first one.
    QHash<QString, qsizetype> worksByCode;
    // Index of the last accepted work, reset at each "10" line, so "17" titles never reach an
    // earlier or refused work.
    std::optional<qsizetype> inHand;
    QString refusedCode;
    bool refusedInHand = false;
    for (const QString& line : lines) {
        const QString type = fixedwidth::field(line, 8, 2);
        if (type == u"10"_s) {
            ShipmentWork w = workOf(line);
            inHand.reset();
            refusedInHand = false;
            if (!w.work.cotage.isEmpty() && worksByCode.contains(w.work.cotage)) {
                shipment.refusedWorks << u"Oeuvre "_s + w.work.cotage + u" lue deux fois : seule la première est importée."_s;
                refusedInHand = true;
                refusedCode = w.work.cotage;
                continue;
            }
            if (!w.work.cotage.isEmpty())
                worksByCode.insert(w.work.cotage, shipment.works.size());
            inHand = shipment.works.size();
            shipment.works.append(w);
        } else if (type == u"11"_s) {
            const QString code = trimmedField(line, 1, 7);
            std::optional<qsizetype> target;
            // A share goes to the work in hand when the codes match, is dropped when it carries
            // the refused code, and otherwise goes to an earlier work with that code. Shares with
            // an unknown code are dropped.
            if (inHand && shipment.works.at(*inHand).work.cotage == code)
                target = inHand;
            else if (refusedInHand && code == refusedCode)
                continue;
            else if (!code.isEmpty() && worksByCode.contains(code))
                target = worksByCode.value(code);
            if (target)
                shipment.works[*target].shares.append(shareOf(line));
        } else if (type == u"17"_s) {
            const QString title = trimmedField(line, 13, 50);
            // An extra title is appended after ", "; empty ones are ignored.
            if (inHand && !title.isEmpty())
                shipment.works[*inHand].work.titre += u", "_s + title;
        } else if (type == u"18"_s) {
            ExternalParty p;
            p.codeMaestro = trimmedField(line, 13, 9);
            // Joins two name fields, then trims so that a single filled field leaves no stray
            // space.
            p.nom = QString(trimmedField(line, 22, 20) + u' ' + trimmedField(line, 52, 20)).trimmed();
            p.codeCae = trimmedField(line, 122, 15);
            p.type = u"Composer"_s;
            // A later record with the same code replaces the earlier one.
            shipment.parties.insert(p.codeMaestro, p);
        } else if (type == u"19"_s) {
            ExternalParty p;
            p.codeMaestro = trimmedField(line, 13, 9);
            p.nom = trimmedField(line, 22, 50);
            p.codeCae = trimmedField(line, 88, 15);
            p.type = u"Publisher"_s;
            shipment.parties.insert(p.codeMaestro, p);
        }
    }
    reading.shipment = std::move(shipment);
    return reading;
}

} // namespace catalogshipment
