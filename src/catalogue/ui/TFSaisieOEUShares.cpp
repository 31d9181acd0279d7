// The work form: the base of its tabs and the share grid of "Généralités".

#include "catalogue/ShareRules.h"
#include "catalogue/ui/TFFicheOAD.h"
#include "catalogue/ui/TFSaisieOEUTabs.h"
#include "catalogue/ui/WorkFormRowsModel.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/grid/DataGrid.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sharecolours {
// Footer colours flag a share column whose total is wrong or close. The light cell colours tint
// every cell of such a column.
QColor footerWrong() { return QColor(235, 90, 90); }
QColor footerClose() { return QColor(255, 210, 60); }
QColor cellWrong() { return QColor(255, 210, 210); }
QColor cellClose() { return QColor(255, 246, 190); }
QColor managing() { return QColor(205, 240, 205); }
} // namespace sharecolours

// Only references to the database and prompter are kept, so both must outlive the tab.
WorkFormTab::WorkFormTab(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
{
}

// Only marks the tab stale. Nothing is read until showTab or reload, so changing the work costs no
// query for tabs that are never shown.
void WorkFormTab::setWork(const QString& cocv, const QString& title)
{
    m_cocv = cocv;
    m_title = title;
    m_stale = true;
}

// Reads at most once per setWork. The flag is cleared before reload, so a reload that fails (the
// error caught in reportFailure) is not retried on the next show; only an explicit reload retries.
void WorkFormTab::showTab()
{
    if (!m_stale)
        return;
    m_stale = false;
    reload();
}

// Only DatabaseError is caught; any other exception reaches the caller. Work that throws part way
// leaves whatever it had already changed.
void WorkFormTab::reportFailure(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
    }
}

namespace {

struct ShareColumn {
    QString field;
    QString caption;
    int width;
    bool visible;
};

// Built once on first call. A field starting with QP becomes a summed percentage column. Only the
// three Sacem shares are visible at first; the other QP columns can be shown through "Colonnes".
const QList<ShareColumn>& shareColumns()
{
    static const QList<ShareColumn> list{
        {u"CodeCle"_s, u"Code clé"_s, 80, true},
        {u"Nom"_s, u"Nom de l'ayant droit"_s, 220, true},
        {u"Categorie"_s, u"Catégorie"_s, 65, true},
        {u"QPDepSacem"_s, u"DEP Sacem"_s, 80, true},
        {u"QPDrmSacem"_s, u"DRM Sacem"_s, 80, true},
        {u"QPPhonoSacem"_s, u"PHONO Sacem"_s, 95, true},
        {u"EstGestionnaire"_s, u"Gest"_s, 45, true},
        {u"CodeCle_payee"_s, u"ADpayé"_s, 80, true},
        {u"Precompte"_s, u"Précompte"_s, 70, true},
        {u"QPDep"_s, u"DEP"_s, 70, false},
        {u"QPDrm"_s, u"DRM"_s, 70, false},
        {u"QPPhono"_s, u"PHONO"_s, 70, false},
        {u"QPDivers"_s, u"Dr. divers"_s, 70, false},
        {u"QPEtranger"_s, u"Dr. étranger"_s, 80, false},
        {u"QPPartitions"_s, u"Partitions"_s, 70, false},
        {u"QPRecueils"_s, u"Recueils"_s, 70, false},
        {u"QPLicences"_s, u"Licences"_s, 70, false},
        {u"QPEtDep"_s, u"EtDep"_s, 70, false},
        {u"QPAutre1"_s, u"qpAutre1"_s, 70, false},
        {u"QPAutre2"_s, u"qpAutre2"_s, 70, false},
        {u"QPAutre3"_s, u"qpAutre3"_s, 70, false},
        {u"QPAutre4"_s, u"qpAutre4"_s, 70, false},
        {u"QPAutre5"_s, u"qpAutre5"_s, 70, false},
    };
    return list;
}

// A case-sensitive prefix test: "QPDep" matches, while "CodeCle" and "EstGestionnaire" do not.
bool isPercentage(const QString& field)
{
    return field.startsWith(u"QP"_s);
}

} // namespace

WorkSharesPanel::WorkSharesPanel(Database& db, Prompter& prompter, QWidget* parent)
    : WorkFormTab(db, prompter, parent)
    , m_grid(new DataGrid(this))
{
    QStringList fields;
    QList<GridColumn> columns;
    for (const ShareColumn& c : shareColumns()) {
        fields << c.field;
        GridColumn column;
        column.field = c.field;
        column.caption = c.caption;
        column.width = c.width;
        column.visible = c.visible;
        if (isPercentage(c.field)) {
            column.alignment = Qt::AlignRight | Qt::AlignVCenter;
            column.displayFormat = u"##0.00"_s;
            column.summary = {GridSummary::Kind::Sum, u"##0.00 %"_s};
            // The index is taken before the column is appended, so it is that column's position in
            // the grid. For example, QPDepSacem is entry 3, after CodeCle, Nom and Categorie.
            m_percentColumns << int(columns.size());
        } else if (c.field == u"EstGestionnaire"_s || c.field == u"Precompte"_s) {
            column.alignment = Qt::AlignCenter;
        }
        columns << column;
    }
    m_model = new WorkFormRowsModel(fields, this);
    m_model->setBooleanFields({u"EstGestionnaire"_s, u"Precompte"_s});

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_add = bar->addAction(u"Ajouter"_s, this, &WorkSharesPanel::addShare);
    m_add->setToolTip(u"Ajouter un ayant droit à l'oeuvre"_s);
    m_add->setStatusTip(m_add->toolTip());
    // Modify and remove act on the grid's current row. Both methods ignore a row outside m_lines.
    m_modify = bar->addAction(u"Modifier"_s, this, [this] { modifyShare(m_grid->currentRow()); });
    m_remove = bar->addAction(u"Supprimer"_s, this, [this] { removeShare(m_grid->currentRow()); });
    bar->addSeparator();
    bar->addAction(u"Colonnes"_s, this, [this] { m_grid->showColumnChooser(); });

    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(u"FicheOeuvre/goad"_s);
    m_grid->setModel(m_model, columns);
    m_grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only percentage footers are coloured. A null sum is passed to totalState as no value. Per
    // the header, a Wrong total is below 99 or from 101 up, and a Close total is from 99 to 101
    // but not within 0.01 of 100; other totals keep the default colour.
    m_grid->setFooterStyle([this](int column, const QVariant& sum) -> std::optional<QColor> {
        if (!m_percentColumns.contains(column))
            return std::nullopt;
        switch (sharerules::totalState(sum.isNull() ? std::nullopt : std::optional<double>(sum.toDouble()))) {
        case sharerules::TotalState::Wrong:
            return sharecolours::footerWrong();
        case sharerules::TotalState::Close:
            return sharecolours::footerClose();
        default:
            return std::nullopt;
        }
    });
    m_grid->setCellStyle([this](int row, int column) { return cellColour(row, column); });
    // A double-click passes its row to modifyShare, which checks the range itself.
    connect(m_grid, &DataGrid::activated, this, &WorkSharesPanel::modifyShare);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(m_grid, 1);
}

// The total check wins over the managing colour, so in a percentage column with a Wrong or Close
// total, every cell is tinted whatever its row. Rows outside m_lines get no colour.
std::optional<QColor> WorkSharesPanel::cellColour(int row, int column) const
{
    if (m_percentColumns.contains(column)) {
        const QVariant sum = m_grid->summaryValue(column);
        switch (sharerules::totalState(sum.isNull() ? std::nullopt : std::optional<double>(sum.toDouble()))) {
        case sharerules::TotalState::Wrong:
            return sharecolours::cellWrong();
        case sharerules::TotalState::Close:
            return sharecolours::cellClose();
        default:
            break;
        }
    }
    if (row >= 0 && row < m_lines.size() && m_lines.at(row).managing)
        return sharecolours::managing();
    return std::nullopt;
}

void WorkSharesPanel::reload()
{
    reportFailure([this] {
        // m_lines is kept beside the model rows so that a grid row index maps to a share id. With
        // no work code, both are emptied without a query.
        m_lines = cocv().isEmpty() ? QList<ShareLine>() : ShareStore(m_db).sharesOf(cocv());
        QList<QVariantMap> rows;
        for (const ShareLine& line : std::as_const(m_lines))
            rows << line.values;
        m_model->setRows(rows);
        // Forces a repaint, because the cell colours depend on the column totals that the new rows
        // changed.
        m_grid->view()->viewport()->update();
    });
}

void WorkSharesPanel::addShare()
{
    if (cocv().isEmpty())
        return;
    // A new share prefilled for this work. The dialog stores it, and the grid is read again only
    // when the dialog is accepted.
    ShareRecord share = ShareStore::blankFor(cocv());
    TFFicheOAD dialog(m_db, m_prompter, share, window());
    if (dialog.exec() == QDialog::Accepted)
        reload();
}

void WorkSharesPanel::modifyShare(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    std::optional<ShareRecord> share;
    // load gives no value when the share is gone. A DatabaseError also leaves share empty, after
    // its own message, and then the "no longer exists" message and reload follow as well.
    reportFailure([&] { share = ShareStore(m_db).load(m_lines.at(row).id); });
    if (!share) {
        m_prompter.error(u"Cette part n'existe plus : un autre poste l'a retirée de l'oeuvre."_s);
        reload();
        return;
    }
    TFFicheOAD dialog(m_db, m_prompter, *share, window());
    if (dialog.exec() == QDialog::Accepted) {
        reload();
        // Keeps the current row after the reload, clamped to the last line. For example, row 4
        // with 3 lines left becomes row 2, and an empty list gives -1.
        m_grid->setCurrentRow(qMin(row, int(m_lines.size()) - 1));
    }
}

void WorkSharesPanel::removeShare(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    // Cancel is the default answer, and anything but Yes leaves the share in place.
    if (m_prompter.ask(u"Voulez-vous vraiment retirer cet ayant droit ?"_s, Choices::YesCancel, Answer::Cancel)
        != Answer::Yes)
        return;
    // The grid is read again even when the removal failed, so it shows what the database holds.
    reportFailure([&] { ShareStore(m_db).remove(m_lines.at(row).id); });
    reload();
}
