#pragma once

#include "statements/StatementEstimate.h"

#include <QHash>
#include <QWidget>
#include <optional>

class QLabel;
class QModelIndex;
class QStandardItemModel;
class QTreeView;

// The grid of the page "Estimation": the rights holders grouped by company,
// each group with its sum ("Montant total : # ##0.00 €"), the grand total
// under the grid.
class EstimateTree final : public QWidget {
    Q_OBJECT

public:
    explicit EstimateTree(QWidget* parent = nullptr);

    void setEstimate(const QList<EstimateRow>& rows, const QHash<int, QString>& companyNames);
    const QList<EstimateRow>& rows() const { return m_rows; }
    // The companies in the order of the groups.
    QList<int> companies() const;

    // The holder row under the cursor; none on a company row or nothing.
    std::optional<EstimateRow> currentHolder() const;
    // The company of the row under the cursor, holder or company row.
    std::optional<int> currentCompany() const;
    // Puts the cursor on the holder's row in that company; false when absent.
    bool selectHolder(int company, const QString& codecle);

    QTreeView* view() const { return m_view; }
    QStandardItemModel* model() const { return m_model; }
    QLabel* totalLabel() const { return m_total; }

    static QString groupSumText(double sum);

Q_SIGNALS:
    // Double click (or Enter) on a holder row.
    void holderActivated(const EstimateRow& row);

private:
    std::optional<int> rowIndexAt(const QModelIndex& index) const;

    QTreeView* m_view;
    QStandardItemModel* m_model;
    QLabel* m_total;
    QList<EstimateRow> m_rows;
};
