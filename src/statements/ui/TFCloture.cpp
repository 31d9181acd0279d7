/*
 * Calculates the half-year closing for a range of distributions and shows it in a read-only grid,
 * with "Avant" and "Après" bands over the credit and advance columns. It can then preview the
 * closing or write it to the accounts. calculer runs HalfYearClosing::calculate with a
 * WindowProgress that reports into the task label and bar. It keeps the result in m_list, and
 * showList refills the model from it. apercu and mettreAJour work only on that kept list, and
 * setBusy enables their buttons only once a list exists.
 */
#include "statements/ui/TFCloture.h"

#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/ui/DistributionRangeFields.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/report/ReportPreview.h"
#include "statements/HalfYearClosing.h"
#include "statements/HalfYearClosingReport.h"
#include "statements/ui/TFClotureBands.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The display format and the total format shared by every amount column.
const QString kAmount = u"### ##0.00"_s;

// The phases in the task label, the rows written on the bar; the window is
// repainted between them but takes no click until the operation ends.
class WindowProgress final : public Progress {
public:
    WindowProgress(QLabel* label, QProgressBar* bar) : m_label(label), m_bar(bar) {}
    void setStep(const QString& text) override
    {
        m_label->setText(text);
        keepAlive();
    }
    void setProgress(qint64 value, qint64 maximum) override
    {
        // The bar stays hidden until the first progress value arrives, and setBusy(false) hides it
        // again.
        m_bar->setVisible(true);
        m_bar->setMaximum(int(maximum));
        m_bar->setValue(int(value));
    }
    void keepAlive() override { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    QLabel* m_label;
    QProgressBar* m_bar;
};

// Builds a right-aligned amount column 95 wide. A summed column also gets a total in the same
// format, as Brut and Net do below.
GridColumn amountColumn(const QString& field, const QString& caption, bool summed)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = 95;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.displayFormat = kAmount;
    if (summed)
        c.summary = {GridSummary::Kind::Sum, kAmount};
    return c;
}

QList<GridColumn> gridColumns()
{
    GridColumn soc;
    soc.field = u"soc"_s;
    soc.caption = u"Société"_s;
    soc.width = 170;
    GridColumn nom;
    nom.field = u"nom"_s;
    nom.caption = u"Nom AD"_s;
    nom.width = 220;
    // In the order of TFCloture::Column.
    return {soc,
            nom,
            amountColumn(u"montant"_s, u"Brut"_s, true),
            amountColumn(u"ocredit"_s, u"Crédit"_s, false),
            amountColumn(u"oacompte"_s, u"Acompte"_s, false),
            amountColumn(u"du"_s, u"Net"_s, true),
            amountColumn(u"ncredit"_s, u"Crédit"_s, false),
            amountColumn(u"nacompte"_s, u"Acompte"_s, false)};
}

// The values are listed in TFCloture::Column order, so model column n holds the field of
// gridColumns() entry n. Each value is stored unformatted in EditRole and cannot be edited.
QList<QStandardItem*> itemsOf(const ClosingRow& row)
{
    const QVariantList values = {row.soc, row.nom,    row.montant, row.ocredit,
                                 row.oacompte, row.du, row.ncredit, row.nacompte};
    QList<QStandardItem*> items;
    for (const QVariant& value : values) {
        auto* item = new QStandardItem;
        item->setData(value, Qt::EditRole);
        item->setEditable(false);
        items.append(item);
    }
    return items;
}

} // namespace

TFCloture::TFCloture(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_first(distributionrange::numberField(this))
    , m_last(distributionrange::numberField(this))
    , BCalculer(new QPushButton(u"&Calculer"_s, this))
    , BApercu(new QPushButton(u"Aperçu / Imprimer"_s, this))
    , BMiseAJour(new QPushButton(u"Mettre à jour les comptes"_s, this))
    , BAnnuler(new QPushButton(u"Annuler"_s, this))
    , m_task(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_model(new QStandardItemModel(0, ColumnCount, this))
    , m_grid(new DataGrid(this))
{
    setWindowTitle(u"Clôture"_s);

    auto* explanation = new QLabel(u"Cet écran permet de calculer et mettre à jour les crédits et acomptes des ayants "
                                   u"droit en fonction de votre seuil de réglement.\r\nIndiquez la période des "
                                   u"derniers décomptes que vous avez envoyés."_s,
                                   this);
    explanation->setWordWrap(true);

    m_grid->setPrompter(&m_prompter);
    m_grid->setLayoutKey(u"Cloture/Grille"_s);
    // The model and columns are set before the bands are built, because the bands place themselves
    // over the columns of the grid's view.
    m_grid->setModel(m_model, gridColumns());
    // Together with the non-editable items, no key or click can open an editor in the grid.
    m_grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_bands = new ClosingGridBands(m_grid, {{u"Avant"_s, {OCredit, OAcompte}}, {u"Après"_s, {NCredit, NAcompte}}},
                                   this);

    m_bar->setVisible(false);
    m_bar->setTextVisible(false);
    m_bar->setMaximumHeight(12);

    auto* range = new QFormLayout;
    range->addRow(u"Première répartition"_s, m_first);
    range->addRow(u"Dernière répartition"_s, m_last);
    auto* top = new QHBoxLayout;
    top->addLayout(range);
    top->addSpacing(20);
    top->addWidget(BCalculer, 0, Qt::AlignBottom);
    top->addSpacing(20);
    top->addWidget(m_task, 1, Qt::AlignBottom);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BApercu);
    buttons->addWidget(BMiseAJour);
    buttons->addStretch(1);
    buttons->addWidget(BAnnuler);

    // The bands touch the column headings they stand over.
    auto* banded = new QVBoxLayout;
    banded->setSpacing(0);
    banded->addWidget(m_bands);
    banded->addWidget(m_grid, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(top);
    layout->addWidget(m_bar);
    layout->addLayout(banded, 1);
    layout->addLayout(buttons);

    connect(BCalculer, &QPushButton::clicked, this, &TFCloture::calculer);
    connect(BApercu, &QPushButton::clicked, this, &TFCloture::apercu);
    connect(BMiseAJour, &QPushButton::clicked, this, &TFCloture::mettreAJour);
    connect(BAnnuler, &QPushButton::clicked, this, &QWidget::close);
    // Preview and update stay disabled until a calculation has kept a list, the same rule that
    // setBusy applies.
    BApercu->setEnabled(false);
    BMiseAJour->setEnabled(false);

    // The last statements sent are most often those of the latest period.
    try {
        // A database failure here is only reported, and the window still opens with the range
        // fields at their defaults.
        distributionrange::showLatestPeriod(db, m_first, m_last);
    } catch (const DatabaseError& failure) {
        prompter.error(failure.message());
    }
}

TFCloture::~TFCloture() = default;

void TFCloture::setBusy(bool busy)
{
    BCalculer->setEnabled(!busy);
    // Once a list is kept, these buttons stay enabled after a later calculation fails, and they
    // still act on the earlier list.
    BApercu->setEnabled(!busy && m_list.has_value());
    BMiseAJour->setEnabled(!busy && m_list.has_value());
    BAnnuler->setEnabled(!busy);
    if (!busy)
        m_bar->setVisible(false);
}

void TFCloture::calculer()
{
    // The result goes to a local first, so a calculation that yields nothing does not discard the
    // list already kept.
    std::optional<ClosingList> list;
    {
        // The inner scope ends the wait cursor and the progress before the result is shown.
        WaitCursor wait;
        setBusy(true);
        WindowProgress progress(m_task, m_bar);
        list = HalfYearClosing(m_db, m_prompter, progress).calculate(m_first->value(), m_last->value());
    }
    if (list) {
        m_list = std::move(list);
        showList();
    } else {
        // On failure only the task text is cleared, and the grid still shows any earlier list.
        m_task->clear();
    }
    setBusy(false);
    // When no list has ever been kept and the first number exceeds the last, say 12 and 10, the
    // focus returns to the first number.
    if (!m_list && m_first->value() > m_last->value())
        m_first->setFocus();
}

void TFCloture::showList()
{
    // Every row is removed before the kept list is appended again, while the columns stay.
    m_model->removeRows(0, m_model->rowCount());
    for (const ClosingRow& row : std::as_const(m_list->rows))
        m_model->appendRow(itemsOf(row));
    // The Brut and Net totals are recomputed after the rows change.
    m_grid->recomputeSummaries();
    // An empty list gets no current row.
    if (!m_list->rows.isEmpty())
        m_grid->setCurrentRow(0);
}

void TFCloture::apercu()
{
    if (!m_list)
        return;
    // The report carries today's date.
    const TableReport report = closingListReport(*m_list, QDate::currentDate());
    // A viewer set through setTableViewer takes the place of the print preview.
    if (m_viewer)
        m_viewer(report);
    else
        ReportPreview::preview(report, m_prompter, this, windowTitle());
}

void TFCloture::mettreAJour()
{
    if (!m_list)
        return;
    bool written = false;
    // The buttons are disabled before the confirmation question, so nothing can be started while
    // it is open.
    setBusy(true);
    WindowProgress progress(m_task, m_bar);
    HalfYearClosing closing(m_db, m_prompter, progress);
    // The write happens only after confirmation, and the wait cursor covers the write alone. If
    // the question is declined or the write fails, written stays false and the same notice is
    // shown.
    if (closing.confirm(*m_list)) {
        WaitCursor wait;
        written = closing.write(*m_list);
    }
    setBusy(false);
    if (!written)
        m_task->setText(u"Les comptes n'ont pas été mis à jour."_s);
}
