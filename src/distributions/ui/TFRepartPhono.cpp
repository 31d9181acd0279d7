#include "distributions/ui/TFRepartPhono.h"

#include "distributions/DistributionLines.h"

using namespace Qt::StringLiterals;

namespace {

QList<GridColumn> columns()
{
    using namespace distributiongrid;
    const QString amount = u"### ##0.00"_s;
    const QString whole = u"0"_s;
    GridColumn cocv = text(u"cocv"_s, u"Cocv"_s, 85);
    cocv.summary = {GridSummary::Kind::Count, {}};
    return {cocv,
            text(u"titreoeuvre"_s, u"TitreOeuvre"_s, 170),
            text(u"creference"_s, u"cReference"_s, 130),
            number(u"qp"_s, u"QP"_s, 60, u"##0.00"_s),
            number(u"qte"_s, u"Qte"_s, 70, u"# ##0"_s),
            number(u"montant"_s, u"Montant"_s, 95, amount, GridSummary::Kind::Sum),
            number(u"licence"_s, u"Licence"_s, 75, u"# ##0.0000"_s),
            number(u"montantoeuvre"_s, u"MontantOeuvre"_s, 100, amount),
            text(u"adorigine"_s, u"ADOrigine"_s, 80),
            number(u"typerepart"_s, u"TypeRepart"_s, 70, whole),
            number(u"numrepart"_s, u"NumRepart"_s, 75, whole),
            number(u"repartorigine"_s, u"RepartOrigine"_s, 85, whole),
            text(u"rubrique"_s, u"Rubrique"_s, 60),
            text(u"pays"_s, u"Pays"_s, 40),
            text(u"ef"_s, u"EF"_s, 35),
            text(u"genre"_s, u"Genre"_s, 50),
            text(u"marque"_s, u"Marque"_s, 55),
            text(u"producteur"_s, u"Producteur"_s, 70),
            text(u"adapayer"_s, u"ADAPayer"_s, 80),
            text(u"societedrm"_s, u"SocieteDRM"_s, 75),
            text(u"nomadorigine"_s, u"NomADOrigine"_s, 150),
            number(u"perception"_s, u"Perception"_s, 70, whole),
            text(u"remboursement"_s, u"Remboursement"_s, 95),
            text(u"periode"_s, u"Periode"_s, 55),
            text(u"groupead"_s, u"GroupeAD"_s, 65)};
}

} // namespace

TFRepartPhono::TFRepartPhono(Database& db, Prompter& prompter, QWidget* parent)
    : DistributionLinesWindow(db, prompter, u"RepartPhono"_s, u"Feuillet des répartitions Phono"_s, parent)
{
    open(distributionlines::phonoLines(), columns(), distributionlines::phonoKey());
}
