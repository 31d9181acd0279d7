#include "sacem/ui/OriginalPublishersModel.h"

using namespace Qt::StringLiterals;

OriginalPublishersModel::OriginalPublishersModel(OriginalPublishers& service, QList<GeneralContract> contracts,
                                                 QObject* parent)
    : QAbstractTableModel(parent)
    , m_service(service)
{
    for (const GeneralContract& contract : contracts) {
        if (!contract.code.isEmpty() && (m_contracts.isEmpty() || m_contracts.last().code != contract.code))
            m_contracts << contract;
    }
    reload();
}

QString OriginalPublishersModel::choiceText(const GeneralContract& c)
{
    return c.code + u" — "_s + c.assignorCae + u" / "_s + c.assigneeCae + u" — "_s + c.assignorName + u" / "_s
        + c.assigneeName;
}

void OriginalPublishersModel::reload()
{
    beginResetModel();
    m_rows = m_service.all();
    endResetModel();
}

const OriginalPublisher* OriginalPublishersModel::publisher(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int OriginalPublishersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OriginalPublishersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OriginalPublishersModel::data(const QModelIndex& index, int role) const
{
    const OriginalPublisher* row = publisher(index.row());
    if (!row || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    switch (index.column()) {
    case ContractColumn:
        return row->contract;
    case NameColumn:
        return row->name;
    case CaeColumn:
        return row->cae;
    default:
        return {};
    }
}

bool OriginalPublishersModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const OriginalPublisher* row = publisher(index.row());
    if (!row || role != Qt::EditRole || index.column() != ContractColumn)
        return false;
    const QString code = value.toString();
    if (code == row->contract)
        return true;
    if (!m_service.setContract(row->id, code))
        return false;
    // The holder's CAE number changed with it; the order by name did not.
    const qint64 id = row->id;
    for (const OriginalPublisher& fresh : m_service.all()) {
        if (fresh.id == id) {
            m_rows[index.row()] = fresh;
            break;
        }
    }
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

Qt::ItemFlags OriginalPublishersModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return index.column() == ContractColumn ? flags | Qt::ItemIsEditable : flags;
}

QVariant OriginalPublishersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ContractColumn:
        return u"N° Contrat"_s;
    case NameColumn:
        return u"Nom Ayant droit"_s;
    case CaeColumn:
        return u"Code CAE"_s;
    default:
        return {};
    }
}
