#include "core/schema/FixedRows.h"

using namespace Qt::StringLiterals;

namespace fixedrows {

const QList<RightsFamilyRow>& rightsFamilies()
{
    static const QList<RightsFamilyRow> rows = {
        {1, u"DEP"_s, u"DEP"_s},
        {2, u"DRM"_s, u"DRM"_s},
        {3, u"PHO"_s, u"Droits phono"_s},
        {4, u"DIV"_s, u"Droits divers"_s},
        {5, u"ETR"_s, u"Droits étranger"_s},
        {6, u"PAP"_s, u"Droits partitions"_s},
        {7, u"ALB"_s, u"Recueils de partitions"_s},
        {8, u"LIC"_s, u"Licences"_s},
        {9, u"ETDEP"_s, u"DEP (droits étranger)"_s},
        {10, u"ETDRM"_s, u"DRM (droits étranger)"_s},
        {11, u"ETPHO"_s, u"Droits phono (étranger)"_s},
        {12, u"ETDIV"_s, u"Droits divers (étranger)"_s},
        {13, u"ETPAP"_s, u"Droits partitions (étranger)"_s},
        {14, u"ETALB"_s, u"Recueils (droits étranger)"_s},
        {15, u"ETLIC"_s, u"Licences (droits étranger)"_s},
        {16, u"A1"_s, u"Autre 1"_s},
        {17, u"A2"_s, u"Autre 2"_s},
        {18, u"A3"_s, u"Autre 3"_s},
        {19, u"A4"_s, u"Autre 4"_s},
        {20, u"A5"_s, u"Autre 5"_s},
    };
    return rows;
}

const QStringList& depotKinds()
{
    static const QStringList kinds = {u"Fabrication"_s, u"Client final"_s, u"Local"_s, u"Gratuit"_s};
    return kinds;
}

const QList<MovementTypeRow>& movementTypes()
{
    static const QList<MovementTypeRow> rows = {
        {u"Vente"_s, u"Vente"_s, true},
        {u"Specimen"_s, u"Gratuit"_s, true},
        {u"Location"_s, u"Location"_s, false},
        {u"Droits de reproduction"_s, u"D.Repro."_s, false},
        {u"Droits de mécaniques"_s, u"D.Mécan."_s, false},
    };
    return rows;
}

} // namespace fixedrows
