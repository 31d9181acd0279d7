/*
 * A modal list of servers, each row a name and a protocol. choose fills it, runs it and returns
 * the index of the row taken with "Ok" or a double-click, or nothing. accept stores the selected
 * row in m_chosen. done clears m_chosen for any result other than Accepted, so chosenIndex holds a
 * value only after an acceptance.
 */
#include "core/ui/TFChoixServeur.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFChoixServeur::TFChoixServeur(QWidget* parent)
    : QDialog(parent)
    , m_list(new QTreeWidget(this))
    , BAnnuler(new QPushButton(u"Annuler"_s, this))
    , BOk(new QPushButton(u"Ok"_s, this))
{
    setWindowTitle(u"Choix du serveur"_s);
    setModal(true);

    m_list->setColumnCount(2);
    m_list->setHeaderLabels({u"Serveur"_s, u"Protocole"_s});
    // A flat list: no branch decorations and no expanding.
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows can be selected but not edited.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(true);
    // The name column fits its content; the protocol column takes the rest of the width.
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionsMovable(false);

    // Enter takes the current row through "Ok". "Annuler" never becomes the default button.
    BOk->setDefault(true);
    BOk->setAutoDefault(true);
    BAnnuler->setAutoDefault(false);

    connect(BOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click selects the row, then takes the same path as "Ok".
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        m_list->setCurrentItem(item);
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BAnnuler);
    buttons->addWidget(BOk);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    resize(360, 220);
}

void TFChoixServeur::setServers(const QList<ServerCandidate>& servers)
{
    m_list->clear();
    // A choice from an earlier list must not survive the refill.
    m_chosen.reset();
    for (const ServerCandidate& server : servers)
        m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{server.name, server.protocol}));
    // An empty list leaves nothing selected, so "Ok" then acts as "Annuler".
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void TFChoixServeur::accept()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // The row's top-level index, or -1 when nothing is selected. With three servers and the second
    // one selected, row is 1.
    const int row = selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.constFirst());
    // "Ok" with nothing selected takes nothing, like "Annuler".
    if (row < 0) {
        reject();
        return;
    }
    m_chosen = row;
    QDialog::accept();
}

void TFChoixServeur::done(int result)
{
    // Escape, the title bar and reject all come through here and clear the choice.
    if (result != QDialog::Accepted)
        m_chosen.reset();
    QDialog::done(result);
}

std::optional<int> TFChoixServeur::choose(const QList<ServerCandidate>& servers, QWidget* parent)
{
    // The dialog lives on the stack and is destroyed on return, so the index is read before that.
    TFChoixServeur dialog(parent);
    dialog.setServers(servers);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenIndex();
}
