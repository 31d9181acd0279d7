#include "core/ui/config/SettingsGridBinding.h"

#include "core/settings/SettingsTableModel.h"
#include "core/ui/config/SettingsDelegate.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <QTimer>

SettingsDelegate* bindSettingsGrid(QTableView* grid, SettingsTableModel* model)
{
    grid->setModel(model);
    auto* delegate = new SettingsDelegate(grid);
    grid->setItemDelegate(delegate);
    // The model's submit() does nothing: the row is posted here, and only
    // when the cursor really leaves it.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [grid, model](const QModelIndex& current, const QModelIndex& previous) {
                         if (!previous.isValid() || current.row() == previous.row())
                             return;
                         if (model->leaveRow(previous.row()))
                             return;
                         QPointer<QTableView> view(grid);
                         const int column = current.isValid() ? current.column() : 0;
                         QTimer::singleShot(0, grid, [view, model, column] {
                             if (view && model->hasPending())
                                 view->setCurrentIndex(model->index(model->pendingRow(), column));
                         });
                     });
    // After a reload (a deletion) the grid has no current row any more.
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, [grid] { placeCursor(grid, 0); });
    placeCursor(grid, 0);
    return delegate;
}

void placeCursor(QTableView* grid, int row, int column)
{
    const QAbstractItemModel* model = grid->model();
    if (!model || model->rowCount() == 0)
        return;
    const int target = qBound(0, row, model->rowCount() - 1);
    grid->setCurrentIndex(model->index(target, qBound(0, column, model->columnCount() - 1)));
}
