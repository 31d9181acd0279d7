#include "catalogue/ui/WorkFormRowsModel.h"

WorkFormRowsModel::WorkFormRowsModel(QStringList fields, QObject* parent)
    : QAbstractTableModel(parent)
    , m_fields(std::move(fields))
{
}

void WorkFormRowsModel::setBooleanFields(const QStringList& fields)
{
    m_booleans = QSet<QString>(fields.cbegin(), fields.cend());
}

void WorkFormRowsModel::setEditor(const QStringList& editableFields, Editor editor)
{
    m_editable = QSet<QString>(editableFields.cbegin(), editableFields.cend());
    m_editor = std::move(editor);
}

void WorkFormRowsModel::setRows(QList<QVariantMap> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QVariant WorkFormRowsModel::value(int row, const QString& field) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).value(field) : QVariant();
}

void WorkFormRowsModel::setValue(int row, const QString& field, const QVariant& value)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].insert(field, value);
    const int column = int(m_fields.indexOf(field));
    if (column >= 0)
        Q_EMIT dataChanged(index(row, column), index(row, column));
}

int WorkFormRowsModel::appendRow(const QVariantMap& values)
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows << values;
    endInsertRows();
    return row;
}

void WorkFormRowsModel::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

int WorkFormRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int WorkFormRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant WorkFormRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_fields.size())
        return {};
    const QString& field = m_fields.at(index.column());
    const QVariant value = m_rows.at(index.row()).value(field);
    if (m_booleans.contains(field)) {
        // A tick says it better than "true"; the text stays empty.
        if (role == Qt::CheckStateRole)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::UserRole)
        return value;
    return {};
}

bool WorkFormRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size())
        return false;
    const QString& field = m_fields.at(index.column());
    if (!m_editable.contains(field) || !m_editor)
        return false;
    const std::optional<QVariant> kept = m_editor(index.row(), field, value);
    if (!kept)
        return false;
    m_rows[index.row()].insert(field, *kept);
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags WorkFormRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() < m_fields.size() && m_editable.contains(m_fields.at(index.column())))
        flags |= Qt::ItemIsEditable;
    return flags;
}
