/*
 * Builds the printable closing list as a landscape table: a company column, a holder column and
 * six amount columns. The range goes in the subtitle and the print date in the footer.
 */
#include "statements/HalfYearClosingReport.h"

#include "core/FrenchFormat.h"
#include "statements/HalfYearClosingRow.h"

using namespace Qt::StringLiterals;

TableReport closingListReport(const ClosingList& list, const QDate& printedOn)
{
    TableReport t;
    t.title = u"Liste des opérations de clôture"_s;
    t.subtitles << u"Répartitions de "_s + QString::number(list.first) + u" à "_s + QString::number(list.last);
    t.footerText = u"Opérations de cloture - Le "_s + frenchformat::date(printedOn);
    t.orientation = QPageLayout::Landscape;
    t.addColumn(u"Société"_s, 45);
    t.addColumn(u"Ayants droit"_s);
    // One line per holder and nothing more: the list carries no totals.
    for (const QString& caption : {u"Reversement brut"_s, u"Crédit antérieur"_s, u"Avance antérieure"_s,
                                   u"Reversement net"_s, u"Nouveau crédit"_s, u"Nouvelle avance"_s})
        t.addAmountColumn(caption, 27).totalled(false);
    // Each row fills the columns in the order they were added (company, holder, then the six
    // amounts), one line per row of the list in its order.
    for (const ClosingRow& r : list.rows)
        t.addRow({r.soc, r.nom, r.montant, r.ocredit, r.oacompte, r.du, r.ncredit, r.nacompte});
    return t;
}
