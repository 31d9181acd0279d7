#pragma once

#include "core/grid/GridColumn.h"
#include "core/grid/GridFilter.h"
#include "core/grid/GridQuery.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <optional>

class Database;

// A read-only table over one SELECT that opens at once on hundreds of
// thousands of rows: it counts them, then reads only the pages the view
// shows (LIMIT/OFFSET), keeping a few of them. Sorting, filtering and the
// footer summaries are done by the database on the whole set.
//
// Model column i is columns[i]. DisplayRole is the text formatted with the
// column's display format, Qt::UserRole (and EditRole) the raw value.
//
// setQuery(), refresh(), setFilters() and summaries() throw DatabaseError
// for their caller to show. What the view triggers itself (sort() on a
// header click, reading a page while painting) cannot throw: a failure there
// is emitted as queryFailed() and leaves the rows empty.
class SqlGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit SqlGridModel(Database& db, QObject* parent = nullptr);
    ~SqlGridModel() override;

    // baseSelect is a SELECT built from fixed pieces whose values are bound
    // (baseParams, "?" placeholders). Each column's field, each key field and
    // each extra field must be a plain name of the SELECT's result.
    // keyFields identify one row: they are the order when no column is
    // sorted and break ties after the sorted column; empty means every column.
    // extraFields are read with the rows without being columns (see rowValue()).
    void setQuery(const QString& baseSelect, const QVariantList& baseParams, const QList<GridColumn>& columns,
                  const QStringList& keyFields = {}, const QStringList& extraFields = {});

    const QList<GridColumn>& columns() const { return m_columns; }
    const QStringList& keyFields() const { return m_keyFields; }
    int columnOfField(const QString& field) const; // -1 when absent

    // Rows per read; the cache keeps a handful of pages.
    void setPageSize(int rows);
    int pageSize() const { return m_pageSize; }

    // Counts again and forgets every page read.
    void refresh();

    void setFilters(const GridFilters& filters);
    const GridFilters& filters() const { return m_filters; }

    // The column sorted (-1: the key order) and its direction.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // Footer values of the filtered rows, one per request, in a single query.
    // A Kind::None request gives a null value.
    QVariantList summaries(const QList<std::pair<int, GridSummary::Kind>>& requests);

    // Any field read with the row (column, key or extra field); reads the page if needed.
    QVariant rowValue(int row, const QString& field) const;
    // The values of the key fields of a row, for findRow() after a refresh.
    QVariantList rowKey(int row) const;
    // The row that holds these key values now, if it still passes the filter.
    std::optional<int> findRow(const QVariantList& key);

    // Pages read from the database since the model was made (for tests and tuning).
    int pagesFetched() const { return m_pagesFetched; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // A read triggered by the view failed; message is "error text, empty line, SQL".
    void queryFailed(const QString& message) const;
    // The rows were counted again (new query, refresh or filter): summaries
    // are out of date. Sorting does not emit it.
    void rowsRecounted();

private:
    using Page = QList<QVariantList>;

    const Page* page(int pageNumber) const;
    void recount();
    void forgetPages();
    QList<GridQuery::OrderTerm> order() const;
    bool holdsText(int column) const;

    Database& m_db;
    std::unique_ptr<GridQuery> m_query;
    QList<GridColumn> m_columns;
    QStringList m_keyFields;
    // Fields read for each row: the columns, then key and extra fields not among them.
    QStringList m_readFields;
    QHash<QString, int> m_readIndex; // lower-case field -> position in m_readFields
    GridFilters m_filters;
    int m_rowCount = 0;
    int m_pageSize = 200;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sortFolded = false;

    mutable QHash<int, Page> m_pages;
    mutable QList<int> m_pageUse; // least recently used first
    mutable int m_pagesFetched = 0;
    mutable bool m_failed = false;
};
