#include "distributions/ui/GridPicker.h"

#include "core/TextFolding.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <optional>

using namespace Qt::StringLiterals;

// The rows of a picker, plus at most one row for a key that none of them
// holds, so that a stored value survives being shown.
class GridPickerModel final : public QAbstractTableModel {
public:
    GridPickerModel(QStringList captions, int searchedColumn, QObject* parent)
        : QAbstractTableModel(parent)
        , m_captions(std::move(captions))
        , m_searchedColumns{searchedColumn}
    {
    }

    void alsoSearch(int column)
    {
        if (!m_searchedColumns.contains(column))
            m_searchedColumns << column;
        foldSearchedColumns();
    }

    void setRows(QList<GridPicker::Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        foldSearchedColumns();
        m_stray.reset();
        endResetModel();
    }

    // The first row whose first searched column starts with the folded text,
    // else the first row whose next searched column does, and so on; -1 when none.
    int firstStartingWith(const QString& folded) const
    {
        for (const QStringList& column : m_folded) {
            for (int row = 0; row < column.size(); ++row) {
                if (column.at(row).startsWith(folded))
                    return row;
            }
        }
        return -1;
    }

    int choices() const { return int(m_rows.size()); }

    // The row holding the key, the stray row made for it if none does.
    int rowOf(const QVariant& key)
    {
        for (int row = 0; row < rowCount(); ++row) {
            if (keyOf(row) == key)
                return row;
        }
        const int stray = int(m_rows.size());
        if (m_stray) {
            m_stray->key = key;
            m_stray->cells = {key.toString()};
            const QModelIndex changed = index(stray, 0);
            Q_EMIT dataChanged(changed, index(stray, columnCount() - 1));
            return stray;
        }
        beginInsertRows({}, stray, stray);
        m_stray = GridPicker::Row{key, {key.toString()}};
        endInsertRows();
        return stray;
    }

    QVariant keyOf(int row) const
    {
        if (row >= 0 && row < m_rows.size())
            return m_rows.at(row).key;
        return m_stray && row == m_rows.size() ? m_stray->key : QVariant();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size()) + (m_stray ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_captions.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::UserRole)
            return keyOf(index.row());
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const GridPicker::Row& row = index.row() < m_rows.size() ? m_rows.at(index.row()) : *m_stray;
        // A stray key is shown in every column, whichever one the field shows.
        if (index.row() >= m_rows.size())
            return row.cells.value(0);
        return row.cells.value(index.column());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_captions.value(section);
        return {};
    }

private:
    void foldSearchedColumns()
    {
        m_folded.clear();
        for (int column : std::as_const(m_searchedColumns)) {
            QStringList folded;
            folded.reserve(m_rows.size());
            for (const GridPicker::Row& row : std::as_const(m_rows))
                folded << foldForSearch(row.cells.value(column));
            m_folded << folded;
        }
    }

    QStringList m_captions;
    QList<int> m_searchedColumns; // the shown one first
    QList<GridPicker::Row> m_rows;
    QList<QStringList> m_folded; // per searched column, each row folded once
    std::optional<GridPicker::Row> m_stray;
};

GridPicker::GridPicker(const QStringList& captions, int shownColumn, QWidget* parent)
    : QComboBox(parent)
    , m_model(new GridPickerModel(captions, shownColumn, this))
    , m_shownColumn(shownColumn)
{
    auto* grid = new QTableView(this);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setShowGrid(false);
    grid->setWordWrap(false);
    setModel(m_model);
    setView(grid);
    setModelColumn(shownColumn);
    setMaxVisibleItems(20);
    // Thousands of works: the field is not sized after every title.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(30);
    connect(this, &QComboBox::activated, this, &GridPicker::keyChosen);
}

void GridPicker::setRows(QList<Row> rows)
{
    const QVariant kept = key();
    m_model->setRows(std::move(rows));
    setKey(kept);
}

int GridPicker::rowCountOfChoices() const
{
    return m_model->choices();
}

QVariant GridPicker::key() const
{
    return m_model->keyOf(currentIndex());
}

void GridPicker::setKey(const QVariant& key)
{
    if (key.isNull() || (key.typeId() == QMetaType::QString && key.toString().isEmpty())) {
        setCurrentIndex(-1);
        return;
    }
    setCurrentIndex(m_model->rowOf(key));
}

void GridPicker::alsoSearch(int column)
{
    m_model->alsoSearch(column);
}

void GridPicker::setColumnWidths(const QList<int>& widths)
{
    auto* grid = static_cast<QTableView*>(view());
    int total = 0;
    for (int column = 0; column < widths.size(); ++column) {
        grid->setColumnWidth(column, widths.at(column));
        total += widths.at(column);
    }
    // The open grid shows its columns whole, however narrow the field.
    grid->setMinimumWidth(total + grid->verticalScrollBar()->sizeHint().width() + 4);
}

void GridPicker::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool typing = !text.isEmpty() && text.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!m_typing.isValid() || m_typing.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    // A space alone opens the list, as in any drop-down list.
    if (!typing || (m_typed.isEmpty() && text == u" "_s)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    m_typed += text;
    m_typing.start();
    event->accept();
    const int row = m_model->firstStartingWith(foldForSearch(m_typed));
    if (row < 0 || row == currentIndex())
        return;
    setCurrentIndex(row);
    Q_EMIT activated(row);
}
