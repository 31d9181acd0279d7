#include "catalogue/ui/TFListeAD.h"

#include "catalogue/CatalogueSearch.h"
#include "catalogue/DirectoryExport.h"
#include "catalogue/RightsHolders.h"
#include "catalogue/WorkGroups.h"
#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFListeADDuplicates.h"
#include "catalogue/ui/TFRevAdAllOeu.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/maintenance/TFChangeCodeCle.h"
#include "core/ui/report/ReportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDrag>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

GridColumn column(const QString& field, const QString& caption, int width)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

const QList<GridColumn> kColumns{column(u"codecle"_s, u"Code clé"_s, 100), column(u"nom"_s, u"Nom"_s, 320)};

} // namespace

TFListeAD::TFListeAD(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_tabs(new QTabWidget(this))
    , m_grid(new DataGrid(this))
{
    setObjectName(u"TFListeAD"_s);
    setWindowTitle(u"Liste des ayants droit"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    buildMenus(layout);
    layout->addWidget(m_tabs, 1);

    m_tabs->addTab(buildSearchPage(), u"Recherche"_s);
    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(u"ListeAD/Grille"_s);
    m_tabs->addTab(m_grid, u"Liste"_s);
    // The list shows once something was searched.
    m_tabs->setTabVisible(1, false);

    connect(m_grid, &DataGrid::activated, this, [this](int) { modifier(); });
    m_grid->view()->viewport()->installEventFilter(this);

    WindowPlacement::keep(this, u"ListeAD"_s);
    m_name->setFocus();
}

TFListeAD::~TFListeAD() = default;

QWidget* TFListeAD::buildSearchPage()
{
    auto* page = new QWidget(this);
    m_name = new QLineEdit(page);
    m_name->setObjectName(u"ENom"_s);
    m_name->setToolTip(u"* = joker"_s);
    m_name->setStatusTip(u"* = joker"_s);
    m_key = new QLineEdit(page);
    m_key->setObjectName(u"ECodeCle"_s);
    m_groups = new QCheckBox(u"Groupes d'AD"_s, page);
    BRechercher = new QPushButton(u"Rechercher"_s, page);
    BRechercher->setObjectName(u"BRechercher"_s);
    BRechercher->setDefault(true);
    connect(BRechercher, &QPushButton::clicked, this, &TFListeAD::rechercher);

    // "<Entrée>" is text, not markup.
    auto* hint = new QLabel(page);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setText(u"Pour obtenir la liste complète (comme avant), appuyez simplement sur <Entrée> ou cliquez sur "
                  u"[Rechercher]  --->"_s);

    auto* form = new QFormLayout;
    form->addRow(u"Nom de l'ayant droit"_s, m_name);
    form->addRow(u"Code clé contient..."_s, m_key);
    form->addRow(QString(), m_groups);

    auto* go = new QHBoxLayout;
    go->addWidget(hint, 1);
    go->addWidget(BRechercher);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addLayout(go);
    layout->addStretch(1);
    return page;
}

QAction* TFListeAD::addCommand(QMenu* menu, const QString& caption, void (TFListeAD::*slot)())
{
    QAction* action = menu->addAction(caption);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    else
        action->setEnabled(false); // its window comes with a later part of the program
    m_commands << action;
    return action;
}

void TFListeAD::buildMenus(QVBoxLayout* layout)
{
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(u"&Fichier"_s);
    QAction* create = addCommand(file, u"&Créer un ayant droit"_s, &TFListeAD::creer);
    QAction* modify = addCommand(file, u"&Modifier un ayant droit"_s, &TFListeAD::modifier);
    QAction* refresh = addCommand(file, u"Actualiser"_s, &TFListeAD::actualiser);
    file->addSeparator();
    addCommand(file, u"Exporter l'annuaire"_s, &TFListeAD::exporterAnnuaire);
    addCommand(file, u"Changer le code clé"_s, &TFListeAD::changerCodeCle);
    file->addSeparator();
    addCommand(file, u"Supprimer l'ayant droit sélectionné"_s, &TFListeAD::supprimer);

    QMenu* search = bar->addMenu(u"&Recherche"_s);
    addCommand(search, u"Chercher d'éventuels doublons"_s, &TFListeAD::chercherDoublons);

    QMenu* reports = bar->addMenu(u"&Rapports"_s);
    addCommand(reports, u"Calcul de rentabilité nette"_s, &TFListeAD::rentabiliteNette);
    addCommand(reports, u"Calcul de rentabilité pondérée"_s, &TFListeAD::rentabilitePonderee);

    QMenu* special = bar->addMenu(u"Spécial"_s);
    addCommand(special, u"Créer un groupe d'oeuvres"_s, &TFListeAD::creerGroupeOeuvres);
    addCommand(special, u"Attribuer un reversement sur toutes les oeuvres"_s, &TFListeAD::attribuerReversement);

    create->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    modify->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    auto* tools = new QToolBar(this);
    tools->setIconSize(QSize(16, 16));
    tools->addAction(create);
    tools->addAction(modify);
    tools->addAction(refresh);

    layout->setMenuBar(bar);
    layout->addWidget(tools);
}

QAction* TFListeAD::action(const QString& caption) const
{
    for (QAction* a : m_commands) {
        if (a->text() == caption)
            return a;
    }
    return nullptr;
}

void TFListeAD::keyPressEvent(QKeyEvent* event)
{
    // Enter anywhere on the search page runs the search, as a default button would.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_tabs->currentIndex() == 0) {
        rechercher();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TFListeAD::runSearch(bool keepCurrentRow)
{
    const cataloguesearch::RightsHolderCriteria criteria{m_name->text(), m_key->text(), m_groups->isChecked()};
    const SqlSelect select = cataloguesearch::rightsHolders(m_db.dialect(), criteria);
    const QVariantList current = keepCurrentRow && m_model && m_grid->currentRow() >= 0
        ? m_model->rowKey(m_grid->currentRow())
        : QVariantList();
    const int sortColumn = m_model ? m_grid->sortColumn() : -1;
    const Qt::SortOrder sortOrder = m_model ? m_grid->sortOrder() : Qt::AscendingOrder;

    // A new model, given to the grid only once its query ran: a failed
    // search leaves the list as it was.
    auto* model = new SqlGridModel(m_db, this);
    try {
        WaitCursor wait;
        model->setQuery(select.sql, select.params, kColumns, {u"id"_s});
    } catch (const DatabaseError& e) {
        delete model;
        m_prompter.error(e.message());
        return false;
    }
    m_grid->setModel(model);
    delete m_model;
    m_model = model;
    m_grid->sortByColumn(sortColumn >= 0 ? sortColumn : m_grid->columnOfField(u"nom"_s), sortOrder);

    if (!current.isEmpty()) {
        try {
            if (const std::optional<int> row = m_model->findRow(current))
                m_grid->setCurrentRow(*row);
        } catch (const DatabaseError&) {
            // The rows are there; only the cursor stays on the first one.
        }
    }
    if (m_grid->currentRow() < 0 && m_model->rowCount() > 0)
        m_grid->setCurrentRow(0);
    return true;
}

void TFListeAD::rechercher()
{
    if (!runSearch(false))
        return;
    m_tabs->setTabVisible(1, true);
    m_tabs->setCurrentIndex(1);
    m_grid->view()->setFocus();
}

void TFListeAD::refresh()
{
    if (m_model)
        m_grid->refresh();
}

void TFListeAD::actualiser()
{
    if (!runSearch(true))
        return;
    m_tabs->setTabVisible(1, true);
    m_tabs->setCurrentIndex(1);
}

QString TFListeAD::selectedKey() const
{
    const int row = m_model ? m_grid->currentRow() : -1;
    return row >= 0 ? m_model->rowValue(row, u"codecle"_s).toString() : QString();
}

QString TFListeAD::selectedName() const
{
    const int row = m_model ? m_grid->currentRow() : -1;
    return row >= 0 ? m_model->rowValue(row, u"nom"_s).toString() : QString();
}

void TFListeAD::creer()
{
    // An empty key opens the card on a new holder.
    if (const auto& open = CatalogueNavigator::instance().openRightsHolder)
        open(QString());
}

void TFListeAD::modifier()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    if (const auto& open = CatalogueNavigator::instance().openRightsHolder)
        open(key);
}

void TFListeAD::exporterAnnuaire()
{
    const QString directory =
        m_exportDirectory.isEmpty() ? QCoreApplication::applicationDirPath() : m_exportDirectory;
    QString path;
    try {
        WaitCursor wait;
        path = DirectoryExport(m_db).write(directory, QDate::currentDate());
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    } catch (const std::exception& e) {
        m_prompter.error(QString::fromUtf8(e.what()));
        return;
    }
    m_prompter.inform(u"Export terminé : "_s + path);
}

void TFListeAD::changerCodeCle()
{
    TFChangeCodeCle window(m_db, m_prompter, selectedKey(), this);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    if (window.exec() == QDialog::Accepted)
        ListWindowManager::refreshLists(listKind());
}

void TFListeAD::supprimer()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    if (m_prompter.ask(u"Voulez-vous vraiment supprimer cet ayant droit ?\r\nCette opération est irréversible."_s,
                       Choices::YesCancel, Answer::Cancel)
        != Answer::Yes)
        return;
    try {
        rightsholders::remove(m_db, key);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    // Rows that are gone must not stay on screen to be opened.
    refresh();
}

void TFListeAD::chercherDoublons()
{
    Report report;
    try {
        WaitCursor wait;
        report = duplicateKeysReport(m_db);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    showReport(report);
}

void TFListeAD::showReport(const Report& report)
{
    if (m_reportViewer)
        m_reportViewer(report);
    else
        ReportPreview::preview(report, m_prompter, this, report.title);
}

void TFListeAD::creerGroupeOeuvres()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    QString name;
    try {
        WaitCursor wait;
        name = workgroups::createFromRightsHolder(m_db, key, selectedName());
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    ListWindowManager::refreshLists(u"GROUPESOE"_s);
    m_prompter.inform(u"Groupe "_s + name + u" créé !"_s);
}

void TFListeAD::attribuerReversement()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    TFRevAdAllOeu(m_db, m_prompter, key, selectedName(), this).exec();
}

bool TFListeAD::eventFilter(QObject* watched, QEvent* event)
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

void TFListeAD::startDrag()
{
    if (!m_model)
        return;
    QStringList keys;
    for (int row : m_grid->selectedRows())
        keys << m_model->rowValue(row, u"codecle"_s).toString();
    if (keys.isEmpty())
        return;
    auto* carried = new QMimeData;
    carried->setData(QString::fromLatin1(kRightsHolderListMimeType), keys.join(u'\n').toUtf8());
    auto* drag = new QDrag(m_grid->view());
    drag->setMimeData(carried);
    drag->exec(Qt::CopyAction | Qt::LinkAction);
}
