#pragma once

#include <QStyledItemDelegate>

class DataGrid;

// Paints a cell with the alignment the user chose for its column and the
// background the window's style gives it (the share grid's red, yellow and
// green).
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridCellDelegate(DataGrid* grid);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

    DataGrid* m_grid;
};
