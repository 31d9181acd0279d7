#include "catalogue/ui/WorkDetailDialog.h"

#include "catalogue/WorkDetailRecords.h"
#include "catalogue/ui/WorkFormFields.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

WorkDetailDialog::WorkDetailDialog(Database& db, Prompter& prompter, const WorkDetailTable& table,
                                   const QString& cocv, WorkDetailRecord& record, const QString& goneMessage,
                                   QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_table(table)
    , m_cocv(cocv)
    , m_record(record)
    , m_goneMessage(goneMessage)
    , m_binder(new RecordFieldBinder(prompter, this))
{
}

void WorkDetailDialog::finish(QLayout* fields, int width, int height)
{
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"Annuler"_s, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &WorkDetailDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WorkDetailDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addWidget(buttons);
    resize(width, height);

    m_binder->applyWidths(m_record);
    m_binder->load(m_record);
}

void WorkDetailDialog::accept()
{
    m_binder->store(m_record);
    try {
        if (!WorkDetailStore(m_db, m_table).save(m_cocv, m_record)) {
            m_prompter.error(m_goneMessage);
            return;
        }
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    QDialog::accept();
}
