/*
 * Turns one holder's HolderStatement into a report section. The lines are put in print order, each
 * one becomes a map of named fields, and the heading, works and footer bands are attached with a
 * shared StatementFacts. The statementlayout helpers measure text at the print resolution and sum
 * amounts per summary column over the rows the current band covers. single wraps one statement in
 * a fresh document titled with the holder's name.
 */
#include "statements/StatementDocument.h"

#include "core/report/ReportContext.h"
#include "statements/PeriodLabel.h"
#include "statements/StatementBands.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

QString StatementFacts::addressee() const
{
    // A destinataire that is blank or only spaces falls back to the holder's name.
    return holder.destinatairePostal.trimmed().isEmpty() ? holder.nom : holder.destinatairePostal;
}

namespace statementlayout {

QString oneLine(const QString& text, qreal widthMm, qreal pointSize, bool bold)
{
    QFont font(kLineFont);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    // Measured at 300 dpi, the resolution the statements are written at.
    constexpr int kDotsPerMetre = 11811;
    // The one-pixel image serves only as a paint device, so the metrics measure at 300 dpi.
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(kDotsPerMetre);
    device.setDotsPerMeterY(kDotsPerMetre);
    const QFontMetricsF metrics(font, &device);
    // Millimetres to dots: 50 mm gives 50 × 11811 / 1000 = 590.55 dots.
    const qreal width = widthMm * kDotsPerMetre / 1000;
    // Text wider than the column is cut at the right and ends with an ellipsis.
    return metrics.elidedText(text, Qt::ElideRight, width);
}

double sumOfColumn(const ReportContext& context, const QString& field, int column)
{
    const QList<QVariantMap>& rows = context.section().rows;
    const ReportPosition& p = context.position();
    double total = 0;
    // The band's range is clamped to the rows: a negative first starts at 0, a last past the end
    // stops at the last row, and last below first sums nothing.
    for (int i = std::max(0, p.first); i <= std::min(p.last, int(rows.size()) - 1); ++i)
        if (rows.at(i).value(statementfield::summaryColumn).toInt() == column)
            total += rows.at(i).value(field).toDouble();
    return total;
}

} // namespace statementlayout

namespace statementdocument {

namespace {

// The column of the work summary a type adds to: DEP, DRM, PHONO, DIVERS,
// ETRANGER (every type beginning with ET), PAPIER, ALBUM, LICENCE; none
// for A1 to A5.
int summaryColumn(const QString& type)
{
    // DEP gives 0, DRM 1, PHONO 2 and DIV 3.
    static const QStringList columns = {u"DEP"_s, u"DRM"_s, u"PHONO"_s, u"DIV"_s};
    if (const qsizetype i = columns.indexOf(type); i >= 0)
        return int(i);
    // Tested before the list of others, so ETALB adds to column 4 and not to the album column.
    if (type.startsWith(u"ET"_s))
        return 4;
    static const QStringList others = {u"PAP"_s, u"ALB"_s, u"LIC"_s};
    // PAP gives 5, ALB 6 and LIC 7.
    if (const qsizetype i = others.indexOf(type); i >= 0)
        return int(5 + i);
    return -1;
}

QVariantMap rowOf(const StatementLine& l, const AuthorNames& authors, const StatementLayoutSettings& settings,
                  const StatementTexts& texts)
{
    namespace f = statementfield;
    QVariantMap row;
    row.insert(f::cocv, l.cocv);
    row.insert(f::title, l.titre);
    row.insert(f::authors, authors.of(l.shareCocv, l.nomsauteurs));
    row.insert(f::type, l.type);
    row.insert(f::typeLabel, texts.typeLabel(l.libelledroits, l.type));
    row.insert(f::period, periodLabel(l.repartorigine, settings.realPeriodLabels));
    row.insert(f::provenance, l.provenance);
    row.insert(f::quantity, l.quantite);
    row.insert(f::amount, l.montant);
    row.insert(f::share, l.qp);
    row.insert(f::due, l.du);
    row.insert(f::libelle1, l.libelle1);
    row.insert(f::libelle2, l.libelle2);
    // Both the album and the foreign album count as collection lines.
    row.insert(f::collection, l.type == u"ALB"_s || l.type == u"ETALB"_s);
    row.insert(f::summaryColumn, summaryColumn(l.type));
    return row;
}

auto groupKey(const StatementLine& l)
{
    // std::tie compares by title first, then cocv, type and provenance, so two works with the same
    // title still stay apart.
    return std::tie(l.titre, l.cocv, l.type, l.provenance);
}

} // namespace

QList<StatementLine> printOrder(const QList<StatementLine>& lines)
{
    QList<StatementLine> ordered = lines;
    // Being stable, the sort keeps the incoming period order within each group.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const StatementLine& a, const StatementLine& b) { return groupKey(a) < groupKey(b); });
    return ordered;
}

Report newReport()
{
    Report report;
    report.title = u"Décomptes de royalties"_s;
    report.fontFamily = u"Arial"_s;
    report.fontSize = 9;
    return report;
}

void addStatement(Report& report, const HolderStatement& statement, const AuthorNames& authors,
                  const StatementLayoutSettings& settings)
{
    // Shared by the bands, so the facts outlive this function for as long as the report holds
    // them.
    auto facts = std::make_shared<StatementFacts>();
    facts->holder = statement.holder;
    facts->company = statement.company;
    facts->account = statement.account;
    facts->credits = statement.credits;
    facts->totals = statement.totals;
    facts->settings = settings;
    facts->texts = StatementTexts::of(statement.holder.english);

    QList<QVariantMap> rows;
    rows.reserve(statement.lines.size());
    for (const StatementLine& line : printOrder(statement.lines))
        rows.append(rowOf(line, authors, settings, facts->texts));

    ReportBands bands;
    statementlayout::addHeading(bands, facts);
    statementlayout::addWorks(bands, facts);
    statementlayout::addHolderFooter(bands, facts);
    // The section is created with the rows first, and then receives the bands.
    ReportSection& section = report.addSection(std::move(rows));
    section.bands = std::move(bands);
}

Report single(const HolderStatement& statement, const AuthorNames& authors, const StatementLayoutSettings& settings)
{
    Report report = newReport();
    report.title = u"Décompte de royalties "_s + statement.holder.nom;
    addStatement(report, statement, authors, settings);
    return report;
}

} // namespace statementdocument
