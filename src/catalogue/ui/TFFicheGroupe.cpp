#include "catalogue/ui/TFFicheGroupe.h"

#include "catalogue/WorkGroups.h"
#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/WorkDropTarget.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/grid/DataGrid.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kDragHint = u"Pour ajouter des oeuvres à ce groupe, faites-les glisser depuis la liste des oeuvres"_s;
} // namespace

TFFicheGroupe::TFFicheGroupe(Database& db, Prompter& prompter, int groupId, QWidget* parent)
    : RecordCard(prompter, u"GROUPESOE"_s, u"FicheGroupe"_s, parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_groupId(groupId)
{
    setWindowTitle(u"Fiche groupe"_s);
    okButton()->setText(u"Valider"_s);
    // Closing the card any other way asks about a pending change.
    cancelButton()->hide();

    // Apart from the grid, whose filter row is no change of the record.
    auto* nameRow = new QWidget(body());
    m_name = new QLineEdit(nameRow);
    m_name->setMaxLength(100);
    auto* nameLayout = new QHBoxLayout(nameRow);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->addWidget(new QLabel(u"Nom du groupe"_s, nameRow));
    nameLayout->addWidget(m_name, 1);

    m_box = new QGroupBox(body());
    m_model = new SqlGridModel(db, this);
    m_grid = new DataGrid(m_box);
    m_grid->setPrompter(&prompter);
    m_grid->setLayoutKey(u"FicheGroupe/gOeuvres"_s);
    m_grid->setFooterVisible(false);
    m_grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->view()->setToolTip(kDragHint);
    new WorkDropTarget(m_grid->view()->viewport(), QString::fromLatin1(kWorkListMimeType),
                       [this](const QStringList& cocvs) { addWorks(cocvs); });
    connect(m_grid, &DataGrid::activated, this, &TFFicheGroupe::openCurrentWork);

    auto* hint = new QLabel(kDragHint, m_box);
    hint->setWordWrap(true);
    m_detach = new QPushButton(u"Détacher"_s, m_box);
    m_detach->setToolTip(u"Détacher l'oeuvre sélectionnée de ce groupe"_s);
    m_detach->setAutoDefault(false);
    connect(m_detach, &QPushButton::clicked, this, &TFFicheGroupe::detacher);
    auto* under = new QHBoxLayout;
    under->addWidget(hint, 1);
    under->addWidget(m_detach, 0, Qt::AlignTop);

    auto* boxLayout = new QVBoxLayout(m_box);
    boxLayout->addWidget(m_grid, 1);
    boxLayout->addLayout(under);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nameRow);
    layout->addWidget(m_box, 1);


    const SqlSelect works = workgroups::worksOf(groupId);
    try {
        m_model->setQuery(works.sql, works.params,
                          {{u"cocv"_s, u"CoCv"_s, 100, Qt::AlignLeft | Qt::AlignVCenter, {}, true, {}},
                           {u"titrelong"_s, u"Titre"_s, 340, Qt::AlignLeft | Qt::AlignVCenter, {}, true, {}}},
                          {u"cocv"_s});
        m_grid->setModel(m_model);
        if (m_grid->sortColumn() < 0)
            m_grid->sortByColumn(1, Qt::AscendingOrder);
        loadName();
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
    }
    reloadWorks();
    watchEdits(nameRow);
    setEditing(false);
}

void TFFicheGroupe::loadName()
{
    m_name->setText(workgroups::name(m_db, m_groupId));
}

QString TFFicheGroupe::listKind() const
{
    return u"GROUPESOE"_s;
}

void TFFicheGroupe::refresh()
{
    // A card that is closing has nothing left to show.
    if (!isVisible())
        return;
    reloadWorks();
}

void TFFicheGroupe::reloadWorks()
{
    try {
        if (m_grid->model())
            m_grid->refresh();
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    m_box->setTitle(u"Oeuvres rattachées ("_s + QString::number(m_model->rowCount()) + u')');
}

QString TFFicheGroupe::closeQuestion() const
{
    return u"Ce groupe n'est pas enregistré. \r\nEnregistrer la fiche ?"_s;
}

bool TFFicheGroupe::save()
{
    try {
        workgroups::rename(m_db, m_groupId, m_name->text());
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return false;
    }
    return true;
}

void TFFicheGroupe::discard()
{
    try {
        loadName();
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}

int TFFicheGroupe::addWorks(const QStringList& cocvs)
{
    int added = 0;
    try {
        added = workgroups::addWorks(m_db, m_groupId, cocvs);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    reloadWorks();
    return added;
}

void TFFicheGroupe::detacher()
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    const QString cocv = m_model->rowValue(row, u"cocv"_s).toString();
    if (m_prompter.ask(u"Détacher cette oeuvre du groupe ?"_s, Choices::YesNo, Answer::Yes) != Answer::Yes)
        return;
    try {
        workgroups::detachWork(m_db, m_groupId, cocv);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
    reloadWorks();
}

void TFFicheGroupe::openCurrentWork(int row)
{
    if (row < 0)
        return;
    const QString cocv = m_model->rowValue(row, u"cocv"_s).toString();
    if (const auto& open = CatalogueNavigator::instance().openWork)
        open(cocv);
}
