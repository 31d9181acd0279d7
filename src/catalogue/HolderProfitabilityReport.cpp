#include "catalogue/HolderProfitabilityReport.h"

#include "core/FrenchFormat.h"

using namespace Qt::StringLiterals;

namespace holderprofitabilityreport {

TableReport net(const QList<HolderProfitability::NetRow>& rows, const QString& holderName, const QString& codeCle,
                const QDate& printed)
{
    TableReport table;
    table.title = u"CALCUL DE RENTABILITE NETTE"_s;
    table.subtitles << holderName + u" - "_s + codeCle;
    table.grandTotalCaption = u"TOTAUX"_s;
    table.footerText = TableReport::printedOn(printed);
    table.addColumn(u"COCV"_s, 25);
    table.addColumn(u"TITRE"_s);
    table.addAmountColumn(u"Montant collecté"_s, 30);
    table.addAmountColumn(u"Montant reversé"_s, 30);
    table.addAmountColumn(u"Total net"_s, 30);
    for (const HolderProfitability::NetRow& r : rows)
        table.addRow({r.cocv, r.titre, r.collecte, r.reverse, r.net()});
    return table;
}

TableReport weighted(const QList<HolderProfitability::WeightedRow>& rows, const QString& holderName,
                     const QDate& printed)
{
    TableReport table;
    table.title = u"Rentabilité des oeuvres pour : "_s + holderName;
    table.orientation = QPageLayout::Landscape;
    table.grandTotalCaption = u"TOTAL"_s;
    table.footerText = TableReport::printedOn(printed);
    table.addColumn(u"Code oeuvre"_s, 25);
    table.addColumn(u"Titre"_s);
    table.addAmountColumn(u"DEP"_s, 25);
    table.addColumn(u"Taux DEP"_s, 18, Qt::AlignRight, u"##0.00 %"_s);
    table.addAmountColumn(u"DRM"_s, 25);
    table.addColumn(u"Taux DRM"_s, 18, Qt::AlignRight, u"##0.00 %"_s);
    table.addAmountColumn(u"PHONO"_s, 25);
    table.addColumn(u"Taux PHONO"_s, 18, Qt::AlignRight, u"##0.00 %"_s);
    table.addAmountColumn(u"TOTAL"_s, 28);
    for (const HolderProfitability::WeightedRow& r : rows)
        table.addRow({r.cocv, r.titre, r.dep.montant, r.dep.taux, r.drm.montant, r.drm.taux, r.phono.montant,
                      r.phono.taux, r.total()});
    return table;
}

} // namespace holderprofitabilityreport
