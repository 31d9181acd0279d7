/*
 * Builds the "Droits collectés par compte" window and turns its settings into a rights-by-account
 * report. The constructor lays out the selection fields, two independent sets of radio buttons
 * (period kind and corrections) and the output fields. visualiser() reads a checked selection,
 * fills rightsbyaccount::Options from the radio buttons and computes rows under a wait cursor. It
 * then builds either a spreadsheet listing with a file path or a printed report, and the
 * spreadsheet is written, or the report handed to the viewer or to the print preview.
 */
#include "reports/ui/TFDroitsCollectesParCompte.h"

#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "reports/RightsByAccount.h"
#include "reports/SpreadsheetReport.h"
#include "reports/ui/AnalysisSelectionFields.h"
#include "reports/ui/ReportOutputFields.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFDroitsCollectesParCompte::TFDroitsCollectesParCompte(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_selection(new AnalysisSelectionFields(db, prompter, {.account = false, .origin = false}, this))
    , m_realPeriod(new QRadioButton(u"Période réelle"_s, this))
    , m_accountingPeriod(new QRadioButton(u"Période comptable"_s, this))
    , m_countAll(new QRadioButton(u"Tout compter"_s, this))
    , m_onlyCorrections(new QRadioButton(u"Seulement les rectificatifs"_s, this))
    , m_noCorrections(new QRadioButton(u"Tout sauf les rectificatifs"_s, this))
    , m_output(new ReportOutputFields(this))
    , m_visualiser(new QPushButton(u"Visualiser"_s, this))
    , m_defaultDirectory(QCoreApplication::applicationDirPath())
{
    setWindowTitle(u"Droits collectés par compte"_s);

    // The five radio buttons all end up children of this group box, so Qt's auto-exclusivity would
    // make them one set; the two button groups split them into a period pair and a corrections
    // triple.
    auto* corrections = new QGroupBox(u"Rectificatifs"_s, this);
    auto* grid = new QGridLayout(corrections);
    auto* periods = new QButtonGroup(corrections);
    auto* kinds = new QButtonGroup(corrections);
    periods->addButton(m_realPeriod);
    periods->addButton(m_accountingPeriod);
    kinds->addButton(m_countAll);
    kinds->addButton(m_onlyCorrections);
    kinds->addButton(m_noCorrections);
    grid->addWidget(m_realPeriod, 0, 0);
    grid->addWidget(m_accountingPeriod, 1, 0);
    grid->addWidget(m_countAll, 0, 1);
    grid->addWidget(m_onlyCorrections, 1, 1);
    grid->addWidget(m_noCorrections, 2, 1);
    // Defaults: accounting period and every line counted, so visualiser() gets a valid choice even
    // if the user touches nothing.
    m_accountingPeriod->setChecked(true);
    m_countAll->setChecked(true);

    auto* close = new QPushButton(u"Fermer"_s, this);
    m_visualiser->setDefault(true);
    // Created without a parent; addLayout below makes the main layout own it.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_visualiser);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_selection);
    layout->addWidget(corrections);
    layout->addWidget(m_output);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_visualiser, &QPushButton::clicked, this, &TFDroitsCollectesParCompte::visualiser);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 520);
}

void TFDroitsCollectesParCompte::visualiser()
{
    // An empty optional ends the action with no report and no prompt from this method.
    const std::optional<analysis::Selection> selection = m_selection->checkedSelection(m_prompter);
    if (!selection)
        return;
    using namespace rightsbyaccount;
    Options options;
    options.selection = *selection;
    options.period = m_realPeriod->isChecked() ? PeriodKind::Real : PeriodKind::Accounting;
    // Only and None are tested first; when neither is checked, "Tout compter" is, and the result
    // is All.
    options.corrections = m_onlyCorrections->isChecked() ? Corrections::Only
                          : m_noCorrections->isChecked() ? Corrections::None
                                                         : Corrections::All;
    TableReport listing;
    QString path;
    try {
        // The wait cursor lives only inside the try block, so it is gone before any error prompt,
        // file write or preview.
        WaitCursor wait;
        const QList<Row> rows = compute(m_db, options);
        if (m_output->toSpreadsheet()) {
            listing = spreadsheet(rows, analysis::rangeText(*selection), analysis::headingLabel(m_db, *selection));
            // A typed name wins; otherwise the file goes in m_defaultDirectory under a name built
            // with the "Droits par compte " prefix.
            path = m_output->typedFileName();
            if (path.isEmpty())
                path = QDir(m_defaultDirectory).filePath(analysis::defaultFileName(m_db, *selection, u"Droits par compte "_s));
        } else {
            listing = report(rows, analysis::scopeText(m_db, *selection), analysis::typeText(*selection));
        }
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    // path is only filled in the spreadsheet branch, so a non-empty path means a spreadsheet; a
    // printed listing goes to m_viewer when set, else to the print preview.
    if (!path.isEmpty())
        spreadsheetreport::write(listing, path, m_prompter);
    else if (m_viewer)
        m_viewer(listing);
    else
        ReportPreview::preview(listing, m_prompter, this, windowTitle());
}
