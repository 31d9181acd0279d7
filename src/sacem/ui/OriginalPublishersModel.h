#pragma once

#include "sacem/GeneralContracts.h"
#include "sacem/OriginalPublishers.h"

#include <QAbstractTableModel>

// The original publishers as the attribution grid shows them: the contract
// number (chosen among the general contracts, the only editable column), the
// holder's name and its CAE number. A contract chosen is stored at once
// through the service, which also gives the holder the assignor's CAE number.
class OriginalPublishersModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ContractColumn, NameColumn, CaeColumn, ColumnCount };

    OriginalPublishersModel(OriginalPublishers& service, QList<GeneralContract> contracts,
                            QObject* parent = nullptr);

    void reload();
    const OriginalPublisher* publisher(int row) const;
    // The contracts a row may take, one per code, in code order.
    const QList<GeneralContract>& contracts() const { return m_contracts; }
    // "code — codes and names of the parties", as the drop-down shows a contract.
    static QString choiceText(const GeneralContract& contract);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    OriginalPublishers& m_service;
    QList<GeneralContract> m_contracts;
    QList<OriginalPublisher> m_rows;
};
