/*
 * Lists taken from the database for the rights-holder card: the holder's works in one tab, and in
 * another the members of his group next to the holders outside it. Both tabs stay empty until
 * open() is called and need a holder key first. The group tab shows a shared empty placeholder
 * model while its lists are closed. It rebuilds both queries after each add, remove, refresh or
 * toggle of the group box, and keeps each grid's cursor row as far as the new row count allows.
 */
#include "catalogue/ui/TFSaisieADLists.h"

#include "catalogue/RightsHolderRecord.h"
#include "catalogue/RightsHolders.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/grid/DataGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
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

// The code and name columns shared by every holder list.
const QList<GridColumn> kHolderColumns{column(u"codecle"_s, u"Code clé"_s, 85), column(u"nom"_s, u"Nom"_s, 165)};

// Opens a list of holders sorted by name (accents and case aside); nullptr
// when the query failed (the user was told).
SqlGridModel* openHolders(Database& db, Prompter& prompter, DataGrid* grid, const SqlSelect& select,
                          QObject* owner)
{
    // The model belongs to owner. On failure it is deleted before it reaches the grid, so the grid
    // keeps the model it had.
    auto* model = new SqlGridModel(db, owner);
    try {
        // Two rows may share a key (duplicates): the name tells them apart.
        model->setQuery(select.sql, select.params, kHolderColumns, {u"codecle"_s, u"nom"_s});
    } catch (const DatabaseError& e) {
        delete model;
        prompter.error(e.message());
        return nullptr;
    }
    grid->setModel(model);
    // The sort column is looked up by field name after the model is set, because the grid only
    // knows its columns from then on.
    grid->sortByColumn(grid->columnOfField(u"nom"_s), Qt::AscendingOrder);
    return model;
}

} // namespace

HolderWorksTab::HolderWorksTab(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_db(db), m_prompter(prompter), m_grid(new DataGrid(this))
{
    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(u"FicheAD/Oeuvres"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
}

void HolderWorksTab::open()
{
    // Opens once: a later call does nothing while a model exists. With no key, nothing is queried.
    if (m_model || m_key.isEmpty())
        return;
    const SqlSelect select = rightsholders::worksOf(m_key);
    GridColumn code = column(u"cocv"_s, u"COCV"_s, 100);
    // The code column's footer counts the rows.
    code.summary = {GridSummary::Kind::Count, u"### ##0 oeuvre(s)"_s};
    const QList<GridColumn> columns{code, column(u"titrelong"_s, u"Titre"_s, 320),
                                    column(u"categorie"_s, u"Catégorie"_s, 80)};
    auto* model = new SqlGridModel(m_db, this);
    try {
        // The wait cursor lasts only while the query runs.
        WaitCursor wait;
        // A holder may hold two shares of one work (author and composer).
        model->setQuery(select.sql, select.params, columns, {u"cocv"_s, u"categorie"_s, u"titrelong"_s});
    } catch (const DatabaseError& e) {
        delete model;
        m_prompter.error(e.message());
        return;
    }
    m_model = model;
    m_grid->setModel(model);
    m_grid->sortByColumn(m_grid->columnOfField(u"titrelong"_s), Qt::AscendingOrder);
    // The first row is made current, but only when there is one.
    if (model->rowCount() > 0)
        m_grid->setCurrentRow(0);
}

QString HolderWorksTab::currentCocv() const
{
    // Returns an empty string when no list is open or no row is current.
    const int row = m_model ? m_grid->currentRow() : -1;
    return row >= 0 ? m_model->rowValue(row, u"cocv"_s).toString() : QString();
}

HolderGroupTab::HolderGroupTab(Database& db, Prompter& prompter, QCheckBox* groupBox, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_groupBox(groupBox)
    , m_membersGrid(new DataGrid(this))
    , m_outsidersGrid(new DataGrid(this))
    , m_closed(new QStandardItemModel(0, 2, this))
    , m_add(new QPushButton(u"Ajouter au groupe"_s, this))
    , m_remove(new QPushButton(u"Retirer du groupe"_s, this))
{
    // The group box is created by the caller and is moved into this tab, at the top of its layout.
    m_groupBox->setParent(this);
    for (DataGrid* grid : {m_membersGrid, m_outsidersGrid}) {
        grid->setPrompter(&m_prompter);
        // Until the lists open, both grids show the empty placeholder with the holder columns.
        grid->setModel(m_closed, kHolderColumns);
        grid->setFooterVisible(false);
    }
    auto* refresh = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), u"Actualiser"_s, this);
    for (QPushButton* button : {m_add, m_remove, refresh})
        button->setAutoDefault(false);
    m_add->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_remove->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    connect(m_add, &QPushButton::clicked, this, &HolderGroupTab::ajouter);
    connect(m_remove, &QPushButton::clicked, this, &HolderGroupTab::retirer);
    connect(refresh, &QPushButton::clicked, this, &HolderGroupTab::refreshLists);
    // Toggling the box rebuilds the lists only once the tab has been shown, opening them when
    // checked and leaving them closed otherwise.
    connect(m_groupBox, &QCheckBox::toggled, this, [this] {
        if (m_shown)
            refreshLists();
    });

    auto* members = new QGroupBox(u"Membres du groupe"_s, this);
    (new QVBoxLayout(members))->addWidget(m_membersGrid);
    auto* outsiders = new QGroupBox(u"Hors groupe"_s, this);
    (new QVBoxLayout(outsiders))->addWidget(m_outsidersGrid);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addSpacing(12);
    buttons->addWidget(refresh);
    buttons->addStretch(1);

    auto* lists = new QHBoxLayout;
    lists->addWidget(members, 1);
    lists->addLayout(buttons);
    lists->addWidget(outsiders, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_groupBox);
    layout->addLayout(lists, 1);
}

void HolderGroupTab::open()
{
    m_shown = true;
    // An open list is not queried again here; refreshLists is what requeries.
    if (!listsOpen())
        refreshLists();
}

void HolderGroupTab::closeLists()
{
    // The grids move to the placeholder before the models are deleted, so no grid keeps a pointer
    // to a deleted model.
    for (DataGrid* grid : {m_membersGrid, m_outsidersGrid})
        grid->setModel(m_closed, kHolderColumns);
    delete m_members;
    delete m_outsiders;
    m_members = nullptr;
    m_outsiders = nullptr;
}

void HolderGroupTab::openLists()
{
    // A holder not stored yet has no key to link members to.
    if (!m_groupBox->isChecked() || m_key.isEmpty())
        return;
    WaitCursor wait;
    m_members = openHolders(m_db, m_prompter, m_membersGrid, rightsholders::groupMembers(m_key), this);
    m_outsiders = openHolders(m_db, m_prompter, m_outsidersGrid, rightsholdercard::candidateMembers(m_key), this);
    // If either query fails, both lists are closed, so the tab never shows one list without the
    // other.
    if (!m_members || !m_outsiders)
        closeLists();
}

void HolderGroupTab::refreshLists()
{
    // Rows are taken before closing. place() clamps them to the new count: with 5 rows, row 7
    // becomes 4 and -1 becomes 0.
    const int memberRow = m_members ? m_membersGrid->currentRow() : -1;
    const int outsiderRow = m_outsiders ? m_outsidersGrid->currentRow() : -1;
    closeLists();
    openLists();
    const auto place = [](DataGrid* grid, SqlGridModel* model, int row) {
        if (!model || model->rowCount() == 0)
            return;
        grid->setCurrentRow(qBound(0, row, model->rowCount() - 1));
    };
    place(m_membersGrid, m_members, memberRow);
    place(m_outsidersGrid, m_outsiders, outsiderRow);
}

QString HolderGroupTab::keyAt(DataGrid* grid, SqlGridModel* model) const
{
    // The key of the current row, or an empty string when the list is closed or no row is current.
    const int row = model ? grid->currentRow() : -1;
    return row >= 0 ? model->rowValue(row, u"codecle"_s).toString() : QString();
}

void HolderGroupTab::ajouter()
{
    const QString member = keyAt(m_outsidersGrid, m_outsiders);
    if (member.isEmpty())
        return;
    // A database error is reported, and the lists are refreshed anyway, so they show what is
    // actually stored.
    try {
        rightsholders::addToGroup(m_db, m_key, member);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    refreshLists();
}

void HolderGroupTab::retirer()
{
    const QString member = keyAt(m_membersGrid, m_members);
    if (member.isEmpty())
        return;
    try {
        rightsholders::removeFromGroup(m_db, m_key, member);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    refreshLists();
}
