#include "core/ui/grid/GridColumnChooser.h"

#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/GridTexts.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

GridColumnChooser::GridColumnChooser(DataGrid* grid) : QDialog(grid), m_grid(grid), m_list(new QListWidget(this))
{
    setWindowTitle(gridtexts::customizationTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    auto* close = new QPushButton(gridtexts::close(), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_loading)
            return;
        const int column = item->data(Qt::UserRole).toInt();
        m_grid->setColumnVisible(column, item->checkState() == Qt::Checked);
        // The grid keeps one column at least; show what it really did.
        if (m_grid->isColumnVisible(column) != (item->checkState() == Qt::Checked))
            QMetaObject::invokeMethod(this, &GridColumnChooser::reload, Qt::QueuedConnection);
    });
    reload();
    resize(260, 360);
}

void GridColumnChooser::reload()
{
    m_loading = true;
    m_list->clear();
    for (const QString& field : m_grid->visualOrder()) {
        const int column = m_grid->columnOfField(field);
        auto* item = new QListWidgetItem(m_grid->columns().at(column).caption, m_list);
        item->setData(Qt::UserRole, column);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(m_grid->isColumnVisible(column) ? Qt::Checked : Qt::Unchecked);
    }
    m_loading = false;
}
