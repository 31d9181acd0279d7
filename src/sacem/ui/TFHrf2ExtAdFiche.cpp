#include "sacem/ui/TFHrf2ExtAdFiche.h"

#include "catalogue/ui/WorkFormFields.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/grid/DataGrid.h"
#include "sacem/ui/HoldingGridColumns.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kKind = u"EXTAD"_s;

} // namespace

TFHrf2ExtAdFiche::TFHrf2ExtAdFiche(Database& db, Prompter& prompter, ExternalHolderRecord holder, QWidget* parent)
    : RecordCard(prompter, kKind, u"Hrf2ExtAdFiche"_s, parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_holder(std::move(holder))
    , m_binder(new RecordFieldBinder(prompter, this))
{
    setObjectName(u"TFHrf2ExtAdFiche"_s);
    setWindowTitle(u"Edition Ayant Droit Externe"_s);

    auto* page = new QWidget(this);
    m_name = new QLineEdit(page);
    m_cae = new QLineEdit(page);
    m_key = new QLineEdit(page);
    m_unique = new QLineEdit(page);
    m_depositor = new QCheckBox(u"Effectuer des dépôts au nom de cet ayant droit"_s, page);
    m_binder->bind(u"nom"_s, m_name);
    m_binder->bind(u"CodeCAE"_s, m_cae);
    m_binder->bind(u"CodeCle"_s, m_key);
    m_binder->bind(u"CodeMaestro"_s, m_unique);
    auto* form = new QFormLayout(page);
    form->addRow(u"Nom"_s, m_name);
    form->addRow(u"Code CAE"_s, m_cae);
    form->addRow(u"Code clé"_s, m_key);
    form->addRow(u"Code unique"_s, m_unique);
    form->addRow(QString(), m_depositor);

    auto* tabs = new QTabWidget(body());
    tabs->addTab(page, u"Généralités"_s);
    tabs->addTab(buildWorksPage(), u"Oeuvres"_s);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);

    m_binder->applyWidths(m_holder);
    m_binder->load(m_holder);
    m_depositor->setChecked(m_holder.isDepositor());
    connect(m_binder, &RecordFieldBinder::edited, this, &TFHrf2ExtAdFiche::markEdited);
    connect(m_depositor, &QCheckBox::toggled, this, &TFHrf2ExtAdFiche::markEdited);
    setEditing(false);
}

QWidget* TFHrf2ExtAdFiche::buildWorksPage()
{
    auto* page = new QWidget(this);
    auto* grid = new DataGrid(page);
    grid->setPrompter(&m_prompter);
    grid->setLayoutKey(u"Hrf2ExtAdFiche/gOeuvres"_s);
    grid->setFooterVisible(false);
    auto* model = new SqlGridModel(m_db, page);
    const SqlSelect works = ExternalHolderStore::worksOf(m_holder.id());
    try {
        model->setQuery(works.sql, works.params,
                        {holdingColumn(u"cotage"_s, u"Cotage"_s, 80), holdingColumn(u"titre"_s, u"Titre"_s, 240),
                         holdingColumn(u"categorie"_s, u"Categorie"_s, 70)},
                        {u"id"_s});
        grid->setModel(model);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    return page;
}

TFHrf2ExtAdFiche* TFHrf2ExtAdFiche::open(ListWindowManager& windows, Database& db, Prompter& prompter, int id)
{
    if (id == 0)
        return windows.showNewWindow<TFHrf2ExtAdFiche>(db, prompter, ExternalHolderRecord());
    for (QWidget* window : windows.windows()) {
        auto* card = qobject_cast<TFHrf2ExtAdFiche*>(window);
        if (card && card->holderId() == id) {
            windows.activate(card);
            return card;
        }
    }
    try {
        std::optional<ExternalHolderRecord> holder = ExternalHolderStore(db).load(id);
        if (!holder) {
            prompter.error(u"Cet ayant droit n'existe plus : un autre poste l'a supprimé."_s);
            return nullptr;
        }
        return windows.showNewWindow<TFHrf2ExtAdFiche>(db, prompter, std::move(*holder));
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return nullptr;
    }
}

ExternalHolderRecord TFHrf2ExtAdFiche::currentRecord() const
{
    ExternalHolderRecord holder = m_holder;
    m_binder->store(holder);
    holder.setDepositor(m_depositor->isChecked());
    return holder;
}

bool TFHrf2ExtAdFiche::isEditing() const
{
    return currentRecord().isModified();
}

QString TFHrf2ExtAdFiche::closeQuestion() const
{
    return u"Enregistrer les modifications apportées à cet ayant droit ?"_s;
}

bool TFHrf2ExtAdFiche::save()
{
    ExternalHolderRecord holder = currentRecord();
    QString refused;
    try {
        refused = ExternalHolderStore(m_db).save(holder);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    if (!refused.isEmpty()) {
        m_prompter.warn(refused);
        return false;
    }
    m_holder = holder;
    setEditing(false);
    ListWindowManager::refreshLists(kKind);
    return true;
}

void TFHrf2ExtAdFiche::discard()
{
    m_holder.revert();
    m_binder->load(m_holder);
    m_depositor->setChecked(m_holder.isDepositor());
    setEditing(false);
}
