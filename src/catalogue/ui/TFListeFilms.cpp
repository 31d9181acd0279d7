#include "catalogue/ui/TFListeFilms.h"

#include "catalogue/Films.h"
#include "catalogue/RevenueCheckReports.h"
#include "catalogue/ui/SupportWindowParts.h"
#include "catalogue/ui/TFFicheFilm.h"
#include "catalogue/ui/TFVerifFilm.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/report/ReportPreview.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace supportwindows;

TFListeFilms::TFListeFilms(Database& db, Prompter& prompter, ListWindowManager& windows, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_windows(windows)
    , m_model(new SqlGridModel(db, this))
    , m_grid(new DataGrid(this))
    , m_first(distributionrange::numberField(this))
    , m_last(distributionrange::numberField(this))
{
    setObjectName(u"TFListeFilms"_s);
    setWindowTitle(u"Liste des films"_s);
    auto* edit = new QPushButton(u"&Modifier"_s, this);
    auto* check = new QPushButton(u"&Vérifier"_s, this);
    auto* print = new QPushButton(u"Imprimer la liste des films"_s, this);
    connect(edit, &QPushButton::clicked, this, &TFListeFilms::modifier);
    connect(check, &QPushButton::clicked, this, &TFListeFilms::verifier);
    connect(print, &QPushButton::clicked, this, &TFListeFilms::imprimer);
    auto* bar = new QHBoxLayout;
    bar->addWidget(edit);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(u"Repart"_s, this));
    bar->addWidget(m_first);
    bar->addWidget(new QLabel(u"à "_s, this));
    bar->addWidget(m_last);
    bar->addWidget(check);
    bar->addSpacing(12);
    bar->addWidget(print);
    bar->addStretch(1);

    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(u"ListeFilms/grille"_s);
    m_grid->setFooterVisible(false);
    m_grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_grid, &DataGrid::activated, this, [this](int row) {
        if (row >= 0)
            modifier();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);
    WindowPlacement::keep(this, u"ListeFilms"_s);

    try {
        distributionrange::showLatestPeriod(m_db, m_first, m_last);
        const SqlSelect films = FilmStore::list();
        m_model->setQuery(films.sql, films.params,
                          {column(u"codefilm"_s, u"CodeFilm"_s, 120), column(u"titre"_s, u"Titre"_s, 260),
                           column(u"marqueur1"_s, u"Marqueur"_s, 180)},
                          {u"codefilm"_s});
        m_grid->setModel(m_model);
        if (m_grid->sortColumn() < 0)
            m_grid->sortByColumn(m_grid->columnOfField(u"titre"_s), Qt::AscendingOrder);
        m_grid->setCurrentRow(0);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}

QString TFListeFilms::listKind() const
{
    return u"FILMS"_s;
}

void TFListeFilms::refresh()
{
    if (!m_grid->sqlModel())
        return;
    try {
        m_grid->refresh();
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}

QString TFListeFilms::currentCode() const
{
    const int row = m_grid->sqlModel() ? m_grid->currentRow() : -1;
    return row < 0 ? QString() : m_model->rowValue(row, u"codefilm"_s).toString();
}

void TFListeFilms::modifier()
{
    const QString code = currentCode();
    if (!code.isEmpty())
        TFFicheFilm::open(m_windows, m_db, m_prompter, code);
}

void TFListeFilms::verifier()
{
    const QString code = currentCode();
    if (!code.isEmpty())
        m_windows.showNewWindow<TFVerifFilm>(m_db, m_prompter, code, m_first->value(), m_last->value());
}

void TFListeFilms::imprimer()
{
    TFImprimeFilms window(m_db, m_prompter, this);
    window.exec();
}

TFImprimeFilms::TFImprimeFilms(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_keep(new QLineEdit(this))
    , m_reject(new QLineEdit(this))
    , m_withWorks(new QCheckBox(u"Visualiser oeuvres"_s, this))
{
    setObjectName(u"TFImprimeFilms"_s);
    setWindowTitle(u"Imprimer la liste des films"_s);
    auto* show = new QPushButton(u"&Visualiser"_s, this);
    connect(show, &QPushButton::clicked, this, &TFImprimeFilms::visualiser);
    auto* form = new QFormLayout(this);
    form->addRow(u"Marquage à prendre en compte"_s, m_keep);
    form->addRow(u"Marquage à délaisser"_s, m_reject);
    form->addRow(m_withWorks);
    form->addRow(show);
}

void TFImprimeFilms::visualiser()
{
    try {
        FilmStore store(m_db);
        const QList<FilmStore::Film> films = store.films({m_keep->text(), m_reject->text()});
        const auto works = m_withWorks->isChecked() ? store.worksOfFilms() : QHash<QString, QList<FilmStore::FilmWork>>();
        ReportPreview::preview(revenuecheckreports::films(films, works, m_withWorks->isChecked()), m_prompter, this);
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}
