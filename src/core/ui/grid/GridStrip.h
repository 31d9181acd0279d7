#pragma once

#include <QHeaderView>
#include <QRect>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

// Helpers of the strips drawn under or above the table (footer, filter row)
// that must stay aligned with the columns while they are resized, moved or
// scrolled. The strip and the view share the same parent.
namespace gridstrip {

// Where the view's cells start and end, in the strip's coordinates.
inline QRect cellSpan(const QTableView* view, const QWidget* strip)
{
    const QWidget* viewport = view->viewport();
    const QPoint topLeft = viewport->mapTo(strip->parentWidget(), QPoint(0, 0)) - strip->pos();
    return {topLeft.x(), 0, viewport->width(), strip->height()};
}

// The part of the strip under one view column (the column may be scrolled
// partly or wholly out of sight).
inline QRect sectionRect(const QTableView* view, const QWidget* strip, int logical)
{
    const QHeaderView* header = view->horizontalHeader();
    const int x = cellSpan(view, strip).x() + header->sectionViewportPosition(logical);
    return {x, 0, header->sectionSize(logical), strip->height()};
}

// Calls onChange whenever the columns move under the strip.
template <typename F>
void followColumns(QTableView* view, QWidget* strip, F onChange)
{
    QHeaderView* header = view->horizontalHeader();
    QObject::connect(header, &QHeaderView::sectionResized, strip, onChange);
    QObject::connect(header, &QHeaderView::sectionMoved, strip, onChange);
    QObject::connect(header, &QHeaderView::geometriesChanged, strip, onChange);
    QObject::connect(header, &QHeaderView::sectionCountChanged, strip, onChange);
    QObject::connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, strip, onChange);
}

} // namespace gridstrip
