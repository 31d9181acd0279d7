#include "catalogue/WorkReports.h"

#include "catalogue/ShareRules.h"
#include "catalogue/Works.h"
#include "core/Database.h"
#include "core/report/TableReport.h"

using namespace Qt::StringLiterals;

namespace workreports {

namespace {

const QString kPercent = u"##0.00 %"_s;

// A closing line under the table: a rule, then texts placed from the left
// margin (x, width in mm).
struct SummaryText {
    qreal x;
    qreal width;
    QString text;
};

void addSummary(Report& report, const QList<SummaryText>& texts)
{
    const qreal width = report.page.contentWidth();
    report.bands.summaries.append(ReportBand(2));
    ReportBand band(6);
    band.add(ReportElement::line({0, 0.3}, {width, 0.3}, 0.35).colored(QColor(90, 90, 90)));
    for (const SummaryText& t : texts)
        band.add(ReportElement::label({t.x, 0.8, t.width, 5}, t.text).bold());
    report.bands.summaries.append(band);
}

} // namespace

QList<InvalidShareWork> invalidShareWorks(Database& db, DistributionRange range)
{
    const SqlSelect select = sharerules::invalidSharesQuery(range);
    QList<InvalidShareWork> found;
    QSqlQuery q = db.select(select.sql, select.params);
    while (q.next()) {
        InvalidShareWork w{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                           q.value(3).toDouble(), q.value(4).toDouble()};
        if (sharerules::invalidInReport(w.dep) || sharerules::invalidInReport(w.drm)
            || sharerules::invalidInReport(w.phono))
            found.append(w);
    }
    return found;
}

Report invalidSharesReport(const QList<InvalidShareWork>& rows, DistributionRange range)
{
    TableReport table;
    table.title = u"Liste des oeuvres avec quotes-part érronées"_s;
    if (range)
        table.subtitles << u"Repart de %1  à %2"_s.arg(range->first).arg(range->second);
    table.addColumn(u"Titre de l'oeuvre"_s).wrapped();
    table.addColumn(u"QPDEP"_s, 22, Qt::AlignRight, kPercent);
    table.addColumn(u"QPDRM"_s, 22, Qt::AlignRight, kPercent);
    table.addColumn(u"QPPHONO"_s, 22, Qt::AlignRight, kPercent);
    table.addColumn(u"COCV"_s, 26);
    for (const InvalidShareWork& w : rows)
        table.addRow({w.title, w.dep, w.drm, w.phono, w.cocv});

    Report report = table.toReport();
    addSummary(report, {{1.2, 150, u"Nombre total d'oeuvres avec quotes-part erronées: "_s
                                       + QString::number(rows.size())}});
    return report;
}

QList<WorkTitle> worksWithoutShares(Database& db)
{
    const SqlSelect select = works::withoutShares();
    QList<WorkTitle> found;
    QSqlQuery q = db.select(select.sql, select.params);
    while (q.next())
        found.append({q.value(0).toString(), q.value(1).toString()});
    return found;
}

Report withoutSharesReport(const QList<WorkTitle>& rows)
{
    constexpr qreal codeWidth = 30;
    TableReport table;
    table.title = u"Liste des oeuvres sans ayants droit"_s;
    table.addColumn(u"Code oeuvre"_s, codeWidth);
    table.addColumn(u"Titre"_s).wrapped();
    for (const WorkTitle& w : rows)
        table.addRow({w.cocv, w.title});

    Report report = table.toReport();
    addSummary(report, {{1.2, codeWidth - 2.4, u"Total"_s},
                        {codeWidth + 1.2, 80, QString::number(rows.size()) + u" oeuvre(s)"_s}});
    return report;
}

} // namespace workreports
