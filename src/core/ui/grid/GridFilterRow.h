#pragma once

#include "core/grid/GridFilter.h"

#include <QList>
#include <QTimer>
#include <QWidget>

class DataGrid;
class QLineEdit;
class QTableView;

// A row of entry fields above the columns: the text typed under a column
// keeps the rows whose cell contains it (case and accents ignored).
class GridFilterRow : public QWidget {
    Q_OBJECT

public:
    GridFilterRow(DataGrid* grid, QTableView* view, QWidget* parent);

    // One field per grid column; called when the grid gets its columns.
    void rebuild();
    GridFilters filters() const;
    QLineEdit* editorOf(int column) const { return m_edits.value(column); }
    void clear();

    QSize sizeHint() const override;

Q_SIGNALS:
    // The typed conditions changed (after a short pause in the typing).
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    DataGrid* m_grid;
    QTableView* m_view;
    QList<QLineEdit*> m_edits;
    QTimer m_pause;
};
