/*
 * Sits between a DataGrid and its source model. Display text is formatted from the source's edit
 * value with the column's display format, horizontal headers take the column captions, rows are
 * filtered in memory, and sorting compares edit values. Columns and filters are keyed by source
 * column number. Sorting is not dynamic, so edits and setColumns leave the row order alone until a
 * new sort. A changed filter list re-tests the rows at once.
 */
#include "core/ui/grid/GridProxyModel.h"

#include "core/NameOrder.h"
#include "core/TextFolding.h"
#include "core/grid/GridValueFormat.h"

GridProxyModel::GridProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Sorting on EditRole compares the raw values rather than the formatted text.
    setSortRole(Qt::EditRole);
    // Rows stay where they are while being edited; the order is made again
    // when the user sorts.
    setDynamicSortFilter(false);
}

void GridProxyModel::setColumns(const QList<Column>& columns)
{
    m_columns.clear();
    for (const Column& c : columns)
        m_columns.insert(c.sourceColumn, c);
    // Captions may have changed, so views are told to re-read every horizontal header. With no
    // columns there is no range to announce.
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridProxyModel::setGridFilters(const QList<std::pair<int, GridFilter>>& filters)
{
    // Setting an equal list skips invalidateFilter, which would re-test every source row.
    if (filters == m_filters)
        return;
    m_filters = filters;
    invalidateFilter();
}

QVariant GridProxyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // UserRole returns the raw edit value through the proxy, while DisplayRole is formatted here.
    if (role == Qt::UserRole)
        return QSortFilterProxyModel::data(index, Qt::EditRole);
    if (role == Qt::DisplayRole) {
        const QModelIndex source = mapToSource(index);
        const auto column = m_columns.constFind(source.column());
        if (column != m_columns.constEnd())
            return gridformat::display(sourceModel()->data(source, Qt::EditRole), column->displayFormat);
    }
    return QSortFilterProxyModel::data(index, role);
}

QVariant GridProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const auto column = m_columns.constFind(section);
        if (column != m_columns.constEnd())
            return column->caption;
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool GridProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // A row is kept only when it passes every filter.
    for (const auto& [sourceColumn, filter] : m_filters) {
        const QVariant raw = sourceModel()->data(sourceModel()->index(sourceRow, sourceColumn, sourceParent), Qt::EditRole);
        if (filter.kind == GridFilter::Kind::Equals) {
            // An Equals filter with a null value keeps only rows whose value is null. Otherwise
            // the raw value must compare equal.
            if (filter.value.isNull() ? !raw.isNull() : raw != filter.value)
                return false;
            continue;
        }
        const QString wanted = foldForSearch(filter.value.toString());
        const QString shown = gridformat::display(raw, m_columns.value(sourceColumn).displayFormat);
        // The row is kept when the folded text matches either the formatted display or the raw
        // value's string.
        if (!foldForSearch(shown).contains(wanted) && !foldForSearch(raw.toString()).contains(wanted))
            return false;
    }
    return true;
}

bool GridProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // Texts sort as in the SQL lists and the drop-downs.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return nameorder::less(a.toString(), b.toString());
    // Any other pair, such as a string against a number, uses the base comparison.
    return QSortFilterProxyModel::lessThan(left, right);
}
