// The work form: its records of sub-publishing, authorisations, releases
// and formats.

#include "catalogue/WorkDetailRecords.h"
#include "catalogue/ui/TFSaisieOEUTabs.h"
#include "catalogue/ui/WorkFormRowsModel.h"
#include "core/Prompter.h"
#include "core/ui/grid/DataGrid.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kGone = u"Cette fiche n'existe plus : un autre poste l'a supprimée ou modifiée."_s;

} // namespace

WorkDetailsTab::WorkDetailsTab(Database& db, Prompter& prompter, const WorkDetailTable& table,
                               const QList<GridColumn>& columns, const Commands& commands, RecordDialog dialog,
                               QWidget* parent)
    : WorkFormTab(db, prompter, parent)
    , m_table(table)
    , m_store(std::make_unique<WorkDetailStore>(db, table))
    , m_records(std::make_unique<QList<WorkDetailRecord>>())
    , m_dialog(std::move(dialog))
    , m_grid(new DataGrid(this))
{
    QStringList fields;
    for (const GridColumn& c : columns)
        fields << c.field;
    m_model = new WorkFormRowsModel(fields, this);
    if (!m_dialog)
        m_model->setEditor(fields, [this](int row, const QString& field, const QVariant& value) {
            return storeCell(row, field, value);
        });

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(commands.create, this, &WorkDetailsTab::createRecord);
    if (!commands.modify.isEmpty())
        bar->addAction(commands.modify, this, [this] { modifyRecord(m_grid->currentRow()); });
    bar->addAction(commands.remove, this, [this] { removeRecord(m_grid->currentRow()); });

    m_grid->setPrompter(&m_prompter);
    m_grid->setModel(m_model, columns);
    if (m_dialog) {
        m_grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(m_grid, &DataGrid::activated, this, &WorkDetailsTab::modifyRecord);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(m_grid, 1);
}

WorkDetailsTab::~WorkDetailsTab() = default;

void WorkDetailsTab::showRecords()
{
    QList<QVariantMap> rows;
    for (const WorkDetailRecord& record : std::as_const(*m_records)) {
        QVariantMap values;
        for (const QString& field : m_model->fields())
            values.insert(field, record.value(field));
        rows << values;
    }
    m_model->setRows(rows);
}

void WorkDetailsTab::reload()
{
    reportFailure([this] {
        *m_records = cocv().isEmpty() ? QList<WorkDetailRecord>() : m_store->rowsOf(cocv());
        showRecords();
    });
}

std::optional<QVariant> WorkDetailsTab::storeCell(int row, const QString& field, const QVariant& value)
{
    if (row < 0 || row >= m_records->size())
        return std::nullopt;
    WorkDetailRecord& record = (*m_records)[row];
    record.setValue(field, value);
    // A new line is written with its first value; one left empty never is.
    if (!record.isModified())
        return record.value(field);
    bool failed = true;
    bool stored = false;
    reportFailure([&] {
        stored = m_store->save(cocv(), record);
        failed = false;
    });
    if (stored)
        return record.value(field);
    record.revert();
    if (!failed) {
        m_prompter.error(kGone);
        // The rows are read again once the editor has closed.
        QMetaObject::invokeMethod(this, &WorkDetailsTab::reload, Qt::QueuedConnection);
    }
    return std::nullopt;
}

void WorkDetailsTab::createRecord()
{
    if (cocv().isEmpty())
        return;
    if (m_dialog) {
        WorkDetailRecord record = m_store->blank();
        if (!m_dialog(record, window()))
            return;
        reload();
        for (int row = 0; row < m_records->size(); ++row) {
            if (m_records->at(row).locator == record.locator)
                m_grid->setCurrentRow(row);
        }
        return;
    }
    // Stored with its first value typed: a line left empty is never written.
    m_records->append(m_store->blank());
    const int row = m_model->appendRow({});
    m_grid->setCurrentRow(row);
    m_grid->view()->setFocus();
    m_grid->view()->edit(m_grid->viewIndexOf(row, 0));
}

void WorkDetailsTab::modifyRecord(int row)
{
    if (!m_dialog || row < 0 || row >= m_records->size())
        return;
    std::optional<WorkDetailRecord> record;
    reportFailure([&] { record = m_store->load(m_records->at(row).locator); });
    if (!record) {
        m_prompter.error(kGone);
        reload();
        return;
    }
    if (!m_dialog(*record, window()))
        return;
    reload();
    m_grid->setCurrentRow(qMin(row, int(m_records->size()) - 1));
}

void WorkDetailsTab::removeRecord(int row)
{
    if (row < 0 || row >= m_records->size())
        return;
    if (m_prompter.ask(m_table.deletionQuestion, Choices::YesCancel, Answer::Cancel) != Answer::Yes)
        return;
    if (m_records->at(row).isNew()) {
        m_records->removeAt(row);
        m_model->removeRowAt(row);
        return;
    }
    reportFailure([&] { m_store->remove(m_records->at(row).locator); });
    reload();
}
