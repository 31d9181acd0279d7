#include "distributions/DistributionLines.h"

using namespace Qt::StringLiterals;

namespace distributionlines {

SqlSelect generalRightsLines()
{
    return {u"SELECT l.id, l.cocv, l.titreoeuvre, l.rubrique, l.titrefilm, l.qpdep, l.montantdep, l.qpdrm, "
            u"l.montantdrm, l.typerepart, l.repartorigine, l.numrepart, l.nomadorigine, l.codefilm, l.codead, "
            u"l.codecompo, l.adorigine, l.indicatifordre, l.rubnom, l.rubabr, l.rubdedr, l.rubcolfeuillet, "
            u"l.rubcontrcentr, l.rubcodetab, l.rubcodesstab, l.rubrsrvsacem, l.rubdistcat "
            u"FROM repartdg l"_s,
            {}};
}

QStringList generalRightsKey()
{
    return {u"id"_s};
}

SqlSelect phonoLines()
{
    // A missing half of the reference must not blank the other one. The
    // refund flag reads as a word: the engines give booleans back as 0/1 or
    // true/false, and a null one means no refund.
    return {u"SELECT l.id, l.cocv, l.titreoeuvre, l.refprefixe, l.refsuffixe, "
            u"COALESCE(l.refprefixe, '') || COALESCE(l.refsuffixe, '') AS creference, "
            u"l.qp, l.qte, l.montant, l.licence, l.montantoeuvre, l.adorigine, l.typerepart, l.numrepart, "
            u"l.repartorigine, l.rubrique, l.pays, l.ef, l.genre, l.marque, l.producteur, l.adapayer, "
            u"l.societedrm, l.nomadorigine, l.perception, "
            u"CASE WHEN l.remboursement THEN 'Oui' ELSE 'Non' END AS remboursement, "
            u"l.periode, l.groupead "
            u"FROM repartphono l"_s,
            {}};
}

QStringList phonoKey()
{
    return {u"refprefixe"_s, u"refsuffixe"_s, u"id"_s};
}

} // namespace distributionlines
