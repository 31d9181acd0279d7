#include "core/ui/config/SettingsGridTab.h"

#include "core/settings/SettingsTableModel.h"
#include "core/ui/config/SettingsGridBinding.h"
#include "core/ui/config/SettingsGrids.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

SettingsGridTab::SettingsGridTab(SettingsTableModel* model, const QStringList& captions,
                                 const GridTabCommands& commands, QWidget* parent)
    : QWidget(parent), m_model(model), m_grid(makeSettingsGrid(this))
{
    model->setParent(this);
    for (int i = 0; i < captions.size() && i < model->columnCount(); ++i)
        model->setHeaderData(i, Qt::Horizontal, captions.at(i));
    m_delegate = bindSettingsGrid(m_grid, model);

    auto* layout = new QVBoxLayout(this);
    m_body = new QHBoxLayout;
    m_body->addWidget(m_grid, 1);
    m_buttons = new QHBoxLayout;

    if (commands.toolBar) {
        auto* bar = new QToolBar(this);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QAction* add = bar->addAction(commands.newCaption);
        add->setEnabled(commands.newEnabled);
        QAction* remove = bar->addAction(commands.deleteCaption);
        connect(add, &QAction::triggered, this, &SettingsGridTab::addNew);
        connect(remove, &QAction::triggered, this, &SettingsGridTab::deleteCurrent);
        layout->addWidget(bar);
        layout->addLayout(m_body, 1);
        return;
    }
    auto* add = new QPushButton(commands.newCaption, this);
    add->setEnabled(commands.newEnabled);
    auto* remove = new QPushButton(commands.deleteCaption, this);
    connect(add, &QPushButton::clicked, this, &SettingsGridTab::addNew);
    connect(remove, &QPushButton::clicked, this, &SettingsGridTab::deleteCurrent);
    addButton(add);
    addButton(remove);
    layout->addLayout(m_body, 1);
    m_buttons->addStretch(1);
    layout->addLayout(m_buttons);
}

void SettingsGridTab::addButton(QPushButton* button)
{
    // Enter in a field of the window must not press a button.
    button->setAutoDefault(false);
    const int stretch = m_buttons->count() > 0 && m_buttons->itemAt(m_buttons->count() - 1)->spacerItem()
        ? m_buttons->count() - 1
        : m_buttons->count();
    m_buttons->insertWidget(stretch, button);
}

void SettingsGridTab::setSidePanel(QWidget* panel)
{
    m_body->addWidget(panel);
}

void SettingsGridTab::addNew()
{
    const int row = m_model->appendRow();
    if (row < 0)
        return;
    m_grid->setFocus();
    const int column = m_model->fieldColumn(m_model->definition().firstField);
    placeCursor(m_grid, row, column);
    m_grid->scrollTo(m_grid->currentIndex());
}

void SettingsGridTab::deleteCurrent()
{
    const QModelIndex current = m_grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (m_model->deleteRowAsked(row))
        placeCursor(m_grid, row, current.isValid() ? current.column() : 0);
}
