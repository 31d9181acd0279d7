#pragma once

#include "catalogue/HolderDetailModel.h"

#include <QStyledItemDelegate>
#include <QWidget>

class QPushButton;
class QTableView;

// The commands of one detail grid of the card.
struct HolderDetailCommands {
    QString newCaption;
    QString newHint;
    QString deleteCaption;
};

// One table of the holder's money (payments, exceptional credits,
// balances) in an editable grid, with its "new" and "delete" buttons. The
// row the cursor leaves is stored; the card stores or drops a pending row
// when it closes.
class HolderDetailPanel : public QWidget {
    Q_OBJECT
public:
    HolderDetailPanel(HolderDetailModel* model, const QStringList& captions, const HolderDetailCommands& commands,
                      QWidget* parent = nullptr);

    HolderDetailModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* deleteButton() const { return m_delete; }

    // Rows can be added only to a holder that is stored (he has a key).
    void setHolderKey(const QString& key);
    // Appends a row for the holder and starts editing its first field.
    void addNew();
    void deleteCurrent();
    // Ends the cell being typed in, so that its value counts as pending.
    void commitEditor();

private:
    HolderDetailModel* m_model;
    QTableView* m_grid;
    QPushButton* m_new;
    QPushButton* m_delete;
};

// The cell editors of those grids: the company from a drop-down, dates with
// their calendar, the others as typed.
class HolderDetailDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
