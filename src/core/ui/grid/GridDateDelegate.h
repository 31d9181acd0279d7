#pragma once

#include "core/ui/grid/GridCellDelegate.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QDateEdit;

// Editor of a date cell: the date with its calendar, "Aujourd'hui" and
// "Effacer" (which leaves the cell empty).
class GridDateEditor : public QWidget {
    Q_OBJECT

public:
    explicit GridDateEditor(QWidget* parent = nullptr);

    std::optional<QDate> date() const;
    void setDate(const std::optional<QDate>& date);
    QDateEdit* dateEdit() const { return m_edit; }

Q_SIGNALS:
    // A button chose the value: the cell takes it and the editor closes.
    void chosen();

private:
    QDateEdit* m_edit;
};

class GridDateDelegate : public GridCellDelegate {
    Q_OBJECT

public:
    explicit GridDateDelegate(DataGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
