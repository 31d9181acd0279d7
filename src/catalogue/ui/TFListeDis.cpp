#include "catalogue/ui/TFListeDis.h"

#include "catalogue/Supports.h"
#include "catalogue/ui/SupportWindowParts.h"
#include "catalogue/ui/TFFicheSupport.h"
#include "catalogue/ui/TFVerifSupport.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/report/TableReport.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/report/ReportPreview.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace supportwindows;

namespace {

const QString kKind = u"DIS"_s;

} // namespace

TFListeDis::TFListeDis(Database& db, Prompter& prompter, ListWindowManager& windows, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_windows(windows)
    , m_model(new SqlGridModel(db, this))
    , m_grid(new DataGrid(this))
    , m_filter(new QLineEdit(this))
    , m_first(distributionrange::numberField(this))
    , m_last(distributionrange::numberField(this))
{
    setObjectName(u"TFListeDis"_s);
    setWindowTitle(u"Liste des supports"_s);

    auto* remove = new QPushButton(u"Supprimer"_s, this);
    remove->setToolTip(u"Supprimer le support"_s);
    auto* check = new QPushButton(u"&Vérifier"_s, this);
    auto* refreshButton = new QPushButton(u"Actualiser"_s, this);
    auto* hits = new QPushButton(u"Hit Parade"_s, this);
    m_filter->setMaximumWidth(160);
    connect(remove, &QPushButton::clicked, this, &TFListeDis::supprimer);
    connect(check, &QPushButton::clicked, this, &TFListeDis::verifier);
    connect(refreshButton, &QPushButton::clicked, this, &TFListeDis::actualiser);
    connect(m_filter, &QLineEdit::returnPressed, this, &TFListeDis::actualiser);
    connect(hits, &QPushButton::clicked, this, &TFListeDis::hitParade);

    auto* bar = new QHBoxLayout;
    bar->addWidget(remove);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(u"Répart."_s, this));
    bar->addWidget(m_first);
    bar->addWidget(new QLabel(u"à"_s, this));
    bar->addWidget(m_last);
    bar->addWidget(check);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(u"Réf. contient"_s, this));
    bar->addWidget(m_filter);
    bar->addWidget(refreshButton);
    bar->addWidget(hits);
    bar->addStretch(1);

    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(u"ListeDis/grille"_s);
    m_grid->setFooterVisible(false);
    m_grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->view()->viewport()->installEventFilter(this);
    connect(m_grid, &DataGrid::activated, this, [this](int row) {
        if (row >= 0)
            ouvrir();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);
    WindowPlacement::keep(this, u"ListeDis"_s);
    try {
        distributionrange::showLatestPeriod(m_db, m_first, m_last);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    actualiser();
}

QString TFListeDis::listKind() const
{
    return kKind;
}

void TFListeDis::refresh()
{
    if (!m_grid->sqlModel())
        return;
    try {
        m_grid->refresh();
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}

void TFListeDis::actualiser()
{
    // The reference filter is upper-cased as typed, as references are.
    const QString typed = m_filter->text().toUpper();
    if (typed != m_filter->text())
        m_filter->setText(typed);
    const SqlSelect select = SupportStore::list(typed);
    try {
        m_model->setQuery(select.sql, select.params,
                          {column(u"reference"_s, u"Référence"_s, 130), column(u"nom"_s, u"Nom"_s, 220),
                           column(u"artiste"_s, u"Artiste"_s, 160), column(u"ean"_s, u"Code barre"_s, 110),
                           column(u"oeuvres"_s, u"Oeuvres"_s, 60, u"0"_s)},
                          {u"id_disque"_s}, {u"refprefixe"_s, u"refsuffixe"_s});
        if (!m_grid->sqlModel())
            m_grid->setModel(m_model);
        if (m_grid->sortColumn() < 0)
            m_grid->sortByColumn(m_grid->columnOfField(u"nom"_s), Qt::AscendingOrder);
        m_grid->setCurrentRow(0);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}

std::optional<SupportReference> TFListeDis::currentReference() const
{
    const int row = m_grid->sqlModel() ? m_grid->currentRow() : -1;
    if (row < 0)
        return std::nullopt;
    return SupportReference{m_model->rowValue(row, u"refprefixe"_s).toString(),
                            m_model->rowValue(row, u"refsuffixe"_s).toString()};
}

QString TFListeDis::currentName() const
{
    const int row = m_grid->sqlModel() ? m_grid->currentRow() : -1;
    return row < 0 ? QString() : m_model->rowValue(row, u"nom"_s).toString();
}

void TFListeDis::supprimer()
{
    const auto reference = currentReference();
    if (!reference)
        return;
    if (m_prompter.ask(SupportStore::removeQuestion(), Choices::YesCancel, Answer::Cancel) != Answer::Yes)
        return;
    try {
        SupportStore(m_db).remove(*reference);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    ListWindowManager::refreshLists(kKind);
    refresh();
}

void TFListeDis::verifier()
{
    const auto reference = currentReference();
    if (!reference)
        return;
    m_windows.showNewWindow<TFVerifSupport>(m_db, m_prompter, *reference, currentName(), m_first->value(),
                                            m_last->value());
}

void TFListeDis::ouvrir()
{
    if (const auto reference = currentReference())
        TFFicheSupport::open(m_windows, m_db, m_prompter, *reference);
}

void TFListeDis::hitParade()
{
    TableReport table;
    table.title = u"HIT PARADE DES SUPPORTS"_s;
    table.addColumn(u"Référence"_s, 35);
    table.addColumn(u"Nom"_s);
    table.addColumn(u"Artiste"_s, 45);
    table.addColumn(u"Oeuvres"_s, 18, Qt::AlignRight, u"0"_s);
    table.addColumn(u"Quantité"_s, 25, Qt::AlignRight, u"# ##0"_s);
    table.grandTotal = false;
    try {
        const SqlSelect select = SupportStore::hitParade();
        QSqlQuery q = m_db.select(select.sql, select.params);
        while (q.next())
            table.addRow({QString(q.value(0).toString() + q.value(1).toString()), q.value(2), q.value(3), q.value(4),
                          q.value(5)});
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    ReportPreview::preview(table, m_prompter, this);
}

bool TFListeDis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid->view()->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        m_pressed = press->button() == Qt::LeftButton;
        m_pressPosition = press->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = false;
    } else if (event->type() == QEvent::MouseMove && m_pressed) {
        auto* move = static_cast<QMouseEvent*>(event);
        if ((move->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
            m_pressed = false;
            startDrag();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFListeDis::startDrag()
{
    QStringList ids;
    for (int row : m_grid->selectedRows())
        ids << m_model->rowValue(row, u"id_disque"_s).toString();
    if (ids.isEmpty())
        return;
    auto* carried = new QMimeData;
    carried->setData(QString::fromLatin1(kSupportListMimeType), ids.join(u'\n').toUtf8());
    auto* drag = new QDrag(m_grid->view());
    drag->setMimeData(carried);
    drag->exec(Qt::CopyAction | Qt::LinkAction);
}
