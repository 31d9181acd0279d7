#pragma once

#include "core/grid/GridFilter.h"

#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <utility>

// What a DataGrid puts between itself and a model that does not sort nor
// filter by itself: captions, display formats, sorting on the raw values and
// the grid's filter done in memory with the same rules as the SQL one.
class GridProxyModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    struct Column {
        int sourceColumn = -1;
        QString caption;
        QString displayFormat;
    };

    explicit GridProxyModel(QObject* parent = nullptr);

    void setColumns(const QList<Column>& columns);
    // Each filter with the source column it reads.
    void setGridFilters(const QList<std::pair<int, GridFilter>>& filters);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QHash<int, Column> m_columns; // by source column
    QList<std::pair<int, GridFilter>> m_filters;
};
