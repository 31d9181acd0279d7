#include "core/ui/grid/GridCellDelegate.h"

#include "core/grid/GridValueFormat.h"
#include "core/ui/grid/DataGrid.h"

GridCellDelegate::GridCellDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int column = m_grid->columnOfLogical(index.column());
    if (column < 0)
        return;
    option->displayAlignment = m_grid->columnAlignment(column);
    // A number too wide for its column loses its first digits behind "…",
    // never its last ones: "…353 698,98" cannot be read as a smaller amount.
    if (gridformat::isNumber(index.data(Qt::UserRole)))
        option->textElideMode = Qt::ElideLeft;
    if (const auto background = m_grid->cellBackground(m_grid->modelRowOf(index), column))
        option->backgroundBrush = *background;
}
