/*
 * Presents one SELECT as a read-only Qt table model without loading the whole result. setQuery()
 * builds a GridQuery and counts the rows with it; data() then reads fixed-size pages on demand
 * through page(). Each row is read as the list m_readFields, and m_readIndex maps a lower-cased
 * field to its position, so columns, key fields and extra fields share one read. Filtering and
 * sorting replace the query's conditions or order and drop every cached page; filtering also
 * counts the rows again.
 */
#include "core/grid/SqlGridModel.h"

#include "core/Database.h"
#include "core/grid/GridValueFormat.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Enough pages for a screen and the scroll around it, without holding the table.
constexpr int cachedPages = 8;

} // namespace

SqlGridModel::SqlGridModel(Database& db, QObject* parent) : QAbstractTableModel(parent), m_db(db) {}

SqlGridModel::~SqlGridModel() = default;

void SqlGridModel::setQuery(const QString& baseSelect, const QVariantList& baseParams,
                            const QList<GridColumn>& columns, const QStringList& keyFields,
                            const QStringList& extraFields)
{
    QStringList readFields;
    QHash<QString, int> readIndex;
    // Fields are kept once, compared in lower case after GridQuery::checkedField. The first
    // spelling keeps its position, so the columns always come first in a row.
    auto addField = [&](const QString& field) {
        const QString key = GridQuery::checkedField(field).toLower();
        if (readIndex.contains(key))
            return;
        readIndex.insert(key, int(readFields.size()));
        readFields << field;
    };
    for (const GridColumn& c : columns)
        addField(c.field);
    QStringList keys = keyFields;
    // With no key fields every column becomes a key, both for the tie-breaking order and for
    // rowKey().
    if (keys.isEmpty())
        for (const GridColumn& c : columns)
            keys << c.field;
    for (const QString& f : keys)
        addField(f);
    for (const QString& f : extraFields)
        addField(f);

    // The query is built before beginResetModel(), so a failure this early leaves the model and
    // its view untouched.
    auto query = std::make_unique<GridQuery>(m_db.dialect(), baseSelect, baseParams);
    query->setFilters(m_filters);

    beginResetModel();
    m_query = std::move(query);
    m_columns = columns;
    m_keyFields = keys;
    m_readFields = readFields;
    m_readIndex = readIndex;
    // A new query drops the previous sort, so order() gives the key fields alone.
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    m_sortFolded = false;
    m_query->setOrder(order());
    forgetPages();
    m_rowCount = 0;
    // endResetModel() must run even when counting throws, or the view would stay mid-reset. The
    // model keeps zero rows, and the error goes on to the caller.
    try {
        recount();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
    Q_EMIT rowsRecounted();
}

int SqlGridModel::columnOfField(const QString& field) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void SqlGridModel::setPageSize(int rows)
{
    beginResetModel();
    // At least one row per page, because rowValue() divides by the page size.
    m_pageSize = qMax(1, rows);
    forgetPages();
    endResetModel();
}

void SqlGridModel::recount()
{
    if (!m_query)
        return;
    const GridQuery::Statement s = m_query->count();
    m_rowCount = m_db.scalar(s.sql, s.params).toInt();
}

void SqlGridModel::forgetPages()
{
    m_pages.clear();
    m_pageUse.clear();
    // Clearing m_failed lets the next paint try again after a refresh, a sort or a new page size.
    m_failed = false;
}

void SqlGridModel::refresh()
{
    beginResetModel();
    forgetPages();
    try {
        recount();
    } catch (...) {
        // Until this point the old count still stands; on failure it drops to zero, so no row
        // points into pages that cannot be read.
        m_rowCount = 0;
        endResetModel();
        throw;
    }
    endResetModel();
    Q_EMIT rowsRecounted();
}

void SqlGridModel::setFilters(const GridFilters& filters)
{
    for (const GridFilter& f : filters)
        GridQuery::checkedField(f.field);
    m_filters = filters;
    // Filters are stored even without a query, and setQuery() hands them to the next one.
    if (!m_query)
        return;
    m_query->setFilters(filters);
    refresh();
}

QList<GridQuery::OrderTerm> SqlGridModel::order() const
{
    QList<GridQuery::OrderTerm> terms;
    QString sorted;
    // Example: with key fields (id) and column "nom" sorted descending, the terms are nom
    // descending, then id ascending. A sorted column that is also a key appears only once.
    if (m_sortColumn >= 0) {
        sorted = m_columns.at(m_sortColumn).field;
        terms.append({sorted, m_sortOrder == Qt::DescendingOrder, m_sortFolded});
    }
    // The key fields make the order total, so that a row never shows on two
    // pages nor on none when equal values straddle a page boundary.
    for (const QString& key : m_keyFields)
        if (key.compare(sorted, Qt::CaseInsensitive) != 0)
            terms.append({key, false});
    return terms;
}

void SqlGridModel::sort(int column, Qt::SortOrder order)
{
    // An out-of-range column, such as -1, means key order.
    const int wanted = column >= 0 && column < m_columns.size() ? column : -1;
    // Whether the column holds text is settled before forgetPages(), while the cached pages can
    // still answer without a query.
    const bool folded = wanted >= 0 && holdsText(wanted);
    beginResetModel();
    m_sortColumn = wanted;
    m_sortOrder = order;
    m_sortFolded = folded;
    if (m_query)
        m_query->setOrder(this->order());
    forgetPages();
    endResetModel();
}

bool SqlGridModel::holdsText(int column) const
{
    const int position = m_readIndex.value(m_columns.at(column).field.toLower(), -1);
    // The first non-null cached value decides.
    for (const Page& rows : m_pages)
        for (const QVariantList& row : rows)
            if (!row.at(position).isNull())
                return row.at(position).typeId() == QMetaType::QString;
    if (!m_query)
        return false;
    // With nothing cached, one sample value from the database decides. An error reads as "not
    // text", so sort() never throws from here.
    try {
        const GridQuery::Statement s = m_query->sample(m_columns.at(column).field);
        return m_db.scalar(s.sql, s.params).typeId() == QMetaType::QString;
    } catch (const DatabaseError&) {
        // The pages will fail the same way and say so.
        return false;
    }
}

QVariantList SqlGridModel::summaries(const QList<std::pair<int, GridSummary::Kind>>& requests)
{
    QVariantList values;
    QStringList expressions;
    bool any = false;
    for (const auto& [column, kind] : requests) {
        const GridSummary summary{kind, {}};
        // A None or invalid request becomes a NULL select item, so result column i still answers
        // request i.
        if (kind == GridSummary::Kind::None || column < 0 || column >= m_columns.size() || !m_query) {
            expressions << u"NULL"_s;
        } else {
            expressions << summary.sqlAggregate(GridQuery::column(m_columns.at(column).field));
            any = true;
        }
        values << QVariant();
    }
    // When no request is valid, no query runs and every value stays null.
    if (!any)
        return values;
    const GridQuery::Statement s = m_query->aggregates(expressions);
    QSqlQuery q = m_db.select(s.sql, s.params);
    // Only the first result row is read; when there is none, every value stays null.
    if (q.next())
        for (qsizetype i = 0; i < values.size(); ++i)
            values[i] = q.value(int(i));
    return values;
}

const SqlGridModel::Page* SqlGridModel::page(int pageNumber) const
{
    // A cache hit moves the page to the back of m_pageUse, the most recently used end.
    if (const auto it = m_pages.constFind(pageNumber); it != m_pages.constEnd()) {
        m_pageUse.removeOne(pageNumber);
        m_pageUse.append(pageNumber);
        return &it.value();
    }
    // After a failure nothing is read until forgetPages() clears m_failed.
    if (m_failed || !m_query)
        return nullptr;
    Page rows;
    try {
        const GridQuery::Statement s = m_query->page(m_readFields, m_pageSize, pageNumber * m_pageSize);
        QSqlQuery q = m_db.select(s.sql, s.params);
        // Counted as soon as the select returns, even if reading its rows then fails.
        ++m_pagesFetched;
        while (q.next()) {
            QVariantList row;
            row.reserve(m_readFields.size());
            for (qsizetype i = 0; i < m_readFields.size(); ++i)
                row << q.value(int(i));
            rows << row;
        }
    } catch (const DatabaseError& e) {
        // Once is enough: the view would ask again for every cell it paints.
        m_failed = true;
        Q_EMIT queryFailed(e.message());
        return nullptr;
    }
    // Evicts the least recently used pages until there is room, so at most cachedPages pages are
    // held. A failed read returns earlier and evicts nothing.
    while (m_pageUse.size() >= cachedPages)
        m_pages.remove(m_pageUse.takeFirst());
    m_pageUse.append(pageNumber);
    // The returned pointer lasts only until the cache changes again.
    return &*m_pages.insert(pageNumber, rows);
}

QVariant SqlGridModel::rowValue(int row, const QString& field) const
{
    // Rows outside the counted range give null without any read.
    if (row < 0 || row >= m_rowCount)
        return {};
    const int position = m_readIndex.value(field.toLower(), -1);
    if (position < 0)
        return {};
    // Example: at 200 rows a page, row 450 is in page 450 / 200 = 2, which is read at offset 400,
    // and is row 450 % 200 = 50 of it.
    const Page* rows = page(row / m_pageSize);
    const int inPage = row % m_pageSize;
    // The last page may be short, and the table may have shrunk since it was counted; both cases
    // give null.
    if (!rows || inPage >= rows->size())
        return {};
    return rows->at(inPage).at(position);
}

QVariantList SqlGridModel::rowKey(int row) const
{
    QVariantList key;
    for (const QString& f : m_keyFields)
        key << rowValue(row, f);
    return key;
}

std::optional<int> SqlGridModel::findRow(const QVariantList& key)
{
    if (!m_query || key.size() != m_keyFields.size())
        return std::nullopt;
    const GridQuery::Statement s = m_query->position(m_keyFields, key);
    const QVariant position = m_db.scalar(s.sql, s.params);
    if (!position.isValid() || position.isNull())
        return std::nullopt;
    // The query gives a 1-based position; model rows are 0-based.
    return position.toInt() - 1;
}

int SqlGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int SqlGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SqlGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const GridColumn& column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // DisplayRole formats the value, while EditRole and UserRole give it raw; both read the
        // page if needed.
        return gridformat::display(rowValue(index.row(), column.field), column.displayFormat);
    case Qt::EditRole:
    case Qt::UserRole:
        return rowValue(index.row(), column.field);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    default:
        return {};
    }
}

QVariant SqlGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).caption;
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}
