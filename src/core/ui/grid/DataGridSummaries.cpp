// DataGrid: footer summaries and filters.

#include "core/ui/grid/DataGrid.h"

#include "core/DatabaseError.h"
#include "core/grid/GridValueFormat.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/grid/GridFilterRow.h"
#include "core/ui/grid/GridFooter.h"
#include "core/ui/grid/GridProxyModel.h"
#include "core/ui/grid/GridTexts.h"
#include "core/ui/grid/GridView.h"

#include <QHeaderView>
#include <QLabel>
#include <QSqlQueryModel>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

void DataGrid::setSummary(int column, const GridSummary& summary)
{
    if (column < 0 || column >= m_summaries.size())
        return;
    m_summaries[column] = summary;
    layoutTouched();
    recomputeSummaries();
}

GridSummary DataGrid::summary(int column) const
{
    return column >= 0 && column < m_summaries.size() ? m_summaries.at(column) : GridSummary{};
}

QVariant DataGrid::summaryValue(int column) const
{
    return m_summaryValues.value(column);
}

QString DataGrid::summaryText(int column) const
{
    const QVariant value = summaryValue(column);
    if (value.isNull() || !value.isValid())
        return {};
    return gridformat::display(value, summary(column).effectiveFormat(m_columns.at(column).displayFormat));
}

bool DataGrid::columnHoldsNumbers(int column) const
{
    const QAbstractItemModel* viewModel = m_view->model();
    const int logical = logicalOfColumn(column);
    if (!viewModel || logical < 0)
        return false;
    // The first values say what the column holds; a page at most is read.
    const int rows = qMin(viewModel->rowCount(), 50);
    for (int row = 0; row < rows; ++row) {
        const QVariant value = viewModel->index(row, logical).data(Qt::UserRole);
        if (!value.isNull())
            return gridformat::isNumber(value);
    }
    return true;
}

void DataGrid::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

bool DataGrid::isFooterVisible() const
{
    return !m_footer->isHidden();
}

void DataGrid::recomputeSummaries()
{
    m_summaryValues = QVariantList(m_columns.size());
    if (m_sqlModel) {
        QList<std::pair<int, GridSummary::Kind>> requests;
        for (int c = 0; c < m_columns.size(); ++c)
            requests.append({c, m_summaries.at(c).kind});
        try {
            const QVariantList values = m_sqlModel->summaries(requests);
            for (int c = 0; c < values.size() && c < m_summaryValues.size(); ++c)
                m_summaryValues[c] = values.at(c);
        } catch (const DatabaseError& e) {
            onQueryFailed(e.message());
        }
    } else if (m_proxy) {
        for (int c = 0; c < m_columns.size(); ++c) {
            if (m_summaries.at(c).isNone())
                continue;
            SummaryAccumulator accumulator(m_summaries.at(c).kind);
            for (int row = 0; row < m_proxy->rowCount(); ++row)
                accumulator.add(m_proxy->index(row, m_logical.at(c)).data(Qt::UserRole));
            m_summaryValues[c] = accumulator.result();
        }
    }
    widenColumnsToSummaries();
    m_footer->update();
}

void DataGrid::widenColumnsToSummaries()
{
    QHeaderView* header = m_view->horizontalHeader();
    for (int c = 0; c < m_columns.size(); ++c) {
        const int logical = logicalOfColumn(c);
        if (logical < 0 || header->isSectionHidden(logical))
            continue;
        const QString text = summaryText(c);
        if (text.isEmpty())
            continue;
        const int needed = m_footer->widthFor(text);
        if (header->sectionSize(logical) < needed)
            header->resizeSection(logical, needed);
    }
}

void DataGrid::setFilters(const GridFilters& filters)
{
    m_windowFilters = filters;
    applyEffectiveFilters();
}

GridFilters DataGrid::filters() const
{
    return m_windowFilters + m_filterRow->filters();
}

void DataGrid::setFilterRowVisible(bool visible)
{
    m_filterRow->setVisible(visible);
    m_filterStatus->setVisible(visible);
    updateFilterStatus();
}

bool DataGrid::isFilterRowVisible() const
{
    return !m_filterRow->isHidden();
}

void DataGrid::applyEffectiveFilters()
{
    const GridFilters all = filters();
    if (m_sqlModel) {
        try {
            m_sqlModel->setFilters(all);
        } catch (const DatabaseError& e) {
            onQueryFailed(e.message());
        }
    } else if (m_proxy) {
        const auto* sqlModel = qobject_cast<const QSqlQueryModel*>(m_model);
        QList<std::pair<int, GridFilter>> mapped;
        for (const GridFilter& f : all) {
            int source = logicalOfColumn(columnOfField(f.field));
            if (source < 0 && sqlModel)
                source = sqlModel->record().indexOf(f.field);
            if (source >= 0)
                mapped.append({source, f});
        }
        m_proxy->setGridFilters(mapped);
        recomputeSummaries();
    }
    updateFilterStatus();
}

QString DataGrid::filterDescription() const
{
    const GridFilters all = filters();
    if (all.isEmpty())
        return gridtexts::emptyFilter();
    QStringList parts;
    for (const GridFilter& f : all) {
        const int column = columnOfField(f.field);
        const QString name = column >= 0 ? m_columns.at(column).caption : f.field;
        if (f.kind == GridFilter::Kind::Contains)
            parts << name + u" contient « "_s + f.value.toString() + u" »"_s;
        else if (f.value.isNull())
            parts << name + u" est vide"_s;
        else
            parts << name + u" = "_s
                    + gridformat::display(f.value, column >= 0 ? m_columns.at(column).displayFormat : QString());
    }
    return parts.join(u" et "_s);
}

void DataGrid::updateFilterStatus()
{
    m_filterStatus->setText(filterDescription());
}
