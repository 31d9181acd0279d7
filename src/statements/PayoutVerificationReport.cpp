/*
 * Lays out the payout verification as a landscape banded report. rowsOf() flattens the
 * verification into one field map per holder, each carrying its work's fields, and the report
 * groups those maps on cocv. The group header shows the work, its company and what was collected.
 * The detail band shows each holder's paid amounts and percentages, and the group footer shows the
 * totals, in red where a family differs or the company is missing. A summary compares overall paid
 * and collected, and loop index 0 to 2 picks DEP, DRM and phono throughout.
 */
#include "statements/PayoutVerificationReport.h"

#include "core/report/ReportContext.h"

using namespace Qt::StringLiterals;

namespace payoutverification {

namespace {

const QString kAmount = u"### ##0.00"_s;
const QString kPercent = u"##0.00 %"_s;
const QColor kRed(200, 0, 0);
const QColor kRule(90, 90, 90);
// Height of one printed line in mm; bands are sized in multiples of it.
constexpr qreal kRow = 4.6;

// Landscape A4: code and name, then the three paid amounts, then the three
// percentages (mm from the left margin).
constexpr qreal kCodeX = 0;
constexpr qreal kNameX = 24;
// Amount columns start 30 mm apart and are 28 wide, leaving 2 mm between them; percentage columns
// start 25 apart and are 22 wide.
constexpr qreal kPaidX[] = {110, 140, 170};
constexpr qreal kPercentX[] = {205, 230, 255};
constexpr qreal kAmountWidth = 28;
constexpr qreal kPercentWidth = 22;
// Width of the full-page rules and of the labels that span the page.
constexpr qreal kWidth = 277;

// Index f in every loop picks the same family in these arrays, in kPaidX and in kPercentX.
const QString kFamilies[] = {u"dep"_s, u"drm"_s, u"phono"_s};
const QString kFamilyCaptions[] = {u"DEP"_s, u"DRM"_s, u"PHONO"_s};

// With the defaults a cell is one line high at the top of its band; headings pass a taller height.
QRectF amountCell(int family, qreal y = 0, qreal height = kRow)
{
    return {kPaidX[family], y, kAmountWidth, height};
}

QRectF percentCell(int family, qreal y = 0, qreal height = kRow)
{
    return {kPercentX[family], y, kPercentWidth, height};
}

QString amount(double value)
{
    return reportformat::text(value, kAmount);
}

ReportElement computedText(const QRectF& rect, std::function<QString(const ReportContext&)> text,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    // Wraps the text function into the callback that ReportElement::computed takes, called with
    // the report context.
    return ReportElement::computed(rect, [text](const ReportContext& c) -> QString { return text(c); }, alignment);
}

// Work-level fields are copied into every row of the work, so whichever row of the work the group
// bands read, they find the same values.
QVariantMap workFields(const Work& w)
{
    QVariantMap row;
    row.insert(u"cocv"_s, w.cocv);
    row.insert(u"titre"_s, w.title);
    // A missing company is printed as kNoCompany, and the nosociete flag lets the footer warn
    // about it.
    row.insert(u"societe"_s, w.hasCompany() ? w.company : QString::fromUtf16(kNoCompany));
    row.insert(u"nosociete"_s, !w.hasCompany());
    const Amounts paid = w.paid();
    const Amounts percentages = w.percentages();
    const double collected[] = {w.collected.dep, w.collected.drm, w.collected.phono};
    const double paidTotals[] = {paid.dep, paid.drm, paid.phono};
    const double percentTotals[] = {percentages.dep, percentages.drm, percentages.phono};
    // The ecart_ flags carry the differs() results, so the footer turns a family red only where
    // paid and collected disagree to the cent.
    const bool differ[] = {w.depDiffers(), w.drmDiffers(), w.phonoDiffers()};
    for (int f = 0; f < 3; ++f) {
        row.insert(u"collecte_"_s + kFamilies[f], collected[f]);
        row.insert(u"totalpaye_"_s + kFamilies[f], paidTotals[f]);
        row.insert(u"totalqp_"_s + kFamilies[f], percentTotals[f]);
        row.insert(u"ecart_"_s + kFamilies[f], differ[f]);
    }
    return row;
}

QList<QVariantMap> rowsOf(const Verification& v)
{
    QList<QVariantMap> rows;
    // Rows of one work are appended together, in the order of v.works, so grouping on cocv sees
    // each work as one unbroken run.
    for (const Work& w : v.works) {
        const QVariantMap work = workFields(w);
        // A work without any holder still prints its group, with no line.
        if (w.holders.isEmpty()) {
            QVariantMap row = work;
            // A holder value of false makes holderLine skip this row, while the group bands still
            // print from it.
            row.insert(u"holder"_s, false);
            rows.append(row);
        }
        for (const Holder& h : w.holders) {
            QVariantMap row = work;
            row.insert(u"holder"_s, true);
            row.insert(u"codecle"_s, h.codeCle);
            row.insert(u"nom"_s, h.nom);
            const double paid[] = {h.paid.dep, h.paid.drm, h.paid.phono};
            const double qp[] = {h.percentages.dep, h.percentages.drm, h.percentages.phono};
            for (int f = 0; f < 3; ++f) {
                row.insert(u"paye_"_s + kFamilies[f], paid[f]);
                row.insert(u"qp_"_s + kFamilies[f], qp[f]);
            }
            rows.append(row);
        }
    }
    return rows;
}

void addTitles(Report& report, const Verification& v)
{
    ReportBand title(9);
    title.add(ReportElement::label({0, 0, kWidth, 8}, u"Vérification des reversements"_s).bold().size(14));
    report.bands.titles.append(title);
    ReportBand range(6);
    range.add(ReportElement::label({0, 0, kWidth, 5}, u"De la répartition "_s + QString::number(v.firstRepart)
                                                          + u" à la répartition "_s + QString::number(v.lastRepart))
                  .size(10));
    report.bands.titles.append(range);

    // Column headings sit between two rules, one at the top and one at kRow + 1.6, the band's full
    // height.
    ReportBand headings(kRow + 1.6);
    headings.add(ReportElement::line({0, 0}, {kWidth, 0}, 0.35).colored(kRule));
    headings.add(ReportElement::label({kCodeX + 1.2, 0, 22, kRow + 1}, u"Code"_s).bold());
    headings.add(ReportElement::label({kNameX, 0, 80, kRow + 1}, u"Ayant droit"_s).bold());
    for (int f = 0; f < 3; ++f) {
        headings.add(ReportElement::label(amountCell(f, 0, kRow + 1), u"Reversé "_s + kFamilyCaptions[f],
                                          Qt::AlignRight | Qt::AlignVCenter)
                         .bold());
        headings.add(ReportElement::label(percentCell(f, 0, kRow + 1), u"QP "_s + kFamilyCaptions[f],
                                          Qt::AlignRight | Qt::AlignVCenter)
                         .bold());
    }
    headings.add(ReportElement::line({0, kRow + 1.6}, {kWidth, kRow + 1.6}, 0.35).colored(kRule));
    report.bands.columnHeaders.append(headings);
}

ReportGroup workGroup()
{
    ReportGroup group;
    group.keyField = u"cocv"_s;
    // Headers repeat when a group runs on, and continued() lets the title add (suite) there.
    group.repeatHeaders = true;

    // Two lines: first code, title and company, then Collecté with the work's collected amounts
    // under the paid columns.
    ReportBand header(2 * kRow + 2);
    header.add(computedText({kCodeX + 1.2, 1, 30, kRow},
                            [](const ReportContext& c) -> QString { return c.text(u"cocv"_s); })
                   .bold());
    header.add(computedText({kNameX, 1, 150, kRow},
                            [](const ReportContext& c) -> QString {
                                const QString title = c.text(u"titre"_s);
                                return c.continued() ? title + u" (suite)"_s : title;
                            })
                   .bold());
    header.add(computedText({kNameX + 152, 1, kWidth - kNameX - 152, kRow},
                            [](const ReportContext& c) -> QString {
                                return u"Société : "_s + c.text(u"societe"_s);
                            }));
    header.add(ReportElement::label({kNameX, kRow + 1, 80, kRow}, u"Collecté"_s).italic());
    for (int f = 0; f < 3; ++f) {
        // The field name is built for each family and captured by value, because the lambda runs
        // when the report prints, after the loop has ended.
        const QString field = u"collecte_"_s + kFamilies[f];
        header.add(computedText(amountCell(f, kRow + 1),
                                [field](const ReportContext& c) -> QString { return amount(c.number(field)); },
                                Qt::AlignRight | Qt::AlignVCenter)
                       .italic());
    }
    group.headers.append(header);

    ReportBand footer(kRow + 2.5);
    // The rule runs from the first paid column to the right edge, over the totals only.
    footer.add(ReportElement::line({kPaidX[0], 0.3}, {kWidth, 0.3}, 0.2).colored(kRule));
    // TOTAL turns red and carries a warning when the work has no company.
    footer.add(computedText({kNameX, 0.5, 85, kRow},
                            [](const ReportContext& c) -> QString {
                                return c.value(u"nosociete"_s).toBool() ? u"TOTAL (La société n'est pas définie !)"_s
                                                                        : u"TOTAL"_s;
                            })
                   .bold()
                   .colored([](const ReportContext& c) {
                       return c.value(u"nosociete"_s).toBool() ? kRed : QColor(Qt::black);
                   }));
    for (int f = 0; f < 3; ++f) {
        const QString paid = u"totalpaye_"_s + kFamilies[f];
        const QString differs = u"ecart_"_s + kFamilies[f];
        const QString qp = u"totalqp_"_s + kFamilies[f];
        // A family's paid total is red when its ecart_ flag is set, for example 99.99 paid against
        // 100.00 collected.
        footer.add(computedText({kPaidX[f], 0.5, kAmountWidth, kRow},
                                [paid](const ReportContext& c) -> QString { return amount(c.number(paid)); },
                                Qt::AlignRight | Qt::AlignVCenter)
                       .bold()
                       .colored([differs](const ReportContext& c) {
                           return c.value(differs).toBool() ? kRed : QColor(Qt::black);
                       }));
        // The family's summed share percentages, printed with the percent format.
        footer.add(computedText({kPercentX[f], 0.5, kPercentWidth, kRow},
                                [qp](const ReportContext& c) -> QString {
                                    return reportformat::text(c.number(qp), kPercent);
                                },
                                Qt::AlignRight | Qt::AlignVCenter)
                       .bold());
    }
    group.footers.append(footer);
    return group;
}

ReportBand holderLine()
{
    ReportBand detail(kRow);
    // Lines alternate their shading, and when() prints only the rows whose holder value is true.
    detail.shadeAlternate = true;
    detail.when([](const ReportContext& c) { return c.value(u"holder"_s).toBool(); });
    detail.add(ReportElement::value({kCodeX + 1.2, 0, 22, kRow}, u"codecle"_s));
    // The name column ends 2 mm before the first paid column: 110 - 24 - 2 gives 84 mm.
    detail.add(ReportElement::value({kNameX, 0, kPaidX[0] - kNameX - 2, kRow}, u"nom"_s));
    for (int f = 0; f < 3; ++f) {
        detail.add(ReportElement::value(amountCell(f), u"paye_"_s + kFamilies[f], kAmount,
                                        Qt::AlignRight | Qt::AlignVCenter));
        detail.add(ReportElement::value(percentCell(f), u"qp_"_s + kFamilies[f], kPercent,
                                        Qt::AlignRight | Qt::AlignVCenter));
    }
    return detail;
}

void addSummary(Report& report, const Verification& v)
{
    // Paid sums every holder's share of every work, collected sums every work's amount, so the two
    // lines differ where some work was not shared out in full.
    const Amounts paid = v.paid();
    const Amounts collected = v.collected();
    const auto line = [](const QString& caption, const Amounts& a) {
        ReportBand band(kRow + 1);
        band.add(ReportElement::label({kNameX, 0, 80, kRow}, caption).bold());
        const double values[] = {a.dep, a.drm, a.phono};
        for (int f = 0; f < 3; ++f)
            band.add(ReportElement::label(amountCell(f), amount(values[f]), Qt::AlignRight | Qt::AlignVCenter).bold());
        // The grand total of the three families fills the space of the percentage columns,
        // right-aligned.
        band.add(ReportElement::label({kPercentX[0], 0, kWidth - kPercentX[0], kRow},
                                      u"Total : "_s + amount(a.total()), Qt::AlignRight | Qt::AlignVCenter)
                     .bold());
        return band;
    };
    // The summary reads top to bottom: a rule, the family captions, then paid above collected.
    ReportBand rule(3);
    rule.add(ReportElement::line({0, 1.5}, {kWidth, 1.5}, 0.35).colored(kRule));
    report.bands.summaries.append(rule);
    ReportBand captions(kRow);
    for (int f = 0; f < 3; ++f)
        captions.add(ReportElement::label(amountCell(f), kFamilyCaptions[f], Qt::AlignRight | Qt::AlignVCenter).bold());
    report.bands.summaries.append(captions);
    report.bands.summaries.append(line(u"TOTAL REVERSE"_s, paid));
    report.bands.summaries.append(line(u"TOTAL COLLECTE"_s, collected));
}

} // namespace

Report report(const Verification& v)
{
    Report r;
    r.title = u"Vérification des reversements"_s;
    r.page.orientation = QPageLayout::Landscape;
    r.fontSize = 8.5;
    addTitles(r, v);
    r.bands.groups.append(workGroup());
    r.bands.details.append(holderLine());
    addSummary(r, v);

    // Each page ends with a rule and, in the right 30 % of the width, the page number with report
    // scope.
    ReportBand footer(9);
    footer.add(ReportElement::line({0, 3}, {kWidth, 3}, 0.2).colored(kRule));
    footer.add(ReportElement::pageNumber({kWidth * 0.7, 3.5, kWidth * 0.3, 5}, PageScope::Report).size(7.5));
    r.bands.pageFooters.append(footer);

    r.addSection(rowsOf(v));
    return r;
}

} // namespace payoutverification
