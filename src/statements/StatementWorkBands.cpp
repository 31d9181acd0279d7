// The works of a statement: heading, lines, provenance and type subtotals,
// work total and summary. Subtotals and totals add every line of their group,
// whether the lines themselves print or not.
#include "core/report/ReportContext.h"
#include "statements/StatementBands.h"

using namespace Qt::StringLiterals;

namespace statementlayout {

namespace {

namespace field = statementfield;

const QColor kHeadingFill(222, 226, 232);
const QColor kLineShade(244, 245, 247);
const QColor kSummaryFill(236, 238, 242);

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// A column of numbers, right-aligned a little inside its edge like its heading.
constexpr Column numbers(Column c)
{
    // Keeps the left edge and takes 0.8 off the width, so a right-aligned number ends 0.8 short of
    // its edge, where workHeading ends the numeric headings too.
    return {c.x, c.width - 0.8};
}
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Prints a field of the current line in the line font and size; format and alignment are passed on
// to ReportElement::value.
ReportElement lineText(const QRectF& rect, const QString& fieldName, const QString& format = {},
                       Qt::Alignment alignment = kLeft)
{
    return ReportElement::value(rect, fieldName, format, alignment).family(kLineFont).size(kLineSize);
}

// A column's text, cut to one line.
ReportElement fitted(Column column, const QString& fieldName, qreal y = 0, qreal height = kLine)
{
    // The text is cut to the column width less 0.5, so it stops short of the next column while the
    // cell itself keeps the full width.
    return ReportElement::computed(cell(column, y, height),
                                   [fieldName, width = column.width - 0.5](const ReportContext& c) -> QString {
                                       return oneLine(c.text(fieldName), width);
                                   })
        .family(kLineFont)
        .size(kLineSize);
}

// The sum of a field over the group's lines; quantities stay blank at 0, as on the lines.
ReportElement groupSum(Column column, const QString& fieldName, const QString& format, qreal y, qreal height)
{
    // Only quantities blank a zero sum; amounts and dues print 0 in their format.
    const bool blankZero = fieldName == field::quantity;
    return ReportElement::computed(cell(column, y, height),
                                   [fieldName, format, blankZero](const ReportContext& c) -> QString {
                                       return reportformat::text(c.sum(fieldName), format, blankZero);
                                   },
                                   kRight)
        .family(kLineFont)
        .size(kLineSize);
}

// Builds, for example, "Title (A, B) - COCV", and adds texts.continued when the work goes on from
// the previous page. Without authors the parentheses are left out.
QString workTitle(const ReportContext& c, const StatementTexts& texts)
{
    QString title = c.text(field::title);
    const QString authors = c.text(field::authors);
    if (!authors.isEmpty())
        title += u" ("_s + authors + u')';
    title += u" - "_s + c.text(field::cocv);
    if (c.continued())
        title += u' ' + texts.continued;
    return title;
}

ReportBand workHeading(const Facts& facts)
{
    // The band is 13 high: the title runs from 1.5 to 7, then after a 0.5 gap the heading strip
    // runs from 7.5 to 12.5.
    ReportBand band(13);
    band.add(ReportElement::computed({0, 1.5, kWidth, 5.5},
                                     [facts](const ReportContext& c) -> QString {
                                         // The cut uses the same bold 9.5 size the element prints
                                         // in, so the measured width matches the printed one.
                                         return oneLine(workTitle(c, facts->texts), kWidth, 9.5, true);
                                     })
                 .family(kLineFont)
                 .size(9.5)
                 .bold());
    band.add(ReportElement::box({0, 7.5, kWidth, 5}, 0, kHeadingFill));
    // Same order as texts.columns, whose seven headings are read by index below.
    const Column columns[] = {kType, kPeriod, kProvenance, kQuantity, kAmount, kShare, kDue};
    for (int i = 0; i < 7; ++i) {
        const Column c = columns[i];
        // Each heading over its column's texts: the type indented like the lines, the numbers right-aligned.
        const QRectF rect = i == 0 ? QRectF(c.x + 0.8, 7.5, c.width - 0.8, 5) : QRectF(c.x, 7.5, c.width - 0.8, 5);
        // The first three headings (type, period, provenance) align left; the four numeric ones
        // align right.
        band.add(ReportElement::label(rect, facts->texts.columns.at(i), i < 3 ? kLeft : kRight).bold().size(7.5));
    }
    return band;
}

ReportBand detailLine(const Facts& facts)
{
    ReportBand band(kLine);
    // Every other line is filled with kLineShade.
    band.shadeAlternate = true;
    band.shade = kLineShade;
    band.add(lineText(cell({kType.x + 0.8, kType.width - 0.8}), field::typeLabel));
    band.add(lineText(cell(kPeriod), field::period));
    band.add(fitted(kProvenance, field::provenance));
    // A zero quantity prints blank rather than 0.
    band.add(lineText(cell(numbers(kQuantity)), field::quantity, u"### ##0"_s, kRight).blankZero());
    band.add(lineText(cell(numbers(kAmount)), field::amount, kAmountFormat, kRight));
    band.add(lineText(cell(numbers(kShare)), field::share, kShareFormat, kRight));
    band.add(lineText(cell(numbers(kDue)), field::due, kCurrencyFormat, kRight));
    // Lines print only when the holder's showDetail is set.
    band.when([facts](const ReportContext&) { return facts->holder.showDetail; });
    return band;
}

// The two explanatory lines of a collection (price, royalty, prorata; unit royalty).
ReportBand collectionLines(const Facts& facts)
{
    // Two italic rows of 3.8 each, plus a 0.4 gap below them.
    ReportBand band(2 * 3.8 + 0.4);
    // Runs from the provenance column to the right edge, over the number columns, so a long
    // explanation is not cut at one cell.
    const QRectF first(kProvenance.x, 0, kWidth - kProvenance.x, 3.8);
    band.add(lineText(first, field::libelle1).italic().size(7.5));
    band.add(lineText(first.translated(0, 3.8), field::libelle2).italic().size(7.5));
    band.when([facts](const ReportContext& c) {
        // Printed only under a line of a collection, and only when detail lines print too, so it
        // never appears without its line.
        return facts->holder.showDetail && c.value(field::collection).toBool();
    });
    return band;
}

ReportBand provenanceSubtotal(const Facts& facts)
{
    ReportBand band(kLine + 0.4);
    band.add(lineText(cell({kType.x + 0.8, kType.width - 0.8}), field::typeLabel).italic());
    // One label spans the period and provenance columns, up to where the quantity column begins.
    const Column label{kPeriod.x, kQuantity.x - kPeriod.x};
    band.add(ReportElement::computed(cell(label),
                                     [width = label.width - 0.5](const ReportContext& c) -> QString {
                                         return oneLine(u"(cumul) "_s + c.text(field::provenance), width);
                                     })
                 .family(kLineFont)
                 .size(kLineSize)
                 .italic());
    band.add(groupSum(numbers(kQuantity), field::quantity, u"### ##0"_s, 0, kLine).italic());
    band.add(groupSum(numbers(kAmount), field::amount, kAmountFormat, 0, kLine).italic());
    // The share is printed as a field, not summed: a sum of percentages across lines would not be
    // a share.
    band.add(lineText(cell(numbers(kShare)), field::share, kShareFormat, kRight).italic());
    band.add(groupSum(numbers(kDue), field::due, kCurrencyFormat, 0, kLine).italic());
    // Printed only when the holder's showHeadingTotals is set.
    band.when([facts](const ReportContext&) { return facts->holder.showHeadingTotals; });
    return band;
}

ReportBand typeSubtotal(const Facts& facts)
{
    ReportBand band(kLine + 1);
    // A thin rule 0.3 down, over the number columns only, from the quantity column to the right
    // edge.
    band.add(ReportElement::line({kQuantity.x, 0.3}, {kWidth, 0.3}, 0.15));
    band.add(ReportElement::computed(cell({kType.x + 0.8, kQuantity.x - 0.8}, 0.5),
                                     [](const ReportContext& c) -> QString {
                                         // Built from the type field, not from typeLabel, which
                                         // the lines show.
                                         return u"Total "_s + c.text(field::type);
                                     })
                 .family(kLineFont)
                 .size(kLineSize)
                 .bold());
    // The figures start 0.5 down, below the rule.
    band.add(groupSum(numbers(kQuantity), field::quantity, u"### ##0"_s, 0.5, kLine).bold());
    band.add(groupSum(numbers(kAmount), field::amount, kAmountFormat, 0.5, kLine).bold());
    band.add(lineText(cell(numbers(kShare), 0.5), field::share, kShareFormat, kRight).bold());
    band.add(groupSum(numbers(kDue), field::due, kCurrencyFormat, 0.5, kLine).bold());
    // Printed only when the holder's showTypeTotals is set.
    band.when([facts](const ReportContext&) { return facts->holder.showTypeTotals; });
    return band;
}

ReportBand workTotal(const Facts& facts)
{
    ReportBand band(6.5);
    // A thicker rule from the amount column to the right edge. Only the amount and due columns get
    // a work total; quantities get none.
    band.add(ReportElement::line({kAmount.x, 0.6}, {kWidth, 0.6}, 0.3));
    band.add(ReportElement::label({kType.x + 0.8, 1, 100, 5}, facts->texts.workTotal).bold());
    band.add(groupSum(numbers(kAmount), field::amount, kAmountFormat, 1, 5).bold().family({}).size(9));
    band.add(groupSum(numbers(kDue), field::due, kCurrencyFormat, 1, 5).bold().family({}).size(9));
    return band;
}

// The work's amounts due per family of rights.
ReportBand workSummary(const Facts& facts)
{
    // Nine equal cells across the page: the first holds the summary heading, the other eight one
    // family of rights each, matching the nine captions of texts.summaryColumns.
    constexpr int kCells = 9;
    constexpr qreal kCell = kWidth / kCells;
    constexpr qreal kRow = 4.5;
    // The height is a 1.5 top margin, a heading row and a value row of 4.5 each, and 1 below.
    ReportBand band(1.5 + 2 * kRow + 1);
    for (int i = 0; i < kCells; ++i) {
        const QRectF heading(i * kCell, 1.5, kCell, kRow);
        band.add(ReportElement::box(heading, 0.15, kSummaryFill));
        band.add(ReportElement::label(heading, facts->texts.summaryColumns.at(i), Qt::AlignCenter).bold().size(7));
    }
    for (int i = 0; i < kCells; ++i) {
        const QRectF value(i * kCell, 1.5 + kRow, kCell, kRow);
        band.add(ReportElement::box(value, 0.15));
        // The cell under the summary heading stays an empty box.
        if (i == 0)
            continue;
        // Cell i shows column i - 1 of sumOfColumn: cell 1 gives column 0, cell 8 gives column 7.
        // The -1 keeps the right-aligned figure off the box border.
        band.add(ReportElement::computed(value.adjusted(0, 0, -1, 0),
                                         [column = i - 1](const ReportContext& c) -> QString {
                                             return reportformat::text(sumOfColumn(c, field::due, column),
                                                                       kAmountFormat);
                                         },
                                         kRight)
                     .size(7.5));
    }
    // The whole summary prints only when the holder's showSummary is set.
    band.when([facts](const ReportContext&) { return facts->holder.showSummary; });
    return band;
}

ReportBand workRule()
{
    ReportBand band(4);
    band.add(ReportElement::line({0, 2}, {kWidth, 2}, 0.4).colored(QColor(60, 60, 60)));
    return band;
}

} // namespace

// Groups are listed from the work down to the provenance. Their footers carry the subtotals, while
// the headings belong to the work group alone.
void addWorks(ReportBands& bands, const Facts& facts)
{
    ReportGroup work;
    work.keyField = field::cocv;
    // Headers are repeated, and workTitle then adds texts.continued whenever c.continued() is set.
    work.repeatHeaders = true;
    work.headers.append(workHeading(facts));
    work.footers.append(workTotal(facts));
    // Footer order is the work total, then the summary, then the closing rule.
    work.footers.append(workSummary(facts));
    work.footers.append(workRule());

    ReportGroup type;
    type.keyField = field::type;
    type.footers.append(typeSubtotal(facts));

    ReportGroup provenance;
    provenance.keyField = field::provenance;
    provenance.footers.append(provenanceSubtotal(facts));

    bands.groups = {work, type, provenance};
    // Each line prints its detail band, then its collection band, and each band checks its own
    // condition.
    bands.details.append(detailLine(facts));
    bands.details.append(collectionLines(facts));
}

} // namespace statementlayout
