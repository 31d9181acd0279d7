#include "core/ui/grid/GridCellDelegate.h"

#include "core/ui/grid/DataGrid.h"

GridCellDelegate::GridCellDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int column = m_grid->columnOfLogical(index.column());
    if (column < 0)
        return;
    option->displayAlignment = m_grid->columnAlignment(column);
    if (const auto background = m_grid->cellBackground(m_grid->modelRowOf(index), column))
        option->backgroundBrush = *background;
}
