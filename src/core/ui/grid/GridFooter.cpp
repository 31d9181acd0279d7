/*
 * Paints the summary strip under the table, with one cell per shown grid column placed at that
 * column's header section, and repaints whenever the header or the horizontal scroll moves. Cell
 * text, background and alignment all come from the DataGrid. The footer only maps between grid
 * columns, logical sections and pixels: cellRect goes from a column to pixels, and columnAt goes
 * back. Tooltips show the whole summary under the mouse, and a right click runs the grid's footer
 * menu, whose kind actions call setSummary on the grid.
 */
#include "core/ui/grid/GridFooter.h"

#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/GridStrip.h"
#include "core/ui/grid/GridTexts.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QToolTip>

GridFooter::GridFooter(DataGrid* grid, QTableView* view, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_view(view)
{
    gridstrip::followColumns(view, this, [this] { update(); });
}

QSize GridFooter::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

QRect GridFooter::cellRect(int column) const
{
    const int logical = m_grid->logicalOfColumn(column);
    // A column missing from the view or hidden gets an empty rect, which paintEvent skips and
    // tooltips never reach.
    if (logical < 0 || m_view->horizontalHeader()->isSectionHidden(logical))
        return {};
    return gridstrip::sectionRect(m_view, this, logical);
}

int GridFooter::columnAt(const QPoint& pos) const
{
    const QRect span = gridstrip::cellSpan(m_view, this);
    // Points over the frame or scroll-bar area, outside the viewport's span, belong to no column.
    if (pos.x() < span.left() || pos.x() > span.right())
        return -1;
    // logicalIndexAt expects viewport x, so the span's left offset is taken off first.
    const int logical = m_view->horizontalHeader()->logicalIndexAt(pos.x() - span.x());
    return logical < 0 ? -1 : m_grid->columnOfLogical(logical);
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect span = gridstrip::cellSpan(m_view, this);
    // Clipping to the span stops a cell partly scrolled out of sight from drawing past the
    // viewport's edges.
    painter.setClipRect(span);
    const QColor line = palette().color(QPalette::Mid);
    for (int column = 0; column < m_grid->columns().size(); ++column) {
        const QRect cell = cellRect(column);
        if (cell.isEmpty() || !cell.intersects(span))
            continue;
        if (const auto background = m_grid->footerBackground(column))
            painter.fillRect(cell, *background);
        const QString text = m_grid->summaryText(column);
        if (!text.isEmpty()) {
            // Only the horizontal bits of the column's alignment are kept, and the text is always
            // centered vertically.
            const Qt::Alignment horizontal = m_grid->columnAlignment(column) & Qt::AlignHorizontal_Mask;
            painter.setPen(palette().color(QPalette::WindowText));
            const QRect textArea = cell.adjusted(kTextMargin, 0, -kTextMargin, 0);
            // The grid widens a column to its total; one the user narrowed
            // since shows "…" before the last digits, and the tooltip the
            // whole total.
            const QString shown = fontMetrics().elidedText(text, Qt::ElideLeft, textArea.width());
            painter.drawText(textArea, int(horizontal | Qt::AlignVCenter), shown);
        }
        painter.setPen(line);
        painter.drawLine(cell.topRight(), cell.bottomRight());
    }
    // Clipping is dropped so that the top line runs across the whole footer, not just the cell
    // span.
    painter.setClipping(false);
    painter.setPen(line);
    painter.drawLine(rect().topLeft(), rect().topRight());
}

int GridFooter::widthFor(const QString& text) const
{
    // Example: a summary 40 px wide needs 40 + 2×4 + 2 = 50 px, the text margin on each side plus
    // 2 more pixels.
    return fontMetrics().horizontalAdvance(text) + 2 * kTextMargin + 2;
}

bool GridFooter::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int column = columnAt(help->pos());
    // An empty summary, or a point outside every column, hides any tooltip already shown.
    const QString text = column < 0 ? QString() : m_grid->summaryText(column);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this, cellRect(column));
    // The tooltip event is always consumed. The cellRect passed to showText makes the tip
    // disappear once the mouse leaves that cell.
    return true;
}

void GridFooter::contextMenuEvent(QContextMenuEvent* event)
{
    const int column = columnAt(event->pos());
    if (column < 0)
        return;
    // The menu is a unique_ptr temporary, so it is destroyed as soon as exec returns.
    m_grid->createFooterMenu(column)->exec(event->globalPos());
}

std::unique_ptr<QMenu> DataGrid::createFooterMenu(int column)
{
    auto menu = std::make_unique<QMenu>(this);
    // The column's grand total, for all the rows that pass the filter.
    menu->addSection(gridtexts::footerTotal());
    // The group makes the summary kinds exclusive. It is owned by the menu, so it goes away with
    // it.
    auto* kinds = new QActionGroup(menu.get());
    const GridSummary current = summary(column);
    const bool numbers = columnHoldsNumbers(column);
    for (GridSummary::Kind kind : GridSummary::menuKinds()) {
        QAction* action = menu->addAction(GridSummary::menuLabel(kind));
        action->setCheckable(true);
        action->setChecked(current.kind == kind);
        action->setActionGroup(kinds);
        // The candidate keeps the current display format, so switching kind does not reset the
        // format.
        const GridSummary candidate{kind, current.displayFormat};
        // A kind that needs numbers is disabled on a column without numbers. The other kinds stay
        // enabled on every column.
        action->setEnabled(numbers || !candidate.needsNumbers());
        connect(action, &QAction::triggered, this, [this, column, candidate] { setSummary(column, candidate); });
    }
    // Group footers come with grouping, which this grid does not offer.
    menu->addSeparator();
    menu->addAction(gridtexts::groupFooter())->setEnabled(false);
    return menu;
}
