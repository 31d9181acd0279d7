#include "distributions/ui/DistributionLinesWindow.h"

#include "catalogue/ui/WorkFormPrinting.h"
#include "core/Database.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/report/TableReport.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/report/ReportPreview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kSmallestPrint = 5.0; // points

} // namespace

namespace distributiongrid {

GridColumn text(const QString& field, const QString& caption, int width, bool visible)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.visible = visible;
    return c;
}

GridColumn number(const QString& field, const QString& caption, int width, const QString& format,
                  GridSummary::Kind summary)
{
    GridColumn c = text(field, caption, width);
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.displayFormat = format;
    c.summary = {summary, {}};
    return c;
}

} // namespace distributiongrid

DistributionLinesWindow::DistributionLinesWindow(Database& db, Prompter& prompter, const QString& name,
                                                 const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_grid(new DataGrid(this))
    , BImprimer(new QPushButton(u"Imprimer"_s, this))
{
    setObjectName(name);
    setWindowTitle(caption);

    BImprimer->setObjectName(u"BImprimer"_s);
    connect(BImprimer, &QPushButton::clicked, this, &DistributionLinesWindow::imprimer);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BImprimer);
    buttons->addStretch(1);

    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(name + u"/Grille"_s);
    m_grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);

    WindowPlacement::keep(this, name);
}

DistributionLinesWindow::~DistributionLinesWindow() = default;

void DistributionLinesWindow::open(const SqlSelect& select, const QList<GridColumn>& columns,
                                   const QStringList& keyFields)
{
    auto* model = new SqlGridModel(m_db, this);
    try {
        const WaitCursor wait;
        model->setQuery(select.sql, select.params, columns, keyFields);
    } catch (const DatabaseError& e) {
        delete model;
        m_prompter.error(e.message());
        return;
    }
    m_model = model;
    m_grid->setModel(m_model);
    m_grid->setFilterRowVisible(true);
    if (m_model->rowCount() > 0)
        m_grid->setCurrentRow(0);
}

void DistributionLinesWindow::imprimer()
{
    if (!m_model)
        return;
    TableReport listing;
    {
        // Every row passing the filter is read, page after page.
        const WaitCursor wait;
        listing = workformprint::gridListing(*m_grid, windowTitle());
    }
    // Many columns squeezed onto the page keep their figures whole with a
    // smaller type instead of cutting them.
    const QList<qreal> natural = listing.columnWidths(1e9);
    const qreal wanted = std::accumulate(natural.cbegin(), natural.cend(), 0.0);
    PageSetup page;
    page.orientation = listing.orientation;
    const qreal available = page.contentWidth();
    if (wanted > available)
        listing.fontSize = std::max(kSmallestPrint, listing.fontSize * available / wanted);
    if (m_viewer)
        m_viewer(listing);
    else
        ReportPreview::preview(listing, m_prompter, window(), windowTitle());
}
