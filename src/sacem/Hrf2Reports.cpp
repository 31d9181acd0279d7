/*
 * Builds the TableReport layouts printed for HRF2: the check reports of an export or a simulation,
 * and the list of works an export sent. Each report starts from titled(), which sets landscape and
 * a footer dated today. The two check reports share the seven work columns from addWorkColumns(),
 * and the simulation report adds two received-total columns after them.
 */
#include "sacem/Hrf2Reports.h"

#include "core/FrenchFormat.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace hrf2reports {

namespace {

TableReport titled(const QString& title, const QStringList& subtitles)
{
    TableReport table;
    table.title = title;
    table.subtitles = subtitles;
    table.orientation = QPageLayout::Landscape;
    table.footerText = TableReport::printedOn(QDate::currentDate());
    return table;
}

void addWorkColumns(TableReport& table)
{
    // The order of these columns must match workValues(), which supplies one value per column in
    // the same order.
    table.addColumn(u"N°"_s, 16, Qt::AlignRight, u"0"_s);
    table.addColumn(u"Titre"_s);
    table.addColumn(u"Cotage"_s, 24);
    table.addColumn(u"Contrat"_s, 20);
    table.addColumn(u"Etat"_s, 70);
    table.addColumn(u"DRM réclamé"_s, 22, Qt::AlignRight, u"##0.00"_s);
    table.addColumn(u"DEP réclamé"_s, 22, Qt::AlignRight, u"##0.00"_s);
}

// These are seven values in column order: id, name, cotage, contract, state, then the claimed DRM
// and DEP totals.
QVariantList workValues(const hrf2::CheckRow& r)
{
    return {r.idoe, r.nomoe, r.cotageoe, r.codecontrat, r.etat, r.totmcoll, r.totpcoll};
}

} // namespace

TableReport exportCheck(const QList<hrf2::CheckRow>& rows, int exportNumber)
{
    TableReport table = titled(u"Export HRF2 N°"_s + QString::number(exportNumber) + u" : contrôle des oeuvres"_s,
                               {QString::number(rows.size()) + u" oeuvre(s) à vérifier"_s});
    addWorkColumns(table);
    for (const hrf2::CheckRow& r : rows)
        table.addRow(workValues(r));
    return table;
}

TableReport simulationCheck(const QList<hrf2::CheckRow>& rows)
{
    TableReport table = titled(u"Simulation d'export HRF2"_s,
                               {QString::number(rows.size()) + u" oeuvre(s) incorrecte(s)"_s});
    addWorkColumns(table);
    // The received columns are DEP then DRM, the reverse of the claimed ones, so the values
    // appended per row are totpowned first and totmowned second.
    table.addColumn(u"DEP reçu"_s, 22, Qt::AlignRight, u"##0.00"_s);
    table.addColumn(u"DRM reçu"_s, 22, Qt::AlignRight, u"##0.00"_s);
    for (const hrf2::CheckRow& r : rows)
        table.addRow(workValues(r) + QVariantList{r.totpowned, r.totmowned});
    return table;
}

TableReport exportWorks(const QList<Hrf2ExportHistory::SentWork>& works, int exportNumber)
{
    TableReport table = titled(u"Oeuvres de l'export HRF2 N°"_s + QString::number(exportNumber),
                               {QString::number(works.size()) + u" oeuvre(s)"_s});
    // The sent-works report uses its own five columns, which match the SentWork fields with cotage
    // first.
    table.addColumn(u"Cotage"_s, 24);
    table.addColumn(u"Titre"_s);
    table.addColumn(u"Fichier"_s, 50);
    table.addColumn(u"Contrat"_s, 20);
    table.addColumn(u"Observations"_s, 60);
    for (const Hrf2ExportHistory::SentWork& w : works)
        table.addRow({w.cotage, w.titre, w.nomfichier, w.codecontrat, w.observations});
    return table;
}

} // namespace hrf2reports
