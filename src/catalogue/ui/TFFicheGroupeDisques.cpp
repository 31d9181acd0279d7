/*
 * Builds and runs the card for one disc group: a four-tab window whose first tab edits the group's
 * own fields, with further tabs for the linked supports, a free text of works and a follow-up log.
 * open() either brings forward a card already showing the same id or loads the group through
 * DiscGroupStore and opens a new window. The widgets are filled from m_group by showGroup, and
 * save copies them back into a copy of m_group that replaces it only once the store succeeds.
 * Every action that links, notes or analyses first passes ensureStored, so a new group (id 0) is
 * saved before anything uses its id, and most such actions end with readLinks to re-query both
 * grids.
 */
#include "catalogue/ui/TFFicheGroupeDisques.h"

#include "catalogue/ui/SupportWindowParts.h"
#include "catalogue/ui/TFVerifSupport.h"
#include "catalogue/ui/WorkDropTarget.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/grid/DataGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace supportwindows;

namespace {

// The kind is given to RecordCard and, after each save, to ListWindowManager::refreshLists, so the
// lists registered under it are refreshed.
const QString kKind = u"GROUPESDISQUES"_s;
const QString kDropHint =
    u"Pour ajouter des disques à ce groupe, faites-les glisser depuis la liste des disques"_s;

// A line edit that accepts at most length characters, e.g. 60 for the group name.
QLineEdit* lineField(QWidget* parent, int length)
{
    auto* field = new QLineEdit(parent);
    field->setMaxLength(length);
    return field;
}

} // namespace

TFFicheGroupeDisques::TFFicheGroupeDisques(Database& db, Prompter& prompter, ListWindowManager& windows,
                                           DiscGroupStore::DiscGroup group, QWidget* parent)
    : RecordCard(prompter, kKind, u"FicheGroupeDisques"_s, parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_windows(windows)
    , m_group(std::move(group))
    , m_tabs(new QTabWidget(body()))
{
    setObjectName(u"TFFicheGroupeDisques"_s);
    setWindowTitle(u"Groupes de disques"_s);
    okButton()->setText(u"Enregistrer le fiche"_s);
    cancelButton()->setText(u"Annuler les modifications"_s);
    m_tabs->addTab(buildGeneralPage(), u"Généralités"_s);
    m_tabs->addTab(buildSupportsPage(), u"Disques rattachés"_s);
    // The works tab is one plain text edit holding m_group.oeuvres as free text, saved with the
    // general fields.
    auto* worksPage = new QWidget(this);
    m_works = new QPlainTextEdit(worksPage);
    (new QVBoxLayout(worksPage))->addWidget(m_works);
    m_tabs->addTab(worksPage, u"Oeuvres rattachées"_s);
    m_tabs->addTab(buildFollowUpPage(), u"Suivi"_s);
    // Leaving the first tab while the group is new calls ensureStored; if the user answers No or
    // the save fails, the tab snaps back to index 0.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != 0 && !ensureStored())
            m_tabs->setCurrentIndex(0);
    });
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    showGroup();
    // Only the general page and the works page are passed to watchEdits; the grids and the note
    // fields of the other tabs are not.
    watchEdits(m_tabs->widget(0));
    watchEdits(worksPage);
    // Comes after showGroup and watchEdits, so the card opens out of editing with the loaded
    // values shown.
    setEditing(false);
}

// Id 0 always opens a new empty card. Any other id first reuses a card already open on that group,
// and only otherwise loads it; a load error or a missing group shows a message and gives nullptr.
TFFicheGroupeDisques* TFFicheGroupeDisques::open(ListWindowManager& windows, Database& db, Prompter& prompter,
                                                 int id)
{
    if (id == 0)
        return windows.showNewWindow<TFFicheGroupeDisques>(db, prompter, windows, DiscGroupStore::DiscGroup{});
    for (QWidget* window : windows.windows()) {
        auto* card = qobject_cast<TFFicheGroupeDisques*>(window);
        if (card && card->groupId() == id) {
            windows.activate(card);
            return card;
        }
    }
    // Left empty by load when no row exists for the id, which the message below reports as a
    // deletion from another station.
    std::optional<DiscGroupStore::DiscGroup> group;
    try {
        group = DiscGroupStore(db).load(id);
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return nullptr;
    }
    if (!group) {
        prompter.error(u"Ce groupe de disques n'existe plus : un autre poste l'a supprimé."_s);
        return nullptr;
    }
    return windows.showNewWindow<TFFicheGroupeDisques>(db, prompter, windows, std::move(*group));
}

QWidget* TFFicheGroupeDisques::buildGeneralPage()
{
    auto* page = new QWidget(this);
    m_name = lineField(page, 60);
    m_performer = lineField(page, 60);
    m_label = lineField(page, 50);
    m_reference = lineField(page, 50);
    m_released = lineField(page, 50);
    m_year = new QSpinBox(page);
    // The value 0 is shown blank through the special value text; showGroup maps a null year to 0
    // and save maps 0 back to null, so 0 can never be stored as a real year.
    m_year->setRange(0, 2999);
    m_year->setSpecialValueText(u" "_s);
    m_supportKind = lineField(page, 10);
    m_notes = new QPlainTextEdit(page);
    auto* form = new QFormLayout;
    form->addRow(u"Nom"_s, m_name);
    form->addRow(u"Interprète"_s, m_performer);
    form->addRow(u"Label"_s, m_label);
    form->addRow(u"Référence"_s, m_reference);
    form->addRow(u"Date de sortie"_s, m_released);
    form->addRow(u"Année"_s, m_year);
    form->addRow(u"Type de support"_s, m_supportKind);
    form->addRow(u"Notes"_s, m_notes);

    // Goes through enregistrer, so a successful save also leaves editing and refreshes the lists,
    // while the card stays open.
    auto* keep = new QPushButton(u"Enregistrer sans fermer"_s, page);
    keep->setAutoDefault(false);
    connect(keep, &QPushButton::clicked, this, &TFFicheGroupeDisques::enregistrer);

    auto* check = new QGroupBox(u"Vérifier le groupe"_s, page);
    m_first = distributionrange::numberField(check);
    m_last = distributionrange::numberField(check);
    // Prefills the distribution range with the latest period; a database error leaves both fields
    // at their defaults for the user to type.
    try {
        distributionrange::showLatestPeriod(m_db, m_first, m_last);
    } catch (const DatabaseError&) {
        // The range is typed anyway.
    }
    auto* analyse = new QPushButton(u"Analyse"_s, check);
    analyse->setAutoDefault(false);
    connect(analyse, &QPushButton::clicked, this, &TFFicheGroupeDisques::analyse);
    m_printConfidential = new QCheckBox(u"Imprimer les infos confidentielles"_s, check);
    auto* checkRow = new QHBoxLayout(check);
    checkRow->addWidget(new QLabel(u"Répartitions"_s, check));
    checkRow->addWidget(m_first);
    checkRow->addWidget(new QLabel(u"à"_s, check));
    checkRow->addWidget(m_last);
    checkRow->addWidget(analyse);
    checkRow->addWidget(m_printConfidential);
    checkRow->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form, 1);
    layout->addWidget(keep, 0, Qt::AlignLeft);
    layout->addWidget(check);
    return page;
}

QWidget* TFFicheGroupeDisques::buildSupportsPage()
{
    auto* page = new QWidget(this);
    m_supportsModel = new SqlGridModel(m_db, this);
    m_supports = new DataGrid(page);
    m_supports->setPrompter(&m_prompter);
    m_supports->setLayoutKey(u"FicheGroupeDisques/gDisques"_s);
    m_supports->setFooterVisible(false);
    m_supports->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_supports->view()->setToolTip(kDropHint);
    // Only drags carrying the support list mime type are taken; each dropped id string goes
    // through toInt, so a non-numeric one becomes 0, and the whole batch is linked at once.
    new WorkDropTarget(m_supports->view()->viewport(), QString::fromLatin1(kSupportListMimeType),
                       [this](const QStringList& ids) {
                           QList<int> supportIds;
                           for (const QString& id : ids)
                               supportIds << id.toInt();
                           linkSupports(supportIds);
                       });
    auto* hint = new QLabel(kDropHint, page);
    hint->setWordWrap(true);
    auto* detach = new QPushButton(u"Détacher"_s, page);
    detach->setAutoDefault(false);
    connect(detach, &QPushButton::clicked, this, &TFFicheGroupeDisques::detacher);
    auto* columns = new QPushButton(u"Colonnes"_s, page);
    columns->setAutoDefault(false);
    connect(columns, &QPushButton::clicked, m_supports, &DataGrid::showColumnChooser);
    auto* under = new QHBoxLayout;
    under->addWidget(hint, 1);
    under->addWidget(detach);
    under->addWidget(columns);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_supports, 1);
    layout->addLayout(under);
    return page;
}

QWidget* TFFicheGroupeDisques::buildFollowUpPage()
{
    auto* page = new QWidget(this);
    m_followUpModel = new SqlGridModel(m_db, this);
    m_followUps = new DataGrid(page);
    m_followUps->setPrompter(&m_prompter);
    m_followUps->setLayoutKey(u"FicheGroupeDisques/gSuivi"_s);
    m_followUps->setFooterVisible(false);
    m_followUps->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The note date starts at the day the card was built and is not reset after a note is added.
    m_noteDate = new QDateEdit(QDate::currentDate(), page);
    m_noteDate->setCalendarPopup(true);
    m_noteDate->setDisplayFormat(u"dd/MM/yyyy"_s);
    m_noteType = new QSpinBox(page);
    m_noteType->setRange(0, 99);
    m_noteSecret = new QCheckBox(u"Confidentiel"_s, page);
    m_noteTitle = lineField(page, 80);
    m_noteText = new QPlainTextEdit(page);
    m_noteText->setMaximumHeight(70);
    auto* add = new QPushButton(u"Ajouter"_s, page);
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &TFFicheGroupeDisques::ajouterSuivi);
    auto* remove = new QPushButton(u"Supprimer"_s, page);
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, &TFFicheGroupeDisques::supprimerSuivi);
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(u"Date"_s, page));
    first->addWidget(m_noteDate);
    first->addWidget(new QLabel(u"Type"_s, page));
    first->addWidget(m_noteType);
    first->addWidget(m_noteSecret);
    first->addWidget(new QLabel(u"Titre"_s, page));
    first->addWidget(m_noteTitle, 1);
    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(u"Notes"_s, page));
    second->addWidget(m_noteText, 1);
    second->addWidget(add, 0, Qt::AlignTop);
    second->addWidget(remove, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_followUps, 1);
    layout->addLayout(first);
    layout->addLayout(second);
    return page;
}

// Used by the constructor and by discard, so discarding puts back the last stored values. A new
// group has no links to show, hence readLinks only for a nonzero id.
void TFFicheGroupeDisques::showGroup()
{
    m_name->setText(m_group.nom);
    m_performer->setText(m_group.interprete);
    m_label->setText(m_group.label);
    m_reference->setText(m_group.reference);
    m_released->setText(m_group.dateSortie);
    m_year->setValue(m_group.annee.isNull() ? 0 : m_group.annee.toInt());
    m_supportKind->setText(m_group.typeSupport);
    m_notes->setPlainText(m_group.notes);
    m_works->setPlainText(m_group.oeuvres);
    if (m_group.id != 0)
        readLinks();
}

// Re-runs both queries on their models. Each model is attached to its grid only the first time
// (sqlModel still null); later calls just reset the query. The extra key columns are what detacher
// and supprimerSuivi read through rowValue. Errors are shown and leave the grids as they were.
void TFFicheGroupeDisques::readLinks()
{
    try {
        const SqlSelect supports = DiscGroupStore::supportsOf(m_group.id);
        m_supportsModel->setQuery(supports.sql, supports.params,
                                  {column(u"nom"_s, u"Nom"_s, 180), column(u"artiste"_s, u"Artiste"_s, 140),
                                   column(u"typedesupport"_s, u"Type"_s, 80), column(u"reference"_s, u"Réf"_s, 120),
                                   column(u"nomprod"_s, u"Producteur"_s, 120), column(u"marque"_s, u"Marque"_s, 100)},
                                  {u"id_groupesdisqueslink"_s});
        if (!m_supports->sqlModel())
            m_supports->setModel(m_supportsModel);
        const SqlSelect notes = DiscGroupStore::followUpsOf(m_group.id, true);
        m_followUpModel->setQuery(notes.sql, notes.params,
                                  {column(u"datesuivi"_s, u"Date"_s, 80, u"dd/MM/yyyy"_s),
                                   column(u"type"_s, u"Type"_s, 50, u"0"_s),
                                   column(u"confidentiel"_s, u"Confidentiel"_s, 80),
                                   column(u"titre"_s, u"Titre"_s, 200), column(u"notes"_s, u"Notes"_s, 260)},
                                  {u"id_groupesdisquessuivi"_s});
        if (!m_followUps->sqlModel()) {
            m_followUps->setModel(m_followUpModel);
            // The date-descending order is applied only when the grid has no sort column yet
            // (sortColumn below 0).
            if (m_followUps->sortColumn() < 0)
                m_followUps->sortByColumn(m_followUps->columnOfField(u"datesuivi"_s), Qt::DescendingOrder);
        }
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}

// A stored group passes at once; a new one asks Yes/No with Yes as default and is stored through
// enregistrer. False means the caller must not go on.
bool TFFicheGroupeDisques::ensureStored()
{
    if (m_group.id != 0)
        return true;
    const QString question =
        u"Vous devez créer le groupe avant d'accéder aux autres onglets.\r\nSouhaitez-vous créer le groupe maintenant ?"_s;
    if (m_prompter.ask(question, Choices::YesNo, Answer::Yes) != Answer::Yes)
        return false;
    return enregistrer();
}

// Gives false and stays in editing when save fails; only on success does it leave editing and
// refresh the lists of this kind.
bool TFFicheGroupeDisques::enregistrer()
{
    if (!save())
        return false;
    setEditing(false);
    ListWindowManager::refreshLists(kKind);
    return true;
}

// Counts only the links that linkSupport reports as made, so supports already in the group add
// nothing. A database error stops the loop with the count reached so far, and the grid is re-read
// in every case.
int TFFicheGroupeDisques::linkSupports(const QList<int>& supportIds)
{
    if (!ensureStored())
        return 0;
    int linked = 0;
    try {
        DiscGroupStore store(m_db);
        for (int id : supportIds)
            linked += store.linkSupport(m_group.id, id) ? 1 : 0;
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    readLinks();
    return linked;
}

// Does nothing without a model or a current row. The question defaults to No, and the grid is
// re-read even when the detach failed.
void TFFicheGroupeDisques::detacher()
{
    const int row = m_supports->sqlModel() ? m_supports->currentRow() : -1;
    if (row < 0)
        return;
    if (m_prompter.ask(u"Détacher ce disque du groupe ?"_s, Choices::YesNo, Answer::No) != Answer::Yes)
        return;
    try {
        DiscGroupStore(m_db).detach(m_supportsModel->rowValue(row, u"id_groupesdisqueslink"_s).toInt());
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    readLinks();
}

// On a database error the typed note is kept for another try. On success the title, text and
// confidential tick are cleared, while date and type stay for the next note.
void TFFicheGroupeDisques::ajouterSuivi()
{
    if (!ensureStored())
        return;
    try {
        DiscGroupStore(m_db).addFollowUp(m_group.id, {m_noteDate->date(), m_noteType->value(),
                                                      m_noteSecret->isChecked(), m_noteTitle->text(),
                                                      m_noteText->toPlainText()});
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    m_noteTitle->clear();
    m_noteText->clear();
    m_noteSecret->setChecked(false);
    readLinks();
}

// Same flow as detacher: no current row does nothing, No is the default answer, and the grid is
// re-read after any outcome.
void TFFicheGroupeDisques::supprimerSuivi()
{
    const int row = m_followUps->sqlModel() ? m_followUps->currentRow() : -1;
    if (row < 0)
        return;
    if (m_prompter.ask(u"Supprimer ce message de suivi ?"_s, Choices::YesNo, Answer::No) != Answer::Yes)
        return;
    try {
        DiscGroupStore(m_db).removeFollowUp(m_followUpModel->rowValue(row, u"id_groupesdisquessuivi"_s).toInt());
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    readLinks();
}

// The confidential-print tick is copied into the new check window once, at opening; later changes
// to the tick do not reach it.
void TFFicheGroupeDisques::analyse()
{
    if (!ensureStored())
        return;
    auto* window = m_windows.showNewWindow<TFVerifSupport>(m_db, m_prompter, m_group.id, m_first->value(),
                                                           m_last->value());
    window->setPrintConfidential(m_printConfidential->isChecked());
}

QString TFFicheGroupeDisques::closeQuestion() const
{
    return u"Enregistrer les modifications du groupe de disques ?"_s;
}

// Works on a copy so a failed store leaves m_group, and thus what discard shows, untouched.
bool TFFicheGroupeDisques::save()
{
    DiscGroupStore::DiscGroup changed = m_group;
    changed.nom = m_name->text();
    changed.interprete = m_performer->text();
    changed.label = m_label->text();
    changed.reference = m_reference->text();
    changed.dateSortie = m_released->text();
    changed.annee = m_year->value() == 0 ? QVariant() : QVariant(m_year->value());
    changed.typeSupport = m_supportKind->text();
    changed.notes = m_notes->toPlainText();
    changed.oeuvres = m_works->toPlainText();
    try {
        DiscGroupStore(m_db).save(changed);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    // Read before m_group is replaced, so readLinks runs only for a group that was new and whose
    // grids were never queried.
    const bool wasNew = m_group.id == 0;
    m_group = changed;
    if (wasNew)
        readLinks();
    return true;
}

void TFFicheGroupeDisques::discard()
{
    showGroup();
}
