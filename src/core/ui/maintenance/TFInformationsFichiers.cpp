/*
 * Lists each table with its row count from TableInformation in a read-only, single-row-selection
 * grid of two columns. actualiser reloads the grid on the "Actualiser" button and each time the
 * program shows the window. A DatabaseError goes to the prompter, which is the built-in
 * GuiPrompter unless setPrompter replaced it.
 */
#include "core/ui/maintenance/TFInformationsFichiers.h"

#include "core/Database.h"
#include "core/maintenance/TableInformation.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFInformationsFichiers::TFInformationsFichiers(Database& db, QWidget* parent)
    : QWidget(parent), m_db(db), m_grid(new QTableWidget(0, 2, this))
{
    setWindowTitle(u"Informations fichiers"_s);

    m_grid->setHorizontalHeaderLabels({u"Fichier"_s, u"Nb fiches"_s});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // Each row is one text line tall plus 6 pixels of padding.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_grid->setAlternatingRowColors(true);

    auto* BActualiser = new QPushButton(u"Actualiser"_s, this);
    connect(BActualiser, &QPushButton::clicked, this, &TFInformationsFichiers::actualiser);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BActualiser);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    resize(360, 520);
    // The 360 by 520 size is only the default; a geometry kept under this key replaces it.
    WindowPlacement::keep(this, u"InformationFichiers"_s);
}

void TFInformationsFichiers::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and do
    // not query the database again.
    if (!event->spontaneous())
        actualiser();
}

void TFInformationsFichiers::actualiser()
{
    QList<TableRowCount> rows;
    // When the read fails, the error is shown and rows stays empty, so the grid ends up cleared
    // rather than showing old counts.
    try {
        WaitCursor wait;
        rows = TableInformation(m_db).read();
    } catch (const DatabaseError& e) {
        m_prompter->error(e.message());
    }
    // Dropping to zero rows first deletes every old item before the new rows are filled in.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        m_grid->setItem(int(i), 0, new QTableWidgetItem(rows.at(i).table));
        auto* count = new QTableWidgetItem(QString::number(rows.at(i).rows));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(int(i), 1, count);
    }
}
