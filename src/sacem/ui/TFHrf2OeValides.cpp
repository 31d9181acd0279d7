/*
 * Shows the works returned by the SACEM in a single-selection grid fed by the query from
 * returnedworks::select(), and hands the current row's id to the injected ShareOpener from a
 * button or a row activation. The constructor builds the buttons, sets up the grid and runs the
 * query once. If the query throws, the Prompter shows the error and setModel is never reached,
 * which is why refresh and currentId check sqlModel() before using the grid.
 */
#include "sacem/ui/TFHrf2OeValides.h"

#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/grid/DataGrid.h"
#include "sacem/ReturnedWorks.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds one grid column; the text columns pass no format and keep an empty displayFormat.
GridColumn column(const QString& field, const QString& caption, int width, const QString& format = {})
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.displayFormat = format;
    return c;
}

} // namespace

TFHrf2OeValides::TFHrf2OeValides(Database& db, Prompter& prompter, ShareOpener openShares, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_openShares(std::move(openShares))
    , m_model(new SqlGridModel(db, this))
    , m_grid(new DataGrid(this))
    , m_shares(new QPushButton(u"Parts de l'oeuvre"_s, this))
{
    setObjectName(u"TFHrf2OeValides"_s);
    setWindowTitle(u"Liste des oeuvres retournées par la SACEM"_s);
    m_shares->setObjectName(u"BParts"_s);
    // Without an opener the button is disabled and its tooltip says why. ouvrirParts checks again
    // because row activation does not go through the button.
    m_shares->setEnabled(bool(m_openShares));
    if (!m_openShares)
        m_shares->setToolTip(u"La fiche des oeuvres en attente n'est pas disponible."_s);
    connect(m_shares, &QPushButton::clicked, this, &TFHrf2OeValides::ouvrirParts);
    auto* reread = new QPushButton(u"Actualiser"_s, this);
    connect(reread, &QPushButton::clicked, this, &TFHrf2OeValides::refresh);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_shares);
    buttons->addWidget(reread);
    buttons->addStretch(1);

    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(u"Hrf2OeValides/grille"_s);
    m_grid->setFooterVisible(false);
    m_grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Activating a row does what the button does; a negative row is ignored, and so is any row
    // when there is no opener.
    connect(m_grid, &DataGrid::activated, this, [this](int row) {
        if (row >= 0 && m_openShares)
            ouvrirParts();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    WindowPlacement::keep(this, u"Hrf2OeValides"_s);

    const SqlSelect works = returnedworks::select();
    try {
        m_model->setQuery(works.sql, works.params,
                          {column(u"id"_s, u"N°"_s, 60, u"0"_s), column(u"cotage"_s, u"Cotage"_s, 90),
                           column(u"codesacem"_s, u"Code SACEM"_s, 100), column(u"titre"_s, u"Titre"_s, 300),
                           column(u"dateretoursacem"_s, u"Retour SACEM"_s, 110, u"dd/MM/yyyy"_s),
                           column(u"numimport"_s, u"Import"_s, 60, u"0"_s),
                           column(u"numexport"_s, u"Export"_s, 60, u"0"_s)},
                          {u"id"_s});
        m_grid->setModel(m_model);
        // Index 4 is the "Retour SACEM" date in the column list above, so the newest returns come
        // first and row 0, made current next, is the latest.
        m_grid->sortByColumn(4, Qt::DescendingOrder);
        m_grid->setCurrentRow(0);
    } catch (const DatabaseError& failure) {
        // The grid is left without a model; the window still opens and shows only the error.
        m_prompter.error(failure.message());
    }
}

QString TFHrf2OeValides::listKind() const
{
    // Fixed kind string under which this list answers as a RefreshableList.
    return u"HRF2OEVALIDES"_s;
}

void TFHrf2OeValides::refresh()
{
    if (!m_grid->sqlModel())
        return;
    try {
        m_grid->refresh();
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
    }
}

int TFHrf2OeValides::currentId() const
{
    // With no model or no current row (-1) the id is 0. Otherwise it is that row's "id" field as
    // an int.
    const int row = m_grid->sqlModel() ? m_grid->currentRow() : -1;
    return row < 0 ? 0 : m_model->rowValue(row, u"id"_s).toInt();
}

void TFHrf2OeValides::ouvrirParts()
{
    if (!m_openShares)
        return;
    // An id of 0 means no current work, so the opener is not called.
    if (const int id = currentId())
        m_openShares(id);
}
