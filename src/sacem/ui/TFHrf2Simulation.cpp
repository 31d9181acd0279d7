/*
 * Dialog that reads an import number and an "already exported" flag, runs an Hrf2Simulation with
 * them and passes the resulting check report to m_showReport. The constructor points m_showReport
 * at the report preview, and setReportViewer can replace it afterwards. simuler returns false
 * without showing a report when the import number cannot be read, when the run's outcome is not
 * Checked, or when a DatabaseError is raised; only the last is reported here.
 */
#include "sacem/ui/TFHrf2Simulation.h"

#include "core/Database.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "sacem/Hrf2Reports.h"
#include "sacem/Hrf2Simulation.h"
#include "sacem/ui/Hrf2WindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFHrf2Simulation::TFHrf2Simulation(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_import(hrf2window::importNumberField(db, prompter, this))
    , m_includeExported(new QCheckBox(u"Examiner aussi les oeuvres déjà exportées"_s, this))
{
    setObjectName(u"TFHrf2Simulation"_s);
    // Default viewer, set in the body because the lambda captures this and m_prompter.
    m_showReport = [this](const TableReport& report) { ReportPreview::preview(report, m_prompter, this); };
    setWindowTitle(u"Simulation d'export Hrf2"_s);

    auto* importRow = new QGridLayout;
    importRow->addWidget(new QLabel(u"N'analyser que les oeuvres"_s, this), 0, 0);
    importRow->addWidget(new QLabel(u"incluses dans l'import n°"_s, this), 1, 0);
    importRow->addWidget(m_import, 1, 1);

    auto* run = new QPushButton(u"Simuler Export"_s, this);
    auto* cancel = new QPushButton(u"Annuler"_s, this);
    connect(run, &QPushButton::clicked, this, &TFHrf2Simulation::simuler);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(importRow);
    layout->addWidget(m_includeExported);
    layout->addLayout(buttons);
}

bool TFHrf2Simulation::simuler()
{
    Hrf2Simulation::Options options;
    // readImportNumber fills options.importNumber; if it fails, the simulation is not started.
    if (!hrf2window::readImportNumber(m_import, m_prompter, options.importNumber))
        return false;
    options.includeExported = m_includeExported->isChecked();
    Hrf2Simulation simulation(m_db, m_prompter);
    try {
        // The wait cursor lasts only for run and is gone before the report preview opens.
        WaitCursor wait;
        // Any outcome other than Checked ends the action silently here, with no report.
        if (simulation.run(options) != Hrf2Simulation::Outcome::Checked)
            return false;
    } catch (const DatabaseError& e) {
        m_prompter.error(e.message());
        return false;
    }
    m_showReport(hrf2reports::simulationCheck(simulation.report()));
    return true;
}
