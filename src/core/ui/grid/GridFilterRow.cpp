/*
 * Builds one clearable line edit per grid column, keeps each field laid over its column's section
 * as the header and horizontal scroll change, and turns the typed texts into contains-filters.
 * Each keystroke restarts a single-shot 400 ms timer whose timeout emits changed, so a burst of
 * typing yields one emission. Return stops the timer and emits at once. filters() pairs edit i
 * with grid column i, so rebuild must run again whenever the grid's column list changes.
 */
#include "core/ui/grid/GridFilterRow.h"

#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/GridStrip.h"

#include <QLineEdit>

GridFilterRow::GridFilterRow(DataGrid* grid, QTableView* view, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_view(view)
{
    // A count over a large table for every key typed would make typing lag.
    m_pause.setSingleShot(true);
    m_pause.setInterval(400);
    connect(&m_pause, &QTimer::timeout, this, &GridFilterRow::changed);
    gridstrip::followColumns(view, this, [this] { place(); });
}

void GridFilterRow::rebuild()
{
    // The old fields are deleted before new ones are made, so after a rebuild the index of each
    // field in m_edits is again its grid column number.
    qDeleteAll(m_edits);
    m_edits.clear();
    for (qsizetype i = 0; i < m_grid->columns().size(); ++i) {
        auto* edit = new QLineEdit(this);
        edit->setClearButtonEnabled(true);
        connect(edit, &QLineEdit::textChanged, this, [this] { m_pause.start(); });
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            m_pause.stop();
            Q_EMIT changed();
        });
        m_edits << edit;
    }
    place();
}

GridFilters GridFilterRow::filters() const
{
    GridFilters result;
    for (qsizetype i = 0; i < m_edits.size(); ++i) {
        const QString text = m_edits.at(i)->text().trimmed();
        // Text that trims to nothing adds no filter, so a field holding only spaces filters
        // nothing.
        if (!text.isEmpty())
            result << GridFilter::contains(m_grid->columns().at(i).field, text);
    }
    return result;
}

void GridFilterRow::clear()
{
    for (QLineEdit* edit : std::as_const(m_edits))
        edit->clear();
    m_pause.stop();
}

QSize GridFilterRow::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

void GridFilterRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void GridFilterRow::place()
{
    const QRect span = gridstrip::cellSpan(m_view, this);
    for (qsizetype i = 0; i < m_edits.size(); ++i) {
        QLineEdit* edit = m_edits.at(i);
        const int logical = m_grid->logicalOfColumn(int(i));
        // A grid column with no view section (logical < 0), or with a hidden section, gets an
        // empty rect and its field is hidden.
        const bool shown = logical >= 0 && !m_view->horizontalHeader()->isSectionHidden(logical);
        const QRect cell = shown ? gridstrip::sectionRect(m_view, this, logical).intersected(span) : QRect();
        // A section scrolled wholly outside the viewport's span also intersects to empty, so its
        // field is hidden rather than drawn over the strip's edge.
        edit->setVisible(!cell.isEmpty());
        if (!cell.isEmpty())
            edit->setGeometry(cell.adjusted(0, 1, -1, -1));
    }
}
