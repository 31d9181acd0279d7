#pragma once

#include <QTableView>

// The table part of a DataGrid: Enter on a row means "open it", as a
// double-click does, unless a cell is being edited.
class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);

Q_SIGNALS:
    void enterPressed(const QModelIndex& current);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
