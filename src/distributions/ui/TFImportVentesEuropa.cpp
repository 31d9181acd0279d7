#include "distributions/ui/TFImportVentesEuropa.h"

#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacement.h"
#include "distributions/EuropaImport.h"
#include "distributions/ui/SalesFileField.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFImportVentesEuropa::TFImportVentesEuropa(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_file(new SalesFileField(this))
    , m_date(new QDateEdit(QDate::currentDate(), this))
    , m_simulate(new QPushButton(u"Simuler"_s, this))
    , m_memo(new QPlainTextEdit(this))
    , m_ignore(new QCheckBox(u"Ignorer les erreurs et importer le fichier ?"_s, this))
    , m_import(new QPushButton(u"Importer"_s, this))
{
    setObjectName(u"TFImportVentesEuropa"_s);
    setWindowTitle(u"Import des ventes Europa"_s);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(u"dd/MM/yyyy"_s);
    m_memo->setReadOnly(true);
    m_import->setEnabled(false);

    auto* fileBox = new QGroupBox(u"Fichier à importer"_s, this);
    (new QVBoxLayout(fileBox))->addWidget(m_file);
    auto* dateBox = new QGroupBox(u"Date de l'import"_s, this);
    (new QVBoxLayout(dateBox))->addWidget(m_date);
    auto* memoBox = new QGroupBox(u"Rapport d'erreurs"_s, this);
    (new QVBoxLayout(memoBox))->addWidget(m_memo);
    auto* top = new QHBoxLayout;
    top->addWidget(fileBox, 3);
    top->addWidget(dateBox, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_ignore, 1);
    bottom->addWidget(m_import);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_simulate, 0, Qt::AlignLeft);
    layout->addWidget(memoBox, 1);
    layout->addLayout(bottom);

    connect(m_simulate, &QPushButton::clicked, this, &TFImportVentesEuropa::simuler);
    connect(m_import, &QPushButton::clicked, this, &TFImportVentesEuropa::importer);
    connect(m_ignore, &QCheckBox::toggled, this, &TFImportVentesEuropa::updateImportButton);
    connect(m_file, &SalesFileField::pathChanged, this, &TFImportVentesEuropa::inputsChanged);
    connect(m_date, &QDateEdit::dateChanged, this, &TFImportVentesEuropa::inputsChanged);

    WindowPlacement::keep(this, u"ImportVentesEuropa"_s);
}

void TFImportVentesEuropa::simuler()
{
    run(false);
}

void TFImportVentesEuropa::importer()
{
    run(true);
}

void TFImportVentesEuropa::inputsChanged()
{
    // The simulation spoke of another file or another date.
    m_cleanSimulation = false;
    updateImportButton();
}

void TFImportVentesEuropa::updateImportButton()
{
    m_import->setEnabled(m_cleanSimulation || m_ignore->isChecked());
}

void TFImportVentesEuropa::run(bool write)
{
    EuropaOutcome outcome;
    {
        WaitCursor wait;
        try {
            outcome = EuropaImport(m_db).run(m_file->path(), m_date->date(),
                                             write ? EuropaImport::Mode::Import : EuropaImport::Mode::Simulate,
                                             m_ignore->isChecked());
        } catch (const DatabaseError& failure) {
            outcome.refusal = failure.message();
        }
    }
    if (!outcome.refusal.isEmpty()) {
        m_prompter.error(outcome.refusal);
        return;
    }
    m_memo->setPlainText(outcome.memo.join(u'\n'));
    if (!write) {
        m_cleanSimulation = outcome.clean();
        updateImportButton();
        return;
    }
    if (outcome.written > 0 || outcome.errors == 0)
        m_prompter.inform(QString::number(outcome.written) + u" mouvement(s) importé(s)."_s);
    // Importing the same file twice would count its sales twice.
    m_cleanSimulation = false;
    updateImportButton();
}
