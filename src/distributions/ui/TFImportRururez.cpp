#include "distributions/ui/TFImportRururez.h"

#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacement.h"
#include "distributions/CommercialRightsImport.h"
#include "distributions/ui/BarProgress.h"
#include "distributions/ui/SalesFileField.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFImportRururez::TFImportRururez(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_file(new SalesFileField(this))
    , m_date(new QDateEdit(QDate::currentDate(), this))
    , m_import(new QPushButton(u"Importer les droits"_s, this))
    , m_bar(new QProgressBar(this))
    , m_memo(new QPlainTextEdit(this))
{
    setObjectName(u"TFImportRururez"_s);
    setWindowTitle(u"Import des droits commerciaux"_s);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(u"dd/MM/yyyy"_s);
    m_memo->setReadOnly(true);
    m_bar->setValue(0);

    auto* fileBox = new QGroupBox(u"Fichier à importer"_s, this);
    (new QVBoxLayout(fileBox))->addWidget(m_file);
    auto* dateBox = new QGroupBox(u"Date par défaut"_s, this);
    (new QVBoxLayout(dateBox))->addWidget(m_date);
    auto* memoBox = new QGroupBox(u"Rapport d'erreurs"_s, this);
    (new QVBoxLayout(memoBox))->addWidget(m_memo);
    auto* top = new QHBoxLayout;
    top->addWidget(fileBox, 3);
    top->addWidget(dateBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_import, 0, Qt::AlignLeft);
    layout->addWidget(m_bar);
    layout->addWidget(memoBox, 1);

    connect(m_import, &QPushButton::clicked, this, &TFImportRururez::importer);
    WindowPlacement::keep(this, u"ImportRururez"_s);
}

void TFImportRururez::importer()
{
    m_memo->clear();
    m_import->setEnabled(false);
    RightsImportOutcome outcome;
    {
        WaitCursor wait;
        BarProgress progress(m_bar, nullptr);
        try {
            outcome = CommercialRightsImport(m_db, progress).run(m_file->path(), m_date->date());
        } catch (const DatabaseError& failure) {
            outcome.refusal = failure.message();
        }
    }
    m_import->setEnabled(true);
    if (!outcome.refusal.isEmpty()) {
        m_prompter.error(outcome.refusal);
        return;
    }
    m_memo->setPlainText(outcome.memo.join(u'\n'));
    if (outcome.errors > 0) {
        m_prompter.error(outcome.conclusion);
        return;
    }
    ListWindowManager::refreshLists(u"MVTS"_s);
    m_prompter.inform(outcome.conclusion);
}
