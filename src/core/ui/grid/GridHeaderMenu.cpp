// The menu of a column header.

#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/GridTexts.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// With a group, checking this action unchecks the others in the same group.
QAction* addCheckable(QMenu* menu, const QString& text, bool checked, QActionGroup* group = nullptr)
{
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    if (group)
        action->setActionGroup(group);
    return action;
}

} // namespace

std::unique_ptr<QMenu> DataGrid::createHeaderMenu(int column)
{
    auto menu = std::make_unique<QMenu>(this);
    // The sort entries show a check only when this column is the sorted one, and only in the
    // matching order.
    const bool sorted = sortColumn() == column;

    QAction* ascending = addCheckable(menu.get(), gridtexts::sortAscending(),
                                      sorted && sortOrder() == Qt::AscendingOrder);
    connect(ascending, &QAction::triggered, this, [this, column] { sortByColumn(column, Qt::AscendingOrder); });
    QAction* descending = addCheckable(menu.get(), gridtexts::sortDescending(),
                                       sorted && sortOrder() == Qt::DescendingOrder);
    connect(descending, &QAction::triggered, this, [this, column] { sortByColumn(column, Qt::DescendingOrder); });
    QAction* unsort = menu->addAction(gridtexts::clearSort());
    // Clearing the sort is offered only when some column is sorted, meaning sortColumn() >= 0.
    unsort->setEnabled(sortColumn() >= 0);
    connect(unsort, &QAction::triggered, this, &DataGrid::clearSort);
    menu->addSeparator();

    // Grouping is not offered by this grid; its entries stay in their place, disabled.
    menu->addAction(gridtexts::groupByColumn())->setEnabled(false);
    menu->addAction(gridtexts::removeFromGrouping())->setEnabled(false);
    QAction* groupBox = addCheckable(menu.get(), gridtexts::groupByBox(), false);
    groupBox->setEnabled(false);
    menu->addSeparator();

    QMenu* alignment = menu->addMenu(gridtexts::alignment());
    auto* alignments = new QActionGroup(alignment);
    // Only the horizontal bits are compared, so AlignRight|AlignVCenter still checks the right
    // entry. A stored alignment matching none of the three choices leaves no entry checked.
    const Qt::Alignment current = columnAlignment(column) & Qt::AlignHorizontal_Mask;
    const std::pair<QString, Qt::Alignment> choices[] = {{gridtexts::alignLeft(), Qt::AlignLeft},
                                                         {gridtexts::alignRight(), Qt::AlignRight},
                                                         {gridtexts::alignCenter(), Qt::AlignHCenter}};
    for (const auto& [text, horizontal] : choices) {
        QAction* action = addCheckable(alignment, text, current == horizontal, alignments);
        connect(action, &QAction::triggered, this,
                [this, column, h = horizontal] { setColumnAlignment(column, h | Qt::AlignVCenter); });
    }
    menu->addSeparator();

    QAction* remove = menu->addAction(gridtexts::removeColumn());
    // The column is only hidden, so it can be shown again from the Columns submenu.
    connect(remove, &QAction::triggered, this, [this, column] { setColumnVisible(column, false); });
    connect(menu->addAction(gridtexts::fieldChooser()), &QAction::triggered, this, &DataGrid::showColumnChooser);

    QMenu* columnsMenu = menu->addMenu(gridtexts::columns());
    for (const QString& field : visualOrder()) {
        const int c = columnOfField(field);
        // Each field in visual order is mapped back to its grid column, and c is used as an index
        // into m_columns.
        QAction* action = addCheckable(columnsMenu, m_columns.at(c).caption, isColumnVisible(c));
        // toggled carries the new checked state, so a single connection both shows and hides the
        // column.
        connect(action, &QAction::toggled, this, [this, c](bool on) { setColumnVisible(c, on); });
    }
    columnsMenu->addSeparator();
    connect(columnsMenu->addAction(gridtexts::customize()), &QAction::triggered, this, &DataGrid::showColumnChooser);
    menu->addSeparator();

    connect(menu->addAction(gridtexts::bestFit()), &QAction::triggered, this, [this, column] { fitColumn(column); });
    connect(menu->addAction(gridtexts::bestFitAll()), &QAction::triggered, this, &DataGrid::fitAllColumns);
    // The caller owns the returned menu and decides when to run and destroy it.
    return menu;
}
