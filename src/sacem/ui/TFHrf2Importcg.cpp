#include "sacem/ui/TFHrf2Importcg.h"

#include "core/Prompter.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacement.h"
#include "distributions/ui/BarProgress.h"
#include "sacem/Cgp1Import.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFHrf2Importcg::TFHrf2Importcg(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_file(new QLineEdit(this))
    , m_browse(new QPushButton(u"..."_s, this))
    , m_import(new QPushButton(u"Importer"_s, this))
    , m_bar(new QProgressBar(this))
    , m_counters(new QLabel(this))
{
    setObjectName(u"TFHrf2Importcg"_s);
    setWindowTitle(u"Import des contrats Généraux"_s);
    m_browse->setToolTip(u"Sélectionnez le fichier à importer"_s);
    m_bar->setValue(0);

    auto* fileBox = new QGroupBox(u"Fichier à importer"_s, this);
    auto* fileLine = new QHBoxLayout(fileBox);
    fileLine->addWidget(m_file, 1);
    fileLine->addWidget(m_browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileBox);
    layout->addWidget(new QLabel(u"Les contrats dont le code est déjà importé sont remplacés."_s, this));
    layout->addWidget(m_import, 0, Qt::AlignLeft);
    layout->addWidget(m_bar);
    layout->addWidget(m_counters);
    layout->addStretch(1);

    connect(m_browse, &QPushButton::clicked, this, &TFHrf2Importcg::chooseFile);
    connect(m_import, &QPushButton::clicked, this, &TFHrf2Importcg::importer);
    WindowPlacement::keep(this, u"Hrf2Importcg"_s);
}

void TFHrf2Importcg::chooseFile()
{
    const QString chosen = QFileDialog::getOpenFileName(this, u"Sélectionnez le fichier à importer"_s,
                                                        m_file->text().trimmed());
    if (!chosen.isEmpty())
        m_file->setText(chosen);
}

void TFHrf2Importcg::importer()
{
    m_counters->clear();
    m_import->setEnabled(false);
    bool done = false;
    Cgp1Import::Counters counters;
    QString conclusion;
    {
        WaitCursor wait;
        BarProgress progress(m_bar, nullptr);
        Cgp1Import import(m_db, m_prompter, progress);
        done = import.run(m_file->text().trimmed());
        counters = import.counters();
        conclusion = import.finalMessage();
    }
    m_bar->setValue(0);
    m_import->setEnabled(true);
    if (!done)
        return;
    m_counters->setText(u"Contrats lus : %1 — ajoutés : %2 — remplacés : %3 — ayants droit ajoutés : %4 — "
                        u"lignes ignorées : %5"_s.arg(counters.contractsRead)
                            .arg(counters.contractsAdded)
                            .arg(counters.contractsReplaced)
                            .arg(counters.holdersAdded)
                            .arg(counters.linesIgnored));
    ListWindowManager::refreshLists(u"EXTCG"_s);
    m_prompter.inform(conclusion);
}
