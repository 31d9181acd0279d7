#include "core/report/TableReport.h"

#include "core/FrenchFormat.h"
#include "core/report/ReportContext.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kPadding = 1.2;         // mm between a cell's border and its text
constexpr qreal kPointToMm = 25.4 / 72;
const QColor kRuleColor(90, 90, 90);
const QColor kFooterColor(80, 80, 80);

// The geometry every band of the table shares.
struct Grid {
    QList<qreal> left;
    QList<qreal> width;
    qreal total = 0;
    qreal rowHeight = 4.6;

    QRectF cell(int column, qreal height) const
    {
        return QRectF(left.at(column) + kPadding, 0, width.at(column) - 2 * kPadding, height);
    }
    // From the first column to the one before `end`.
    QRectF span(int end, qreal height) const
    {
        const qreal right = end < left.size() ? left.at(end) : total;
        return QRectF(kPadding, 0, std::max(right - 2 * kPadding, 0.0), height);
    }
};

Qt::Alignment withVCenter(Qt::Alignment horizontal)
{
    return (horizontal & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
}

} // namespace

TableColumn& TableReport::addColumn(const QString& caption, qreal width, Qt::Alignment alignment,
                                    const QString& format)
{
    TableColumn column;
    column.caption = caption;
    column.width = width;
    column.alignment = alignment;
    column.format = format;
    columns.append(column);
    return columns.last();
}

TableColumn& TableReport::addAmountColumn(const QString& caption, qreal width, const QString& format)
{
    return addColumn(caption, width, Qt::AlignRight, format).totalled();
}

void TableReport::addRow(QVariantList values)
{
    rows.append(std::move(values));
}

bool TableReport::hasTotals() const
{
    return std::any_of(columns.cbegin(), columns.cend(), [](const TableColumn& c) { return c.total; });
}

double TableReport::total(int column) const
{
    double sum = 0;
    for (const QVariantList& row : rows)
        sum += row.value(column).toDouble();
    return sum;
}

QString TableReport::cellText(const QVariant& value, int column) const
{
    const TableColumn& c = columns.at(column);
    return reportformat::text(value, c.format, c.blankWhenZero);
}

QList<qreal> TableReport::columnWidths(qreal available) const
{
    qreal fixed = 0;
    int shared = 0;
    for (const TableColumn& c : columns) {
        if (c.width > 0)
            fixed += c.width;
        else
            ++shared;
    }
    const qreal share = shared > 0 ? std::max((available - fixed) / shared, 15.0) : 0;
    QList<qreal> widths;
    qreal sum = 0;
    for (const TableColumn& c : columns) {
        widths.append(c.width > 0 ? c.width : share);
        sum += widths.last();
    }
    // Too wide for the paper: every column gives up the same proportion.
    if (sum > available && sum > 0)
        for (qreal& w : widths)
            w *= available / sum;
    return widths;
}

QString TableReport::fieldName(int column)
{
    return u"c"_s + QString::number(column);
}

Report TableReport::toReport() const
{
    Report report;
    report.title = title;
    report.page.orientation = orientation;
    report.fontFamily = fontFamily;
    report.fontSize = fontSize;

    Grid grid;
    grid.width = columnWidths(report.page.contentWidth());
    for (qreal w : grid.width) {
        grid.left.append(grid.total);
        grid.total += w;
    }
    grid.rowHeight = std::max(4.0, fontSize * kPointToMm * 1.6);
    const int firstTotal = int(std::find_if(columns.cbegin(), columns.cend(),
                                            [](const TableColumn& c) { return c.total; })
                               - columns.cbegin());
    ReportBands& bands = report.bands;

    // Title and subtitles, once.
    ReportBand titleBand(9);
    titleBand.add(ReportElement::label({0, 0, grid.total, 8}, title).bold().size(fontSize + 5.5).wrap());
    bands.titles.append(titleBand);
    for (const QString& line : subtitles) {
        ReportBand band(5);
        band.add(ReportElement::label({0, 0, grid.total, 5}, line).size(fontSize + 1).wrap());
        bands.titles.append(band);
    }
    bands.titles.append(ReportBand(4));

    // Column headings on every page.
    ReportBand headings(grid.rowHeight + 1.6);
    headings.add(ReportElement::line({0, 0}, {grid.total, 0}, 0.35).colored(kRuleColor));
    for (int i = 0; i < columns.size(); ++i)
        headings.add(ReportElement::label(grid.cell(i, headings.height - 0.8), columns.at(i).caption,
                                          (columns.at(i).alignment & Qt::AlignHorizontal_Mask) | Qt::AlignBottom)
                         .bold()
                         .wrap());
    headings.add(ReportElement::line({0, headings.height}, {grid.total, headings.height}, 0.35)
                     .colored(kRuleColor)
                     .stretched());
    bands.columnHeaders.append(headings);

    // A total line: its caption across the columns before the first total.
    auto totalBand = [&](qreal height, const ReportText& caption, bool sectionWide) {
        ReportBand band(height);
        band.add(ReportElement::line({firstTotal < grid.left.size() ? grid.left.at(firstTotal) : 0, 0.3},
                                     {grid.total, 0.3}, sectionWide ? 0.35 : 0.2)
                     .colored(kRuleColor));
        band.add(ReportElement::computed(grid.span(firstTotal, height), caption).bold());
        for (int i = 0; i < columns.size(); ++i) {
            if (!columns.at(i).total)
                continue;
            const QString field = fieldName(i);
            const QString format = columns.at(i).format;
            band.add(ReportElement::computed(
                         grid.cell(i, height),
                         [field, format](const ReportContext& c) -> QString { return reportformat::text(c.sum(field), format); },
                         withVCenter(columns.at(i).alignment))
                         .bold());
        }
        return band;
    };

    if (groupColumn >= 0 && groupColumn < columns.size()) {
        ReportGroup group;
        group.keyField = fieldName(groupColumn);
        group.repeatHeaders = true;
        const QString field = group.keyField;
        const QString caption = columns.at(groupColumn).caption;
        const QString format = columns.at(groupColumn).format;
        ReportBand header(grid.rowHeight + 2);
        header.add(ReportElement::computed(
                       {kPadding, 1, grid.total - 2 * kPadding, grid.rowHeight + 1},
                       [field, caption, format](const ReportContext& c) -> QString {
                           const QString value = reportformat::text(c.value(field), format);
                           const QString text = caption.isEmpty() ? value : caption + u" : "_s + value;
                           return c.continued() ? text + u" (suite)"_s : text;
                       })
                       .bold());
        group.headers.append(header);
        if (hasTotals()) {
            const QString prefix = groupTotalPrefix;
            group.footers.append(totalBand(grid.rowHeight + 0.8, [field, format, prefix](const ReportContext& c) -> QString {
                return prefix + reportformat::text(c.value(field), format);
            }, false));
            group.footers.last().height += 1.5; // air before the next group
        }
        bands.groups.append(group);
    }

    ReportBand detail(grid.rowHeight);
    detail.shadeAlternate = shadeAlternateLines;
    for (int i = 0; i < columns.size(); ++i) {
        const TableColumn& c = columns.at(i);
        detail.add(ReportElement::value(grid.cell(i, grid.rowHeight), fieldName(i), c.format, withVCenter(c.alignment))
                       .blankZero(c.blankWhenZero)
                       .wrap(c.wrap));
    }
    bands.details.append(detail);

    if (grandTotal && hasTotals()) {
        const QString caption = grandTotalCaption;
        bands.summaries.append(ReportBand(2));
        bands.summaries.append(totalBand(grid.rowHeight + 1, [caption](const ReportContext&) -> QString { return caption; }, true));
    }

    ReportBand footer(9);
    footer.add(ReportElement::line({0, 3}, {grid.total, 3}, 0.2).colored(kRuleColor));
    footer.add(ReportElement::label({0, 3.5, grid.total * 0.7, 5}, footerText).size(fontSize - 1).colored(kFooterColor));
    footer.add(ReportElement::pageNumber({grid.total * 0.7, 3.5, grid.total * 0.3, 5}, PageScope::Report)
                   .size(fontSize - 1)
                   .colored(kFooterColor));
    bands.pageFooters.append(footer);

    QList<QVariantMap> mapped;
    mapped.reserve(rows.size());
    for (const QVariantList& row : rows) {
        QVariantMap map;
        for (int i = 0; i < columns.size(); ++i)
            map.insert(fieldName(i), row.value(i));
        mapped.append(map);
    }
    report.addSection(std::move(mapped));
    return report;
}

QString TableReport::printedOn(const QDate& date)
{
    return u"Imprimé le "_s + frenchformat::date(date);
}
