#include "catalogue/ui/TFContratsAuto.h"

#include "core/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFContratsAuto::TFContratsAuto(Database& db, Prompter& prompter, const QString& cocv,
                               ContractGenerator::Folders folders, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_cocv(cocv)
    , m_folders(std::move(folders))
    , m_report(new QPlainTextEdit(this))
    , m_ok(new QPushButton(u"Ok"_s, this))
{
    setWindowTitle(u"Création automatique de contrats"_s);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_report->setReadOnly(true);
    m_report->setObjectName(u"MRapport"_s);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(m_report, u"Rapport d'erreur"_s);
    m_ok->setObjectName(u"BOk"_s);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    resize(640, 360);
}

bool TFContratsAuto::generate()
{
    ContractGenerator generator(m_db, m_prompter);
    ContractGenerator::Outcome outcome;
    {
        WaitCursor wait;
        outcome = generator.run(m_cocv, m_folders);
    }
    m_report->setPlainText(generator.report().join(u'\n'));
    return outcome != ContractGenerator::Outcome::Declined;
}
