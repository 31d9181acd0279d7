#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// The few rows of one work (its shares, its releases, its phono lines...)
// held in memory for a DataGrid: column i shows fields[i]. Booleans show as
// ticks. Cells are read-only unless an editor is set for their field: a
// typed value is handed to it, and the value it gives back (the one stored)
// is kept; no value refuses the change.
class WorkFormRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using Editor = std::function<std::optional<QVariant>(int row, const QString& field, const QVariant& value)>;

    explicit WorkFormRowsModel(QStringList fields, QObject* parent = nullptr);

    const QStringList& fields() const { return m_fields; }
    void setBooleanFields(const QStringList& fields);
    void setEditor(const QStringList& editableFields, Editor editor);

    void setRows(QList<QVariantMap> rows);
    const QList<QVariantMap>& rows() const { return m_rows; }
    QVariant value(int row, const QString& field) const;
    // Changes a value without asking the editor.
    void setValue(int row, const QString& field, const QVariant& value);
    int appendRow(const QVariantMap& values);
    void removeRowAt(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_fields;
    QSet<QString> m_booleans;
    QSet<QString> m_editable;
    Editor m_editor;
    QList<QVariantMap> m_rows;
};
