#include "distributions/ui/TFRepartDG.h"

#include "distributions/DistributionLines.h"

using namespace Qt::StringLiterals;

namespace {

QList<GridColumn> columns()
{
    using namespace distributiongrid;
    const QString amount = u"### ##0.00"_s;
    const QString share = u"##0.00"_s;
    const QString whole = u"0"_s;
    constexpr auto sum = GridSummary::Kind::Sum;
    return {text(u"cocv"_s, u"COCV"_s, 85),
            text(u"titreoeuvre"_s, u"TitreOeuvre"_s, 170),
            text(u"rubrique"_s, u"Rubrique"_s, 60),
            text(u"titrefilm"_s, u"TitreFilm"_s, 150),
            number(u"qpdep"_s, u"QPDep"_s, 60, share),
            number(u"montantdep"_s, u"MontantDEP"_s, 95, amount, sum),
            number(u"qpdrm"_s, u"QPDrm"_s, 60, share),
            number(u"montantdrm"_s, u"MontantDRM"_s, 95, amount, sum),
            number(u"typerepart"_s, u"TypeRepart"_s, 70, whole),
            number(u"repartorigine"_s, u"RepartOrigine"_s, 85, whole),
            number(u"numrepart"_s, u"NumRepart"_s, 75, whole),
            text(u"nomadorigine"_s, u"NomAdOrigine"_s, 150),
            text(u"codefilm"_s, u"CodeFilm"_s, 85),
            text(u"codead"_s, u"CodeAD"_s, 80),
            text(u"codecompo"_s, u"CodeCompo"_s, 80),
            text(u"adorigine"_s, u"ADOrigine"_s, 80),
            text(u"indicatifordre"_s, u"IndicatifOrdre"_s, 85),
            text(u"rubnom"_s, u"RubNom"_s, 150, false),
            text(u"rubabr"_s, u"RubAbr"_s, 60, false),
            text(u"rubdedr"_s, u"RubDEDR"_s, 60, false),
            text(u"rubcolfeuillet"_s, u"RubColFeuillet"_s, 85, false),
            text(u"rubcontrcentr"_s, u"RubContrCentr"_s, 85, false),
            text(u"rubcodetab"_s, u"RubCodeTab"_s, 75, false),
            text(u"rubcodesstab"_s, u"RubCodeSsTab"_s, 85, false),
            text(u"rubrsrvsacem"_s, u"RubRsrvSacem"_s, 85, false),
            text(u"rubdistcat"_s, u"RubDistCat"_s, 70, false)};
}

} // namespace

TFRepartDG::TFRepartDG(Database& db, Prompter& prompter, QWidget* parent)
    : DistributionLinesWindow(db, prompter, u"RepartDG"_s, u"Feuillet des répartitions Droits Généraux"_s, parent)
{
    open(distributionlines::generalRightsLines(), columns(), distributionlines::generalRightsKey());
}
