#include "catalogue/ui/TFSaisieAutorisations.h"

#include "catalogue/WorkDetailRecords.h"
#include "catalogue/ui/WorkFormFields.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFSaisieAutorisations::TFSaisieAutorisations(Database& db, Prompter& prompter, const QString& cocv,
                                             WorkDetailRecord& record, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_cocv(cocv)
    , m_record(record)
    , m_binder(new RecordFieldBinder(prompter, this))
{
    setWindowTitle(u"Ajout/visu d'une autorisation"_s);

    auto* company = new QLineEdit(this);
    company->setObjectName(u"Societe"_s);
    m_binder->bind(u"Societe"_s, company);
    auto* date = new DateField(this);
    date->setObjectName(u"Date"_s);
    m_binder->bind(u"Date"_s, date);
    auto* kind = new QLineEdit(this);
    kind->setObjectName(u"Genre"_s);
    m_binder->bind(u"Genre"_s, kind);
    auto* territories = new QPlainTextEdit(this);
    territories->setObjectName(u"Territoires"_s);
    territories->setTabChangesFocus(true);
    m_binder->bind(u"Territoires"_s, territories);
    auto* notes = new QPlainTextEdit(this);
    notes->setObjectName(u"Notes"_s);
    notes->setTabChangesFocus(true);
    m_binder->bind(u"Notes"_s, notes);

    auto* form = new QFormLayout;
    form->addRow(u"Société"_s, company);
    form->addRow(u"Date"_s, date);
    form->addRow(u"Genre"_s, kind);
    form->addRow(u"Territoires"_s, territories);
    form->addRow(u"Notes"_s, notes);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"Annuler"_s, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFSaisieAutorisations::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFSaisieAutorisations::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(buttons);
    resize(560, 460);

    m_binder->applyWidths(m_record);
    m_binder->load(m_record);
}

void TFSaisieAutorisations::accept()
{
    m_binder->store(m_record);
    try {
        if (!WorkDetailStore(m_db, workdetails::authorisations()).save(m_cocv, m_record)) {
            m_prompter.error(u"Cette autorisation n'existe plus : un autre poste l'a supprimée ou modifiée."_s);
            return;
        }
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return;
    }
    QDialog::accept();
}
