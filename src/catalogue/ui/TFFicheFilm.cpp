#include "catalogue/ui/TFFicheFilm.h"

#include "catalogue/Films.h"
#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/SupportWindowParts.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/grid/DataGrid.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace supportwindows;

TFFicheFilm::TFFicheFilm(Database& db, Prompter& prompter, QString codeFilm, QVariantMap values, QWidget* parent)
    : RecordCard(prompter, u"FILMS"_s, u"FicheFilm"_s, parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_code(std::move(codeFilm))
    , m_values(std::move(values))
    , m_worksModel(new SqlGridModel(db, this))
    , m_works(nullptr)
{
    setObjectName(u"TFFicheFilm"_s);
    setWindowTitle(u"Saisie d'un film"_s);
    auto* tabs = new QTabWidget(body());

    auto* scroll = new QScrollArea(tabs);
    auto* general = new QWidget(scroll);
    auto* form = new QFormLayout(general);
    auto* code = new QLineEdit(m_code, general);
    code->setReadOnly(true);
    form->addRow(u"Code"_s, code);
    for (const FilmStore::Field& f : FilmStore::fields()) {
        auto* edit = new QLineEdit(general);
        edit->setMaxLength(f.width);
        m_fields.insert(f.column, edit);
        form->addRow(f.caption, edit);
    }
    scroll->setWidget(general);
    scroll->setWidgetResizable(true);
    tabs->addTab(scroll, u"Généralités"_s);

    auto* worksPage = new QWidget(tabs);
    m_works = new DataGrid(worksPage);
    m_works->setPrompter(&m_prompter);
    m_works->setLayoutKey(u"FicheFilm/gOeuvres"_s);
    m_works->setFooterVisible(false);
    m_works->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_works, &DataGrid::activated, this, [this](int row) {
        if (row < 0)
            return;
        if (const auto& open = CatalogueNavigator::instance().openWork)
            open(m_worksModel->rowValue(row, u"cocv"_s).toString());
    });
    (new QVBoxLayout(worksPage))->addWidget(m_works);
    tabs->addTab(worksPage, u"Oeuvres rattachées"_s);
    try {
        const SqlSelect works = FilmStore::worksOf(m_code);
        m_worksModel->setQuery(works.sql, works.params,
                               {column(u"cocv"_s, u"CoCv"_s, 100), column(u"titrelong"_s, u"Titre"_s, 320)},
                               {u"cocv"_s});
        m_works->setModel(m_worksModel);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    showValues();
    watchEdits(general);
    setEditing(false);
}

TFFicheFilm* TFFicheFilm::open(ListWindowManager& windows, Database& db, Prompter& prompter, const QString& codeFilm)
{
    for (QWidget* window : windows.windows()) {
        auto* card = qobject_cast<TFFicheFilm*>(window);
        if (card && card->codeFilm() == codeFilm) {
            windows.activate(card);
            return card;
        }
    }
    QVariantMap values;
    try {
        values = FilmStore(db).load(codeFilm);
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return nullptr;
    }
    if (values.isEmpty()) {
        prompter.error(u"Ce film n'existe plus : un autre poste l'a supprimé."_s);
        return nullptr;
    }
    return windows.showNewWindow<TFFicheFilm>(db, prompter, codeFilm, values);
}

void TFFicheFilm::showValues()
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        it.value()->setText(m_values.value(it.key()).toString());
}

QString TFFicheFilm::closeQuestion() const
{
    return u"Enregistrer les modifications du film ?"_s;
}

bool TFFicheFilm::save()
{
    QVariantMap changed;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        if (it.value()->text() != m_values.value(it.key()).toString())
            changed.insert(it.key(), it.value()->text());
    try {
        if (!FilmStore(m_db).save(m_code, changed)) {
            m_prompter.error(u"Ce film n'existe plus : un autre poste l'a supprimé."_s);
            return false;
        }
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        m_values.insert(it.key(), it.value());
    return true;
}

void TFFicheFilm::discard()
{
    showValues();
}
