#include "partners/OldWorkFile.h"

#include "core/Money.h"
#include "partners/OldBinaryFields.h"

namespace oldworkfile {

namespace {

using namespace oldfields;

double percent(QByteArrayView record, int offset)
{
    return money::roundCents(real6(record, offset));
}

OldShare shareAt(QByteArrayView record, int at)
{
    OldShare s;
    s.codeCle = shortString(record, at, 10);
    s.estCommercial = flag(record, at + 11);
    s.estGestionnaire = flag(record, at + 12);
    s.qpDep = percent(record, at + 13);
    s.qpDrm = percent(record, at + 19);
    s.qpPhono = percent(record, at + 25);
    s.qpDivers = percent(record, at + 31);
    s.qpEtranger = percent(record, at + 37);
    s.qpPartitions = percent(record, at + 43);
    s.qpRecueils = percent(record, at + 49);
    s.qpLicences = percent(record, at + 55);
    s.qpDepSacem = percent(record, at + 61);
    s.qpDrmSacem = percent(record, at + 67);
    s.qpPhonoSacem = percent(record, at + 73);
    s.categorie = shortString(record, at + 147, 7);
    // The old short string runs to the end of its 175-byte entry at most.
    s.cg = shortString(record, at + 155, 19);
    return s;
}

} // namespace

OldWork parse(QByteArrayView record)
{
    OldWork w;
    w.active = int32At(record, 0) == 0;
    w.titre = shortString(record, 4, 50);
    w.sousTitre = shortString(record, 55, 50);
    w.cotage = shortString(record, 106, 10);
    w.interprete = shortString(record, 117, 30);
    w.dateDepotSacem = date(record, 148);
    w.natSacem = shortString(record, 152, 3);
    w.dateDepotLegal = date(record, 156);
    w.washDate1 = date(record, 160);
    w.washNum1 = shortString(record, 164, 20);
    w.washDate2 = date(record, 185);
    w.washNum2 = shortString(record, 189, 20);
    w.genre = shortString(record, 210, 15);
    w.duree = shortString(record, 226, 6);
    w.infosDecl1 = shortString(record, 233, 80);
    w.dateContrat = date(record, 314);
    w.benefContrat = shortString(record, 318, 30);
    w.societe = byteAt(record, 349);
    w.compte = byteAt(record, 350);
    w.territoire = textArray(record, 351, 256);
    w.cocv = shortString(record, 607, 10);
    w.depotSacem = textArray(record, 847, 81);
    for (int k = 0; k < 20; ++k) {
        const QString libelle = shortString(record, 932 + 45 * k, 40);
        if (!libelle.trimmed().isEmpty())
            w.formats.append({date(record, 928 + 45 * k), libelle});
    }
    w.declaredShareCount = byteAt(record, 5328);
    const int used = std::min(w.declaredShareCount, kShareSlots);
    for (int i = 1; i <= used; ++i)
        w.shares.append(shareAt(record, 1653 + 175 * i));
    w.observations = textArray(record, 5329, 1001);
    for (int k = 0; k < 20; ++k) {
        const QString reference = shortString(record, 6345 + 46 * k, 20);
        if (reference.trimmed().isEmpty())
            continue;
        const qint32 days = int32At(record, 6341 + 46 * k);
        w.releases.append({epoch().addDays(std::max(days, 0)), reference, shortString(record, 6366 + 46 * k, 20)});
    }
    w.formatDejaFabrique = flag(record, 7261);
    w.formatStock = uint16At(record, 7262);
    w.dateDernierDecZeroFormat = date(record, 7264);
    w.dateDerniereVenteFormat = date(record, 7268);
    w.dateFinContrat = date(record, 7560);
    w.contratGeneral = shortString(record, 7564, 13);
    // The old short string runs up to the next field at most.
    w.genreInstru = shortString(record, 7578, 7646 - 7578 - 1);
    w.fraisEngages = money::francsToEuros(real6(record, 7646));
    w.reversExcept = money::francsToEuros(real6(record, 7652));
    return w;
}

} // namespace oldworkfile
