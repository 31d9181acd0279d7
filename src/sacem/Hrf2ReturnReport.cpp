/*
 * Builds the printed table of a return's integration: a title, the file path as subtitle, and one
 * row per report row giving its number, message, title and SACEM code.
 */
#include "sacem/Hrf2ReturnReport.h"

using namespace Qt::StringLiterals;

namespace hrf2returnreport {

TableReport table(const QList<Hrf2ReturnImport::ReportRow>& rows, const QString& filePath)
{
    TableReport report;
    report.title = u"Intégration des retours SACEM (HRF2)"_s;
    report.subtitles << u"Fichier : '"_s + filePath + u"'"_s;
    report.addColumn(u"N°"_s, 12, Qt::AlignRight, u"0"_s);
    report.addColumn(u"Message"_s, 70).wrapped();
    report.addColumn(u"Titre"_s, 0).wrapped();
    report.addColumn(u"Code SACEM"_s, 24);
    for (const Hrf2ReturnImport::ReportRow& row : rows)
        report.addRow({row.numligne, row.msg, row.titre, row.cocv});
    return report;
}

} // namespace hrf2returnreport
