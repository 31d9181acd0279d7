#include "partners/OldHolderFile.h"

#include "core/Money.h"
#include "partners/OldBinaryFields.h"

namespace oldholderfile {

OldHolder parse(QByteArrayView record)
{
    using namespace oldfields;
    OldHolder h;
    h.active = int32At(record, 0) == 0;
    h.nom = shortString(record, 4, 40);
    const QString firstLine = shortString(record, 45, 40);
    if (flag(record, 1240))
        h.oldAlias = firstLine;
    else
        h.adr1 = firstLine;
    h.adr2 = shortString(record, 86, 40);
    h.adr3 = shortString(record, 127, 40);
    h.adr4 = shortString(record, 168, 40);
    h.tel1 = shortString(record, 209, 30);
    h.fax1 = shortString(record, 240, 30);
    h.codeCae = shortString(record, 271, 9);
    h.etranger = flag(record, 281);
    h.regroupement = flag(record, 282);
    h.decede = flag(record, 283);
    h.enAnglais = flag(record, 284);
    h.nePasPayer = flag(record, 285);
    h.preference = flag(record, 286);
    h.trimestre = flag(record, 288);
    for (int k = 0; k < 6; ++k) {
        h.heritiers[k] = shortString(record, 302 + 37 * k, 30);
        h.heritierPcts[k] = money::roundCents(real6(record, 333 + 37 * k));
    }
    h.prochainVersement = date(record, 544);
    h.prochaineCessionCreance = date(record, 548);
    h.pTotalVerse = money::francsToEuros(real6(record, 552));
    h.pTotalPercu = money::francsToEuros(real6(record, 558));
    h.pTotalRembSacem = money::francsToEuros(real6(record, 1234));
    h.codeCle = shortString(record, 1245, 10);
    h.totalFrais = real6(record, 1256);
    h.fraisEnCours = money::francsToEuros(real6(record, 1262));
    h.libelleFrais = shortString(record, 1268, 40);
    return h;
}

} // namespace oldholderfile
