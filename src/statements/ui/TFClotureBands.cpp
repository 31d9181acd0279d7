/*
 * Paints header-style captions over groups of the closing grid's columns. gridstrip::followColumns
 * repaints the strip whenever the grid's columns change. On each paint, the section rectangles of
 * a band's visible columns are united into one header cell.
 */
#include "statements/ui/TFClotureBands.h"

#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/GridStrip.h"

#include <QPainter>
#include <QStyleOptionHeader>

ClosingGridBands::ClosingGridBands(DataGrid* grid, QList<Band> bands, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_bands(std::move(bands))
{
    // The strip takes all the width it is given but keeps its height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    gridstrip::followColumns(grid->view(), this, [this] { update(); });
}

QSize ClosingGridBands::sizeHint() const
{
    // The height is one line of text plus 8 pixels. The width is only nominal, since the Expanding
    // policy widens the strip.
    return {100, fontMetrics().height() + 8};
}

QRect ClosingGridBands::bandRect(int band) const
{
    QRect united;
    for (int column : m_bands.at(band).columns) {
        if (!m_grid->isColumnVisible(column))
            continue;
        // The grid column is mapped to the view's logical column before its section is looked up.
        // Uniting with the empty start rectangle gives the first section itself.
        united = united.united(gridstrip::sectionRect(m_grid->view(), this, m_grid->logicalOfColumn(column)));
    }
    return united;
}

void ClosingGridBands::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect cells = gridstrip::cellSpan(m_grid->view(), this);
    // The clip keeps a band that is partly scrolled out from being drawn beyond the span of the
    // cells.
    painter.setClipRect(cells);
    for (int band = 0; band < m_bands.size(); ++band) {
        const QRect rect = bandRect(band);
        if (rect.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect;
        option.text = m_bands.at(band).caption;
        option.textAlignment = Qt::AlignCenter;
        // Middle draws each band as an inner header section, with no end-of-row styling.
        option.position = QStyleOptionHeader::Middle;
        option.state |= QStyle::State_Raised | QStyle::State_Horizontal;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}
