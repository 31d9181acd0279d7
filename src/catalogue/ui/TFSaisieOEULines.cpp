// The work form's read-only tabs: its phono and general-rights distribution
// lines, its groups and its supports.

#include "catalogue/WorkFormQueries.h"
#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFSaisieOEUTabs.h"
#include "catalogue/ui/WorkFormPrinting.h"
#include "catalogue/ui/WorkFormRowsModel.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/report/ReportPreview.h"

#include <QAction>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds a plain grid column. Alignment, display format and summary stay at the GridColumn
// defaults, and number() overrides them.
GridColumn column(const QString& field, const QString& caption, int width, bool visible = true)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.visible = visible;
    return c;
}

// A right-aligned numeric column. When summed is set, the grid gets a Sum summary in the footer,
// and its format is left empty.
GridColumn number(const QString& field, const QString& caption, int width, const QString& format,
                  bool summed = false, bool visible = true)
{
    GridColumn c = column(field, caption, width, visible);
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.displayFormat = format;
    if (summed)
        c.summary = {GridSummary::Kind::Sum, {}};
    return c;
}

// Display patterns shared by the money and share columns of both the phono and the general-rights
// grids.
const QString kAmount = u"### ##0.00"_s;
const QString kPercent = u"##0.00"_s;

// The same list also gives WorkPhonoTab the model's field list, so adding an entry here adds both
// a column and a model field. Qté, Montant and Montant oeuvre are summed. Every column from "Rép.
// d'origine" on starts hidden.
QList<GridColumn> phonoColumns()
{
    return {number(u"numrepart"_s, u"Répartition"_s, 75, u"0"_s),
            column(u"rubrique"_s, u"Rubrique"_s, 60),
            column(u"descr"_s, u"Libellé rubrique"_s, 170),
            column(u"reference"_s, u"Référence"_s, 120),
            column(u"titreoeuvre"_s, u"Titre"_s, 170),
            number(u"qte"_s, u"Qté"_s, 70, u"# ##0"_s, true),
            number(u"qp"_s, u"QP"_s, 60, kPercent),
            number(u"montant"_s, u"Montant"_s, 90, kAmount, true),
            number(u"montantoeuvre"_s, u"Montant oeuvre"_s, 100, kAmount, true),
            number(u"pctsacem"_s, u"%Sacem"_s, 65, kPercent),
            column(u"adapayer"_s, u"AD à payer"_s, 85),
            column(u"nomadorigine"_s, u"AD d'origine"_s, 150),
            number(u"repartorigine"_s, u"Rép. d'origine"_s, 80, u"0"_s, false, false),
            number(u"typerepart"_s, u"Type"_s, 45, u"0"_s, false, false),
            column(u"periode"_s, u"Période"_s, 60, false),
            column(u"genre"_s, u"Genre"_s, 50, false),
            column(u"ef"_s, u"EF"_s, 35, false),
            column(u"producteur"_s, u"Producteur"_s, 70, false),
            column(u"marque"_s, u"Marque"_s, 60, false),
            column(u"pays"_s, u"Pays"_s, 45, false),
            column(u"societedrm"_s, u"Société DRM"_s, 80, false),
            column(u"groupead"_s, u"Groupe AD"_s, 70, false),
            column(u"adorigine"_s, u"Code AD d'origine"_s, 100, false),
            number(u"licence"_s, u"Licence"_s, 70, kAmount, false, false),
            number(u"perception"_s, u"Perception"_s, 70, u"0"_s, false, false),
            column(u"remboursement"_s, u"Remboursement"_s, 95, false),
            number(u"id"_s, u"N° de ligne"_s, 75, u"0"_s, false, false)};
}

// This list is not given to the grid directly. It is handed to SqlGridModel::setQuery at every
// reload, so the query's result must carry these field names. Montant DEP and Montant DRM are the
// only summed columns.
QList<GridColumn> generalRightsColumns()
{
    return {number(u"numrepart"_s, u"Répartition"_s, 75, u"0"_s),
            column(u"rubrique"_s, u"Rubrique"_s, 60),
            column(u"descr"_s, u"Libellé rubrique"_s, 170),
            column(u"titreoeuvre"_s, u"Titre"_s, 160),
            column(u"codead"_s, u"Code AD"_s, 85),
            column(u"nomadorigine"_s, u"AD d'origine"_s, 150),
            number(u"qpdep"_s, u"QP DEP"_s, 65, kPercent),
            number(u"montantdep"_s, u"Montant DEP"_s, 95, kAmount, true),
            number(u"qpdrm"_s, u"QP DRM"_s, 65, kPercent),
            number(u"montantdrm"_s, u"Montant DRM"_s, 95, kAmount, true),
            column(u"codefilm"_s, u"Code film"_s, 85),
            column(u"titrefilm"_s, u"Titre du film"_s, 150),
            number(u"repartorigine"_s, u"Rép. d'origine"_s, 80, u"0"_s, false, false),
            number(u"typerepart"_s, u"Type"_s, 45, u"0"_s, false, false),
            column(u"indicatifordre"_s, u"Ind. ordre"_s, 65, false),
            column(u"codecompo"_s, u"Code compo"_s, 85, false),
            column(u"adorigine"_s, u"Code AD d'origine"_s, 100, false),
            column(u"rubnom"_s, u"Nom rubrique (relevé)"_s, 150, false),
            number(u"id"_s, u"N° de ligne"_s, 75, u"0"_s, false, false)};
}

QToolBar* toolBar(QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

// Stacks the toolbar above the grid with no margins. The grid gets stretch 1, so it takes all
// spare height. A null bar, as WorkLinksTab passes, leaves the grid alone in the tab.
QVBoxLayout* tabLayout(QWidget* tab, QToolBar* bar, DataGrid* grid)
{
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    if (bar)
        layout->addWidget(bar);
    layout->addWidget(grid, 1);
    return layout;
}

} // namespace

WorkPhonoTab::WorkPhonoTab(Database& db, Prompter& prompter, QWidget* parent)
    : WorkFormTab(db, prompter, parent)
    , m_grid(new DataGrid(this))
{
    // The model fields are taken from the columns in order, so model field i and grid column i
    // name the same field.
    const QList<GridColumn> columns = phonoColumns();
    QStringList fields;
    for (const GridColumn& c : columns)
        fields << c.field;
    m_model = new WorkFormRowsModel(fields, this);
    m_model->setBooleanFields({u"remboursement"_s});

    QToolBar* bar = toolBar(this);
    bar->addAction(u"Imprimer la grille"_s, this, &WorkPhonoTab::printGrid);
    bar->addAction(u"Références"_s, this, &WorkPhonoTab::printReferences);

    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(u"FicheOeuvre/gphono"_s);
    m_grid->setModel(m_model, columns);
    // The tab is read-only: no cell ever opens an editor, which leaves the double-click free for
    // the activation below.
    m_grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A phono line names its support: the double-click opens the support card.
    connect(m_grid, &DataGrid::activated, this, [this](int row) {
        // A negative row means the activation hit no row, so nothing opens.
        if (row < 0)
            return;
        // If the navigator has no openSupport hook, the double-click is ignored. The support is
        // identified by the row's refprefixe and refsuffixe values.
        if (const auto& open = CatalogueNavigator::instance().openSupport)
            open(m_model->value(row, u"refprefixe"_s).toString(), m_model->value(row, u"refsuffixe"_s).toString());
    });
    tabLayout(this, bar, m_grid);
}

void WorkPhonoTab::reload()
{
    // If the query throws a DatabaseError, reportFailure shows it and setRows is never reached, so
    // the grid keeps its previous rows.
    reportFailure([this] {
        const WaitCursor wait;
        // With no work code, the model is emptied without any database read. The wait cursor lasts
        // only as long as this lambda.
        m_model->setRows(cocv().isEmpty() ? QList<QVariantMap>() : workform::phonoLines(m_db, cocv()));
    });
}

void WorkPhonoTab::printGrid()
{
    // The listing is built from the grid itself and titled from the work code and title. No
    // database read happens here, which is why it is not wrapped in reportFailure.
    ReportPreview::preview(workformprint::gridListing(*m_grid, workform::phonoGridTitle(cocv(), title())), m_prompter,
                           window());
}

void WorkPhonoTab::printReferences()
{
    // If referencesReport throws a DatabaseError, report stays empty and no preview opens.
    std::optional<TableReport> report;
    reportFailure([&] { report = workform::referencesReport(m_db, cocv(), title()); });
    if (report)
        ReportPreview::preview(*report, m_prompter, window());
}

// Unlike the phono tab, this tab runs its own query through an SqlGridModel. The model is attached
// to the grid only by the first reload.
WorkGeneralRightsTab::WorkGeneralRightsTab(Database& db, Prompter& prompter, QWidget* parent)
    : WorkFormTab(db, prompter, parent)
    , m_grid(new DataGrid(this))
    , m_model(new SqlGridModel(db, this))
    , m_distribution(new QLineEdit(this))
{
    QToolBar* bar = toolBar(this);
    bar->addAction(u"Imprimer la grille"_s, this, &WorkGeneralRightsTab::printGrid);
    bar->addSeparator();
    bar->addWidget(new QLabel(u"Répartition "_s, bar));
    // The validator allows 0 to 9999 and also an empty field. toInt turns an empty field into 0,
    // the "all distributions" case: typing nothing and pressing "Vérifier" passes 0.
    m_distribution->setValidator(new QIntValidator(0, 9999, m_distribution));
    m_distribution->setMaximumWidth(60);
    bar->addWidget(m_distribution);
    // The DEP check of the work, for the distribution of origin typed (empty: all).
    m_check = bar->addAction(u"Vérifier"_s);
    // Nothing happens without a work code or when the navigator has no openWorkCheck hook.
    connect(m_check, &QAction::triggered, this, [this] {
        if (cocv().isEmpty())
            return;
        if (const auto& open = CatalogueNavigator::instance().openWorkCheck)
            open(cocv(), m_distribution->text().trimmed().toInt());
    });

    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(u"FicheOeuvre/gdepdrm"_s);
    // No model is set here, because the grid receives its model only after a query has been set in
    // reload.
    tabLayout(this, bar, m_grid);
}

void WorkGeneralRightsTab::reload()
{
    reportFailure([this] {
        // The query is rebuilt from the current work code on every reload. The column list and the
        // numrepart and id fields go with it to the model.
        const SqlSelect select = workform::generalRightsLines(cocv());
        m_model->setQuery(select.sql, select.params, generalRightsColumns(), {u"numrepart"_s, u"id"_s});
        // The model is attached on the first successful reload only; later reloads just replace
        // the query on the same model. If setQuery throws first, the grid stays without a model,
        // and printGrid checks for that.
        if (!m_grid->sqlModel())
            m_grid->setModel(m_model);
    });
}

void WorkGeneralRightsTab::printGrid()
{
    // Before any successful reload the grid has no model, so there is nothing to print.
    if (!m_grid->sqlModel())
        return;
    std::optional<TableReport> report;
    reportFailure([&] {
        // The listing is built under a wait cursor inside reportFailure. A DatabaseError leaves
        // report empty and skips the preview.
        const WaitCursor wait;
        report = workformprint::gridListing(*m_grid, workform::generalRightsGridTitle(cocv(), title()));
    });
    if (report)
        ReportPreview::preview(*report, m_prompter, window());
}

WorkLinksTab::WorkLinksTab(Database& db, Prompter& prompter, Kind kind, QWidget* parent)
    : WorkFormTab(db, prompter, parent)
    , m_kind(kind)
    , m_grid(new DataGrid(this))
    , m_model(new SqlGridModel(db, this))
{
    m_grid->setPrompter(&m_prompter);
    // Only the groups variant reacts to a double-click, opening the group by the row's id. The
    // supports grid has no activation.
    if (m_kind == Kind::Groups) {
        connect(m_grid, &DataGrid::activated, this, [this](int row) {
            const auto& open = CatalogueNavigator::instance().openWorkGroup;
            // Negative rows and an unset openWorkGroup hook are ignored.
            if (row >= 0 && open)
                open(m_model->rowValue(row, u"id"_s).toInt());
        });
    }
    tabLayout(this, nullptr, m_grid);
}

void WorkLinksTab::reload()
{
    reportFailure([this] {
        // Both kinds share one model, each setting its own query and columns. The supports query
        // also passes refprefixe and refsuffixe as a further argument.
        if (m_kind == Kind::Groups) {
            const SqlSelect select = workform::groupsOf(cocv());
            m_model->setQuery(select.sql, select.params,
                              {number(u"id"_s, u"N°"_s, 60, u"0"_s), column(u"nom"_s, u"Nom du groupe"_s, 320)},
                              {u"nom"_s, u"id"_s});
        } else {
            const SqlSelect select = workform::supportsOf(cocv());
            m_model->setQuery(select.sql, select.params,
                              {column(u"reference"_s, u"Référence"_s, 130), column(u"nom"_s, u"Nom"_s, 240),
                               column(u"artiste"_s, u"Artiste"_s, 180),
                               column(u"typedesupport"_s, u"Type de support"_s, 120),
                               number(u"nboccurences"_s, u"NbOcc"_s, 60, u"0"_s)},
                              {u"reference"_s, u"nom"_s}, {u"refprefixe"_s, u"refsuffixe"_s});
        }
        if (!m_grid->sqlModel())
            m_grid->setModel(m_model);
    });
}
