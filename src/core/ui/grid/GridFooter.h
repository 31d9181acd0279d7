#pragma once

#include <QWidget>

class DataGrid;
class QTableView;

// The summary row under a grid: one cell under each shown column, aligned
// with it while columns are resized, moved or scrolled; a right click opens
// the summary menu of the column under the mouse.
class GridFooter : public QWidget {
    Q_OBJECT

public:
    GridFooter(DataGrid* grid, QTableView* view, QWidget* parent);

    QSize sizeHint() const override;
    // The grid column under a point of the footer, -1 when none.
    int columnAt(const QPoint& pos) const;
    // Where the footer cell of a grid column is painted.
    QRect cellRect(int column) const;
    // The width a column needs to show this summary whole.
    int widthFor(const QString& text) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static constexpr int kTextMargin = 4;

    DataGrid* m_grid;
    QTableView* m_view;
};
