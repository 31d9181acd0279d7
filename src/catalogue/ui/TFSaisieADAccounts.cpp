/*
 * Shows one detail table of a holder in an editable grid with "new" and "delete" buttons, and
 * gives each cell an editor that fits its column. The delegate asks the model for a lookup list
 * per column and uses a drop-down where one exists, or a one-line edit shaped by the column's
 * field definition otherwise. The panel writes a row back through the model's leaveRow when the
 * cursor moves to another row; when that is refused, it moves the cursor back to the model's
 * pending row once the current event is done. Both buttons first commit any open editor, so that
 * text still being typed counts before rows are added or deleted.
 */
#include "catalogue/ui/TFSaisieADAccounts.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Null when the index belongs to a model of another class, such as a proxy; the delegate then
// falls back to the default editors.
const HolderDetailModel* detailModel(const QModelIndex& index)
{
    return qobject_cast<const HolderDetailModel*>(index.model());
}

} // namespace

QWidget* HolderDetailDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const HolderDetailModel* model = detailModel(index);
    if (!model)
        return QStyledItemDelegate::createEditor(parent, option, index);
    // A non-null list marks a lookup column. The first item is blank, with a null value, so that a
    // cell can be emptied.
    if (const QList<LookupItem>* items = model->lookup(index.column())) {
        auto* combo = new QComboBox(parent);
        combo->addItem(QString(), QVariant());
        for (const LookupItem& item : *items)
            combo->addItem(item.label, item.key);
        return combo;
    }
    // The field definitions are read by column number, so the model's columns must follow the
    // order of its definition's fields.
    const SettingsField& field = model->definition().fields.at(index.column());
    // Dates are typed as they read ("31/01/2025"), so that Tab goes on to the next cell.
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    if (field.kind == FieldKind::Date)
        edit->setPlaceholderText(u"jj/mm/aaaa"_s);
    // A width of zero or less sets no length limit.
    if (field.kind == FieldKind::Text && field.width > 0)
        edit->setMaxLength(field.width);
    if (field.kind == FieldKind::Real || field.kind == FieldKind::Integer)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

void HolderDetailDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A value missing from the list, or a null one, selects the blank item at index 0.
        const int found = combo->findData(index.data(Qt::EditRole));
        combo->setCurrentIndex(found < 0 ? 0 : found);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void HolderDetailDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The blank item writes a null value into the model.
        model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // The model receives the text as typed, dates included, and gets to interpret it itself.
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

HolderDetailPanel::HolderDetailPanel(HolderDetailModel* model, const QStringList& captions,
                                     const HolderDetailCommands& commands, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_grid(new QTableView(this))
    , m_new(new QPushButton(commands.newCaption, this))
    , m_delete(new QPushButton(commands.deleteCaption, this))
{
    // Captions are applied in column order, the first caption to column 0.
    for (int i = 0; i < captions.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, captions.at(i));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new HolderDetailDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row height follows the font, with 8 pixels of room for the editor.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    // Only the first Text column stretches; the others keep the widths set in setHolderKey.
    for (int i = 0; i < m_model->columnCount(); ++i) {
        if (m_model->definition().fields.at(i).kind == FieldKind::Text) {
            m_grid->horizontalHeader()->setSectionResizeMode(i, QHeaderView::Stretch);
            break;
        }
    }
    m_new->setToolTip(commands.newHint);
    m_new->setStatusTip(commands.newHint);
    // Without autoDefault, Enter pressed in the grid does not click a button.
    m_new->setAutoDefault(false);
    m_delete->setAutoDefault(false);

    // The row is stored when the cursor leaves it; a refused row keeps the cursor.
    HolderDetailModel* rows = m_model;
    // The lambda captures these two pointers by value rather than this.
    QTableView* grid = m_grid;
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [grid, rows](const QModelIndex& current, const QModelIndex& previous) {
                // Nothing more is done when there was no previous row, when the move stays on the
                // same row, or when leaveRow accepts the row it leaves; in every other case the
                // row was refused.
                if (!previous.isValid() || current.row() == previous.row() || rows->leaveRow(previous.row()))
                    return;
                // The change of current index is made from a zero-delay timer, after the selection
                // model has finished with this change. QPointer covers a grid destroyed before the
                // timer fires. The column is kept, or set to 0 when there is no current index.
                QPointer<QTableView> view(grid);
                const int column = current.isValid() ? current.column() : 0;
                QTimer::singleShot(0, grid, [view, rows, column] {
                    // The pending row may have been stored or dropped before the timer fires; in
                    // that case the cursor stays where it went.
                    if (view && rows->hasPending())
                        view->setCurrentIndex(rows->index(rows->pendingRow(), column));
                });
            });
    connect(m_new, &QPushButton::clicked, this, &HolderDetailPanel::addNew);
    connect(m_delete, &QPushButton::clicked, this, &HolderDetailPanel::deleteCurrent);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_new);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

void HolderDetailPanel::setHolderKey(const QString& key)
{
    m_model->setHolderKey(key);
    // Without a key nothing can be added, so the button is disabled.
    m_new->setEnabled(!key.isEmpty());
    for (int i = 0; i < m_model->columnCount(); ++i)
        m_grid->setColumnWidth(i, m_model->lookup(i) ? 150 : m_model->definition().fields.at(i).kind == FieldKind::Text ? 220 : 100);
}

void HolderDetailPanel::addNew()
{
    // The cell being typed goes into the model before a row is appended.
    commitEditor();
    const int row = m_model->appendRow();
    // A negative row means the model added none.
    if (row < 0)
        return;
    // fieldColumn may return -1 when the first field is not a column; qMax then falls back to
    // column 0.
    const QModelIndex first = m_model->index(row, qMax(0, m_model->fieldColumn(m_model->definition().firstField)));
    // The grid gets focus first, so that the editor opened by edit() receives the keys.
    m_grid->setFocus();
    m_grid->setCurrentIndex(first);
    m_grid->edit(first);
}

void HolderDetailPanel::deleteCurrent()
{
    commitEditor();
    const QModelIndex current = m_grid->currentIndex();
    // With no current cell, row 0 is used; the check below returns early when the table is empty,
    // so -1 is never passed on.
    const int row = current.isValid() ? current.row() : (m_model->rowCount() > 0 ? 0 : -1);
    if (m_model->rowCount() == 0)
        return;
    m_model->deleteRowAsked(row);
}

void HolderDetailPanel::commitEditor()
{
    // The open editor is a child of the viewport; the focus may be deeper
    // inside it (the date field of a date editor).
    QWidget* editor = QApplication::focusWidget();
    // Climbs from the focused widget to the direct child of the viewport. When the focus is
    // outside the grid, the loop ends on null and nothing happens.
    while (editor && editor->parentWidget() != m_grid->viewport())
        editor = editor->parentWidget();
    if (!editor)
        return;
    // commitData and closeEditor are protected slots of QAbstractItemView, so they are called by
    // name through the meta-object system. With NoHint, closing the editor does not move to
    // another cell or open a new editor.
    QMetaObject::invokeMethod(m_grid, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(m_grid, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}
