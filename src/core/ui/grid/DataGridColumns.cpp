// DataGrid: the columns as the user arranges them, sorting, and the layout
// kept in the user's preferences.

#include "core/ui/grid/DataGrid.h"

#include "core/grid/GridLayout.h"
#include "core/ui/grid/GridColumnChooser.h"
#include "core/ui/grid/GridFilterRow.h"
#include "core/ui/grid/GridFooter.h"
#include "core/ui/grid/GridView.h"

#include <QHeaderView>
#include <QScopedValueRollback>

bool DataGrid::isColumnVisible(int column) const
{
    const int logical = logicalOfColumn(column);
    return logical >= 0 && !m_view->horizontalHeader()->isSectionHidden(logical);
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    const int logical = logicalOfColumn(column);
    if (logical < 0 || isColumnVisible(column) == visible)
        return;
    if (!visible) {
        int shown = 0;
        for (int c = 0; c < m_columns.size(); ++c)
            shown += isColumnVisible(c) ? 1 : 0;
        // A grid without any column could not be given one back from its header menu.
        if (shown <= 1)
            return;
    }
    QHeaderView* header = m_view->horizontalHeader();
    if (!visible)
        m_widths[column] = header->sectionSize(logical);
    header->setSectionHidden(logical, !visible);
    if (visible)
        header->resizeSection(logical, m_widths.at(column));
    layoutTouched();
    m_footer->update();
    if (m_chooser)
        m_chooser->reload();
}

int DataGrid::columnWidth(int column) const
{
    if (column < 0 || column >= m_widths.size())
        return 0;
    return isColumnVisible(column) ? m_view->horizontalHeader()->sectionSize(m_logical.at(column)) : m_widths.at(column);
}

void DataGrid::setColumnWidth(int column, int width)
{
    const int logical = logicalOfColumn(column);
    if (logical < 0 || width <= 0)
        return;
    m_widths[column] = width;
    if (isColumnVisible(column))
        m_view->horizontalHeader()->resizeSection(logical, width);
    layoutTouched();
}

Qt::Alignment DataGrid::columnAlignment(int column) const
{
    return column >= 0 && column < m_alignments.size() ? m_alignments.at(column) : Qt::Alignment();
}

void DataGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= m_alignments.size())
        return;
    m_alignments[column] = alignment;
    layoutTouched();
    m_view->viewport()->update();
    m_footer->update();
}

QStringList DataGrid::visualOrder() const
{
    QList<int> order;
    for (int c = 0; c < m_columns.size(); ++c)
        order << c;
    const QHeaderView* header = m_view->horizontalHeader();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return header->visualIndex(m_logical.at(a)) < header->visualIndex(m_logical.at(b));
    });
    QStringList fields;
    for (int c : order)
        fields << m_columns.at(c).field;
    return fields;
}

void DataGrid::moveColumn(int column, int visualPosition)
{
    const int logical = logicalOfColumn(column);
    if (logical < 0)
        return;
    QHeaderView* header = m_view->horizontalHeader();
    header->moveSection(header->visualIndex(logical), qBound(0, visualPosition, header->count() - 1));
}

void DataGrid::fitColumn(int column)
{
    // Measures the rows in sight only, so it stays quick on a large list.
    if (isColumnVisible(column))
        m_view->resizeColumnToContents(logicalOfColumn(column));
}

void DataGrid::fitAllColumns()
{
    for (int c = 0; c < m_columns.size(); ++c)
        fitColumn(c);
}

void DataGrid::sortByColumn(int column, Qt::SortOrder order)
{
    const int logical = logicalOfColumn(column);
    if (logical >= 0)
        m_view->horizontalHeader()->setSortIndicator(logical, order);
}

void DataGrid::clearSort()
{
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

int DataGrid::sortColumn() const
{
    return columnOfLogical(m_view->horizontalHeader()->sortIndicatorSection());
}

Qt::SortOrder DataGrid::sortOrder() const
{
    return m_view->horizontalHeader()->sortIndicatorOrder();
}

void DataGrid::onSortIndicatorChanged(int, Qt::SortOrder)
{
    layoutTouched();
}

void DataGrid::layoutTouched()
{
    if (m_applyingLayout || m_columns.isEmpty())
        return;
    m_layoutSnapshot = currentLayout();
    m_layoutDirty = true;
}

GridLayout DataGrid::currentLayout() const
{
    GridLayout layout;
    for (const QString& field : visualOrder()) {
        const int c = columnOfField(field);
        layout.columns.append({field, columnWidth(c), isColumnVisible(c), m_alignments.at(c), m_summaries.at(c).kind});
    }
    if (const int sorted = sortColumn(); sorted >= 0) {
        layout.sortField = m_columns.at(sorted).field;
        layout.sortOrder = sortOrder();
    }
    return layout;
}

void DataGrid::applyLayout(const GridLayout& layout)
{
    {
        const QScopedValueRollback applying(m_applyingLayout, true);
        QHeaderView* header = m_view->horizontalHeader();
        int position = 0;
        for (const GridLayout::Column& stored : layout.columns) {
            const int c = columnOfField(stored.field);
            if (c < 0)
                continue;
            const int logical = m_logical.at(c);
            header->moveSection(header->visualIndex(logical), position++);
            m_widths[c] = stored.width;
            header->setSectionHidden(logical, !stored.visible);
            if (stored.visible)
                header->resizeSection(logical, stored.width);
            m_alignments[c] = stored.alignment;
            m_summaries[c].kind = stored.summary;
        }
        const int sorted = columnOfField(layout.sortField);
        if (sorted >= 0)
            header->setSortIndicator(m_logical.at(sorted), layout.sortOrder);
        else
            header->setSortIndicator(-1, Qt::AscendingOrder);
    }
    m_layoutSnapshot = currentLayout();
    recomputeSummaries();
    m_view->viewport()->update();
    m_footer->update();
    if (m_chooser)
        m_chooser->reload();
}

void DataGrid::restoreLayout()
{
    const std::optional<GridLayout> stored =
        m_layoutKey.isEmpty() ? std::nullopt : GridLayout::load(m_layoutKey, m_columns);
    applyLayout(stored.value_or(GridLayout::builtIn(m_columns)));
    m_layoutDirty = false;
}

void DataGrid::saveLayout()
{
    if (m_layoutKey.isEmpty() || m_columns.isEmpty())
        return;
    // The header is empty once the model is gone; the snapshot is the last layout seen.
    if (m_view->horizontalHeader()->count() > 0)
        m_layoutSnapshot = currentLayout();
    m_layoutSnapshot.save(m_layoutKey);
    m_layoutDirty = false;
}

void DataGrid::resetLayout()
{
    applyLayout(GridLayout::builtIn(m_columns));
    m_layoutDirty = true;
}
