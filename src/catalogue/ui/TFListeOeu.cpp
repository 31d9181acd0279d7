#include "catalogue/ui/TFListeOeu.h"

#include "catalogue/CatalogueSearch.h"
#include "catalogue/Works.h"
#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFListeOeuModel.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/grid/DataGrid.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kKind = u"OEU"_s;

QList<GridColumn> workColumns()
{
    const auto column = [](const QString& field, const QString& caption, int width) {
        GridColumn c;
        c.field = field;
        c.caption = caption;
        c.width = width;
        return c;
    };
    return {column(u"cocv"_s, u"COCV"_s, 95), column(u"titrelong"_s, u"Titre"_s, 330),
            column(u"cotage"_s, u"N° cotage"_s, 85), column(u"soc"_s, u"Société"_s, 170)};
}

} // namespace

TFListeOeu::TFListeOeu(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_tabs(new QTabWidget(this))
    , m_title(new QLineEdit(this))
    , m_cocv(new QLineEdit(this))
    , m_cotage(new QLineEdit(this))
    , BRechercher(new QPushButton(u"Rechercher"_s, this))
    , m_grid(new DataGrid(this))
    , m_model(new TFListeOeuModel(db, this))
{
    setWindowTitle(u"Liste des oeuvres"_s);

    m_grid->setLayoutKey(u"ListeDesOeuvres/grille"_s);
    m_grid->setPrompter(&m_prompter);
    QTableView* view = m_grid->view();
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setDefaultDropAction(Qt::CopyAction);
    connect(m_grid, &DataGrid::activated, this, [this](int) { modifier(); });
    connect(m_grid, &DataGrid::currentRowChanged, this, [this](int) { updateCommands(); });

    m_tabs->addTab(buildSearchTab(), u"Recherche"_s);
    m_tabs->addTab(m_grid, u"Liste"_s);
    // Nothing to list before the first search.
    m_tabs->setTabVisible(1, false);

    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setIconSize(QSize(16, 16));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_tabs, 1);

    buildCommands();
    for (QAction* a : std::as_const(m_commands)) {
        if (!a->property("inMenu").toBool())
            toolBar->addAction(a);
    }
    auto* actionsButton = new QToolButton(toolBar);
    actionsButton->setText(u"Actions..."_s);
    actionsButton->setPopupMode(QToolButton::InstantPopup);
    actionsButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(actionsButton);
    for (QAction* a : std::as_const(m_commands)) {
        if (a->property("inMenu").toBool())
            menu->addAction(a);
    }
    actionsButton->setMenu(menu);
    toolBar->addSeparator();
    toolBar->addWidget(actionsButton);

    updateCommands();
    WindowPlacement::keep(this, u"ListeDesOeuvres"_s);
    m_title->setFocus();
}

TFListeOeu::~TFListeOeu() = default;

QWidget* TFListeOeu::buildSearchTab()
{
    auto* page = new QWidget(this);
    m_title->setMaxLength(80);
    m_cocv->setMaxLength(10);
    m_cotage->setMaxLength(10);
    const int codeWidth = m_cocv->fontMetrics().horizontalAdvance(u'W') * 12;
    m_cocv->setMaximumWidth(codeWidth);
    m_cotage->setMaximumWidth(codeWidth);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(u"Titre de l'oeuvre"_s, page), 0, 0);
    form->addWidget(m_title, 0, 1);
    form->addWidget(new QLabel(u"* = joker"_s, page), 0, 2);
    form->addWidget(new QLabel(u"Code oeuvre (CoCv)"_s, page), 1, 0);
    form->addWidget(m_cocv, 1, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(u"N° de cotage"_s, page), 2, 0);
    form->addWidget(m_cotage, 2, 1, Qt::AlignLeft);
    form->setColumnStretch(1, 1);
    form->setColumnMinimumWidth(1, 300);

    // A list window is no dialog: Enter in any field is the default button.
    BRechercher->setDefault(true);
    for (QLineEdit* field : {m_title, m_cocv, m_cotage})
        connect(field, &QLineEdit::returnPressed, this, &TFListeOeu::rechercher);
    connect(BRechercher, &QPushButton::clicked, this, &TFListeOeu::rechercher);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BRechercher);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return page;
}

QAction* TFListeOeu::addCommand(const QString& caption, void (TFListeOeu::*run)())
{
    auto* a = new QAction(caption, this);
    if (run)
        connect(a, &QAction::triggered, this, run);
    else
        a->setEnabled(false);
    addAction(a);
    m_commands << a;
    return a;
}

void TFListeOeu::buildCommands()
{
    QStyle* s = style();
    addCommand(u"&Créer"_s, &TFListeOeu::creer)->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    QAction* edit = addCommand(u"&Modifier"_s, &TFListeOeu::modifier);
    edit->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    QAction* remove = addCommand(u"Supprimer"_s, &TFListeOeu::supprimer);
    remove->setIcon(s->standardIcon(QStyle::SP_TrashIcon));
    addCommand(u"Actualiser"_s, &TFListeOeu::actualiser)->setIcon(s->standardIcon(QStyle::SP_BrowserReload));
    QAction* duplicate = addCommand(u"Dupliquer l'oeuvre"_s, &TFListeOeu::dupliquer);
    duplicate->setIcon(s->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_rowCommands = {edit, remove, duplicate};

    // Under "Actions...".
    const QList<std::pair<QString, void (TFListeOeu::*)()>> menu = {
        {u"Faire une correspondance pour cette oeuvre"_s, &TFListeOeu::faireCorrespondance},
        {u"Liste des oeuvres sans AD"_s, &TFListeOeu::listeSansAyantDroit},
        {u"Liste des oeuvres ayant des quote-parts invalides"_s, &TFListeOeu::listeQuotePartsInvalides},
        {u"Changer le code oeuvre"_s, &TFListeOeu::changerCodeOeuvre},
        {u"Recherche d'oeuvres perdues"_s, &TFListeOeu::rechercheOeuvresPerdues},
        {u"Supprimer les oeuvres sans ayant droit (DANGER !)"_s, &TFListeOeu::supprimerSansAyantDroit},
    };
    for (const auto& [caption, run] : menu)
        addCommand(caption, run)->setProperty("inMenu", true);
    m_rowCommands << action(u"Faire une correspondance pour cette oeuvre"_s);
}

QAction* TFListeOeu::action(const QString& caption) const
{
    for (QAction* a : m_commands)
        if (a->text() == caption)
            return a;
    return nullptr;
}

void TFListeOeu::updateCommands()
{
    const bool hasWork = !currentCocv().isEmpty();
    for (QAction* a : std::as_const(m_rowCommands))
        a->setEnabled(hasWork);
}

QSize TFListeOeu::sizeHint() const
{
    // The frame of the main window's area takes this size when no placement is stored.
    return {760, 500};
}

QString TFListeOeu::listKind() const
{
    return kKind;
}

bool TFListeOeu::searched() const
{
    return m_grid->sqlModel() != nullptr;
}

void TFListeOeu::rechercher()
{
    const cataloguesearch::WorkCriteria criteria{m_title->text(), m_cocv->text(), m_cotage->text()};
    const SqlSelect select = cataloguesearch::works(m_db.dialect(), criteria);
    try {
        WaitCursor wait;
        m_model->setQuery(select.sql, select.params, workColumns(), {u"cocv"_s});
        if (!searched())
            m_grid->setModel(m_model);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    m_tabs->setTabVisible(1, true);
    m_tabs->setCurrentIndex(1);
    if (m_model->rowCount() > 0)
        m_grid->setCurrentRow(0);
    m_grid->view()->setFocus();
    updateCommands();
}

QString TFListeOeu::currentCocv() const
{
    if (!searched())
        return {};
    const int row = m_grid->currentRow();
    return row < 0 ? QString() : m_model->rowValue(row, u"cocv"_s).toString();
}

void TFListeOeu::refresh()
{
    ++m_refreshes;
    if (!searched())
        return;
    m_grid->refresh();
    updateCommands();
}

void TFListeOeu::actualiser()
{
    refresh();
}

void TFListeOeu::creer()
{
    // An empty code opens the work form on a new work.
    if (const auto& open = CatalogueNavigator::instance().openWork)
        open(QString());
}

void TFListeOeu::modifier()
{
    const QString cocv = currentCocv();
    if (cocv.isEmpty())
        return;
    if (const auto& open = CatalogueNavigator::instance().openWork)
        open(cocv);
}

void TFListeOeu::supprimer()
{
    const QString cocv = currentCocv();
    if (cocv.isEmpty())
        return;
    if (m_prompter.ask(u"Voulez-vous vraiment supprimer cette oeuvre ?\r\nCette opération est irréversible."_s,
                       Choices::YesCancel, Answer::Cancel)
        != Answer::Yes)
        return;
    try {
        WaitCursor wait;
        works::removeWithRecords(m_db, cocv);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    refresh();
}
