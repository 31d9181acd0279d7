/*
 * Shows an estimate as a two-level tree. Each company gets a bold row with its sum in the amount
 * column, the company's holders sit under it as children, and the grand total goes in a label
 * below. setEstimate rebuilds the model and starts a new group each time the company changes, so
 * rows should arrive grouped by company. Each holder row stores its index in m_rows, and every
 * cell stores its company. Activation, currentHolder, currentCompany and selectHolder use these to
 * map a view index back to the stored row.
 */
#include "statements/ui/EstimateTree.h"

#include "core/FrenchFormat.h"
#include "statements/EstimateListing.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Only column 0 of holder rows has this role. Company rows lack it, which is one way rowIndexAt
// rejects them.
constexpr int kRowIndexRole = Qt::UserRole + 1;
// Every cell of both levels carries its company, so currentCompany works whatever column or level
// holds the cursor.
constexpr int kCompanyRole = Qt::UserRole + 2;
const QString kAmount = u"### ##0.00"_s;
const QString kTotal = u"# ##0.00 €"_s;

QStandardItem* cell(const QString& text, int company, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    // Items are unparented here. Appending them to the model or to a group hands them over.
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setTextAlignment(alignment);
    item->setData(company, kCompanyRole);
    return item;
}

} // namespace

EstimateTree::EstimateTree(QWidget* parent)
    : QWidget(parent), m_view(new QTreeView(this)), m_model(new QStandardItemModel(this)), m_total(new QLabel(this))
{
    m_model->setHorizontalHeaderLabels({u"CodeCle"_s, u"Nom"_s, u"Montant"_s});
    m_view->setModel(m_model);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setExpandsOnDoubleClick(false);
    m_view->setUniformRowHeights(true);
    m_view->header()->setStretchLastSection(false);
    m_view->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_view->setColumnWidth(0, 190);
    m_view->setColumnWidth(2, 280);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = m_total->font();
    bold.setBold(true);
    m_total->setFont(bold);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_total);

    // Activation comes from a double click or Enter. On a holder row, the stored row is emitted.
    // On a company row, the group is expanded or collapsed through its column-0 item, because
    // expandsOnDoubleClick is off.
    connect(m_view, &QTreeView::activated, this, [this](const QModelIndex& index) {
        if (const std::optional<int> row = rowIndexAt(index)) {
            // The row activated is the row of the statement, whatever had the cursor.
            m_view->setCurrentIndex(index);
            Q_EMIT holderActivated(m_rows.at(*row));
        }
        else if (index.isValid())
            m_view->setExpanded(index.siblingAtColumn(0), !m_view->isExpanded(index.siblingAtColumn(0)));
    });
}

QString EstimateTree::groupSumText(double sum)
{
    return u"Montant total : "_s + frenchformat::number(sum, kTotal);
}

void EstimateTree::setEstimate(const QList<EstimateRow>& rows, const QHash<int, QString>& companyNames)
{
    m_rows = rows;
    // The tree is rebuilt from scratch on each call, so earlier expansion and cursor state are
    // lost.
    m_model->removeRows(0, m_model->rowCount());
    QStandardItem* group = nullptr;
    QStandardItem* groupSum = nullptr;
    double sum = 0;
    double total = 0;
    std::optional<int> company;
    for (int i = 0; i < rows.size(); ++i) {
        const EstimateRow& r = rows.at(i);
        // A group opens whenever the company differs from the previous row's. Companies 1, 1, 2, 1
        // therefore give three groups, with company 1 appearing twice. The previous group's sum is
        // written just before the new group replaces it.
        if (!company || *company != r.company) {
            if (groupSum)
                groupSum->setText(groupSumText(sum));
            company = r.company;
            sum = 0;
            group = cell(estimatelisting::companyName(companyNames, r.company), r.company);
            QFont bold = group->font();
            bold.setBold(true);
            group->setFont(bold);
            groupSum = cell({}, r.company, Qt::AlignRight | Qt::AlignVCenter);
            groupSum->setFont(bold);
            m_model->appendRow({group, cell({}, r.company), groupSum});
        }
        QStandardItem* code = cell(r.codecle, r.company);
        // i indexes both rows and m_rows, since m_rows was just copied from rows.
        code->setData(i, kRowIndexRole);
        group->appendRow({code, cell(r.nom, r.company),
                          cell(frenchformat::number(r.amount, kAmount), r.company, Qt::AlignRight | Qt::AlignVCenter)});
        sum += r.amount;
        total += r.amount;
    }
    // The last group has no following company change, so its sum is written here.
    if (groupSum)
        groupSum->setText(groupSumText(sum));
    // An empty estimate leaves the total blank rather than showing zero.
    m_total->setText(rows.isEmpty() ? QString() : frenchformat::number(total, kTotal));
    m_view->expandAll();
    // The cursor is put on the first holder, so currentHolder returns a value right after any
    // non-empty load.
    if (m_model->rowCount() > 0 && m_model->item(0)->rowCount() > 0)
        m_view->setCurrentIndex(m_model->item(0)->child(0)->index());
}

QList<int> EstimateTree::companies() const
{
    QList<int> list;
    for (int i = 0; i < m_model->rowCount(); ++i)
        list.append(m_model->item(i)->data(kCompanyRole).toInt());
    return list;
}

std::optional<int> EstimateTree::rowIndexAt(const QModelIndex& index) const
{
    // Top-level rows have an invalid parent, so company rows give none. The range check rejects an
    // index that does not fit the current m_rows.
    if (!index.isValid() || !index.parent().isValid())
        return std::nullopt;
    const QVariant row = index.siblingAtColumn(0).data(kRowIndexRole);
    if (!row.isValid() || row.toInt() < 0 || row.toInt() >= m_rows.size())
        return std::nullopt;
    return row.toInt();
}

std::optional<EstimateRow> EstimateTree::currentHolder() const
{
    const std::optional<int> row = rowIndexAt(m_view->currentIndex());
    if (!row)
        return std::nullopt;
    return m_rows.at(*row);
}

std::optional<int> EstimateTree::currentCompany() const
{
    const QModelIndex index = m_view->currentIndex();
    if (!index.isValid())
        return std::nullopt;
    return index.data(kCompanyRole).toInt();
}

// Searches every group of the company, comparing codecle with the text of each child's column 0.
// The first match wins.
bool EstimateTree::selectHolder(int company, const QString& codecle)
{
    for (int g = 0; g < m_model->rowCount(); ++g) {
        QStandardItem* group = m_model->item(g);
        if (group->data(kCompanyRole).toInt() != company)
            continue;
        for (int i = 0; i < group->rowCount(); ++i) {
            if (group->child(i)->text() == codecle) {
                m_view->setCurrentIndex(group->child(i)->index());
                return true;
            }
        }
    }
    return false;
}
