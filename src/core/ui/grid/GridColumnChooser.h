#pragma once

#include <QDialog>

class DataGrid;
class QListWidget;

// "Personnalisation": the grid's columns in the order shown, each ticked when
// it is shown; ticking shows it at once, unticking hides it.
class GridColumnChooser : public QDialog {
    Q_OBJECT

public:
    explicit GridColumnChooser(DataGrid* grid);

    // Reads the columns again from the grid.
    void reload();
    QListWidget* list() const { return m_list; }

private:
    DataGrid* m_grid;
    QListWidget* m_list;
    bool m_loading = false;
};
