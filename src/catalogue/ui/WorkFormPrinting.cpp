#include "catalogue/ui/WorkFormPrinting.h"

#include "core/ui/grid/DataGrid.h"

#include <QAbstractItemModel>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace workformprint {

namespace {

// A grid column of n pixels prints about as wide as on a 96 dpi screen.
constexpr qreal kMmPerPixel = 25.4 / 96;

} // namespace

TableReport gridListing(const DataGrid& grid, const QString& title)
{
    TableReport report;
    report.title = title;
    report.orientation = QPageLayout::Landscape;
    QList<int> shown;
    for (const QString& field : grid.visualOrder()) {
        const int column = grid.columnOfField(field);
        if (column < 0 || !grid.isColumnVisible(column))
            continue;
        shown << column;
        const GridColumn& c = grid.columns().at(column);
        TableColumn& printed = report.addColumn(c.caption, grid.columnWidth(column) * kMmPerPixel,
                                                grid.columnAlignment(column) & Qt::AlignHorizontal_Mask,
                                                c.displayFormat);
        printed.total = grid.summary(column).kind == GridSummary::Kind::Sum;
    }
    const QAbstractItemModel* model = grid.view()->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QVariantList values;
        for (int column : std::as_const(shown)) {
            const QModelIndex index = model->index(row, grid.logicalOfColumn(column));
            QVariant value = index.data(Qt::UserRole);
            const QVariant tick = index.data(Qt::CheckStateRole);
            if (value.isNull() && tick.isValid())
                value = tick.toInt() == Qt::Checked ? u"X"_s : QString();
            values << value;
        }
        report.addRow(values);
    }
    return report;
}

QImage snapshotOf(QWidget* window)
{
    return window->grab().toImage();
}

Report snapshotReport(const QImage& picture, const QString& title)
{
    Report report;
    report.title = title;
    report.page.orientation = QPageLayout::Landscape;
    report.page.margins = QMarginsF(10, 10, 10, 10);
    const qreal width = report.page.contentWidth();
    const qreal height = report.page.contentBottom() - report.page.margins.top() - 1;
    ReportBand band(height);
    band.add(ReportElement::picture(QRectF(0, 0, width, height), picture, Qt::AlignHCenter | Qt::AlignTop));
    report.bands.titles << band;
    return report;
}

} // namespace workformprint
