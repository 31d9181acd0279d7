#include "commerce/ui/TFFicheRecueil.h"

#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/WorkDropTarget.h"
#include "catalogue/ui/WorkFormFields.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/config/NumberEdit.h"
#include "core/ui/grid/DataGrid.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kKind = u"RECUEILS"_s;
const QString kDragHint = u"Faites glisser une oeuvre depuis la liste des oeuvres pour la rattacher à ce recueil"_s;
const QString kMissing = u"Ce recueil n'existe plus : un autre poste l'a supprimé."_s;


GridColumn column(const QString& field, const QString& caption, int width)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

} // namespace

TFFicheRecueil::TFFicheRecueil(Database& db, Prompter& prompter, SongBookRecord book, QWidget* parent)
    : RecordCard(prompter, kKind, u"FicheRecueils"_s, parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_book(std::move(book))
    , m_binder(new RecordFieldBinder(prompter, this))
{
    setObjectName(u"TFFicheRecueil"_s);
    setWindowTitle(u"Fiche recueil"_s);
    okButton()->setText(u"Enregistrer"_s);
    cancelButton()->setText(u"Annuler les modifications"_s);

    auto* tabs = new QTabWidget(body());
    tabs->addTab(buildGeneralPage(), u"Généralités"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);

    showBook();
}

QWidget* TFFicheRecueil::buildGeneralPage()
{
    auto* page = new QWidget(this);
    m_isbn = new QLineEdit(page);
    m_isbn->setObjectName(u"isbn"_s);
    m_isbn->setMaximumWidth(180);
    m_authors = new QLineEdit(page);
    m_authors->setObjectName(u"auteurs"_s);
    m_title = new QLineEdit(page);
    m_title->setObjectName(u"titre"_s);
    m_share = new NumberEdit(page);
    m_share->setObjectName(u"pctrevers"_s);
    m_share->setDisplayPattern(u"##0.00 %"_s);
    m_share->setAcceptance([](double percent) { return percent >= 0 && percent <= 100; });
    m_share->setMaximumWidth(100);
    m_count = new QSpinBox(page);
    m_count->setObjectName(u"nbo"_s);
    // The direct rights of the book are divided by this number: never 0.
    m_count->setRange(1, 9999);
    m_count->setMaximumWidth(90);
    m_binder->bind(u"isbn"_s, m_isbn);
    m_binder->bind(u"auteurs"_s, m_authors);
    m_binder->bind(u"titre"_s, m_title);
    m_binder->bind(u"pctrevers"_s, m_share);

    auto* form = new QFormLayout;
    form->addRow(u"N° ISBN"_s, m_isbn);
    form->addRow(u"Auteurs"_s, m_authors);
    form->addRow(u"Titre"_s, m_title);
    form->addRow(u"% revers."_s, m_share);
    form->addRow(u"Nb oeuvres"_s, m_count);

    m_box = new QGroupBox(u"Oeuvres rattachées"_s, page);
    m_model = new SqlGridModel(m_db, this);
    m_grid = new DataGrid(m_box);
    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(u"FicheRecueils/gOeuvres"_s);
    m_grid->setFooterVisible(false);
    m_grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->view()->setToolTip(kDragHint);
    new WorkDropTarget(m_grid->view()->viewport(), QString::fromLatin1(kWorkListMimeType),
                       [this](const QStringList& cocvs) { attachWorks(cocvs); });
    connect(m_grid, &DataGrid::activated, this, &TFFicheRecueil::openCurrentWork);

    auto* hint = new QLabel(kDragHint, m_box);
    hint->setWordWrap(true);
    m_detach = new QPushButton(u"Détacher"_s, m_box);
    m_detach->setToolTip(u"Détacher l'oeuvre sélectionnée de ce recueil"_s);
    m_detach->setAutoDefault(false);
    connect(m_detach, &QPushButton::clicked, this, &TFFicheRecueil::detacher);
    auto* under = new QHBoxLayout;
    under->addWidget(hint, 1);
    under->addWidget(m_detach, 0, Qt::AlignTop);
    auto* boxLayout = new QVBoxLayout(m_box);
    boxLayout->addWidget(m_grid, 1);
    boxLayout->addLayout(under);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_box, 1);
    return page;
}

TFFicheRecueil* TFFicheRecueil::open(ListWindowManager& windows, Database& db, Prompter& prompter, int id)
{
    if (id == 0)
        return windows.showNewWindow<TFFicheRecueil>(db, prompter, SongBookStore::blank());
    for (QWidget* window : windows.windows()) {
        auto* card = qobject_cast<TFFicheRecueil*>(window);
        if (card && card->songBookId() == id) {
            windows.activate(card);
            return card;
        }
    }
    std::optional<SongBookRecord> book;
    try {
        book = SongBookStore(db).load(id);
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return nullptr;
    }
    if (!book) {
        prompter.error(kMissing);
        return nullptr;
    }
    return windows.showNewWindow<TFFicheRecueil>(db, prompter, std::move(*book));
}

void TFFicheRecueil::showBook()
{
    m_binder->applyWidths(m_book);
    showFields();
    reloadWorks();
}

void TFFicheRecueil::showFields()
{
    m_binder->load(m_book);
    // An empty number counts as one work when the rights are divided: it
    // shows as 1, and stays empty unless changed.
    const QVariant count = m_book.value(u"nbo"_s);
    m_count->setValue(count.isNull() ? 1 : int(count.toLongLong()));
}

SongBookRecord TFFicheRecueil::currentRecord() const
{
    SongBookRecord book = m_book;
    m_binder->store(book);
    if (!(m_book.value(u"nbo"_s).isNull() && m_count->value() == 1))
        book.setValue(u"nbo"_s, m_count->value());
    return book;
}

bool TFFicheRecueil::isEditing() const
{
    return currentRecord().isModified();
}

QString TFFicheRecueil::listKind() const
{
    return kKind;
}

void TFFicheRecueil::refresh()
{
    // A card that is closing has nothing left to show.
    if (!isVisible())
        return;
    reloadWorks();
}

void TFFicheRecueil::reloadWorks()
{
    try {
        if (m_grid->sqlModel() && m_worksOf == m_book.id()) {
            m_grid->refresh();
            return;
        }
        // First shown, or a new song book just numbered.
        const SqlSelect works = SongBookStore::worksOf(m_book.id());
        const int sortColumn = m_grid->sqlModel() ? m_grid->sortColumn() : -1;
        const Qt::SortOrder sortOrder = m_grid->sqlModel() ? m_grid->sortOrder() : Qt::AscendingOrder;
        m_model->setQuery(works.sql, works.params,
                          {column(u"cocv"_s, u"COCV"_s, 100), column(u"titrelong"_s, u"Titre"_s, 360)},
                          {u"cocv"_s});
        m_worksOf = m_book.id();
        if (!m_grid->sqlModel())
            m_grid->setModel(m_model);
        if (sortColumn >= 0)
            m_grid->sortByColumn(sortColumn, sortOrder);
        else if (m_grid->sortColumn() < 0)
            m_grid->sortByColumn(1, Qt::AscendingOrder);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}

QString TFFicheRecueil::closeQuestion() const
{
    return u"Ce recueil n'est pas enregistré. \r\nEnregistrer la fiche ?"_s;
}

bool TFFicheRecueil::save()
{
    SongBookRecord book = currentRecord();
    QString refused;
    try {
        refused = SongBookStore(m_db).save(book);
    } catch (const DatabaseError& e) {
        refused = e.message();
    }
    if (!refused.isEmpty()) {
        m_prompter.error(refused);
        return false;
    }
    const bool numbered = m_book.isNew();
    m_book = book;
    if (numbered)
        reloadWorks();
    return true;
}

void TFFicheRecueil::discard()
{
    showFields();
}

int TFFicheRecueil::attachWorks(const QStringList& cocvs)
{
    if (cocvs.isEmpty())
        return 0;
    // Attachments of a song book not stored yet would belong to no book.
    if (m_book.isNew() && !save())
        return 0;
    int attached = 0;
    try {
        attached = SongBookStore(m_db).attachWorks(m_book.id(), cocvs);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    reloadWorks();
    return attached;
}

void TFFicheRecueil::detacher()
{
    const int row = m_grid->currentRow();
    if (row < 0 || m_book.isNew())
        return;
    const QString cocv = m_model->rowValue(row, u"cocv"_s).toString();
    if (m_prompter.ask(u"Détacher (retirer) cette oeuvre du recueil ?"_s, Choices::YesNo, Answer::Yes) != Answer::Yes)
        return;
    try {
        SongBookStore(m_db).detachWork(m_book.id(), cocv);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    reloadWorks();
}

void TFFicheRecueil::openCurrentWork(int row)
{
    if (row < 0)
        return;
    const QString cocv = m_model->rowValue(row, u"cocv"_s).toString();
    if (const auto& open = CatalogueNavigator::instance().openWork)
        open(cocv);
}
