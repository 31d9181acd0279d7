/*
 * Sets up the grid's table with whole-row extended selection, fixed-height rows and no row header,
 * and with columns the user can move and resize. Enter, outside editing, is turned into the
 * enterPressed signal.
 */
#include "core/ui/grid/GridView.h"

#include <QHeaderView>
#include <QKeyEvent>

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Row heights are never measured: with hundreds of thousands of rows
    // that would read every row of the model.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is 6 pixels taller than the font's line height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter is taken here only when no cell is being edited and there is a current index. It is
    // then accepted and not passed on. In every other case the base class handles the key.
    if (enter && state() != QAbstractItemView::EditingState && currentIndex().isValid()) {
        Q_EMIT enterPressed(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
