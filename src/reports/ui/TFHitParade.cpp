/*
 * Builds the "Hit parade" window and turns its selection and sort choice into a ranked listing.
 * The constructor places the selection fields, a three-way sort choice and the output fields, with
 * "Visualiser" as default button. visualiser() takes a checked selection, picks a hitparade::Sort,
 * computes rows under a wait cursor and builds either a spreadsheet listing with a file path or a
 * printed report. The result is then written as a spreadsheet, passed to the report viewer or
 * shown in the print preview.
 */
#include "reports/ui/TFHitParade.h"

#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "reports/HitParade.h"
#include "reports/SpreadsheetReport.h"
#include "reports/ui/AnalysisSelectionFields.h"
#include "reports/ui/ReportOutputFields.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFHitParade::TFHitParade(Database& db, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_selection(new AnalysisSelectionFields(db, prompter, {}, this))
    , m_byAmount(new QRadioButton(u"Montant"_s, this))
    , m_byTitle(new QRadioButton(u"Titre"_s, this))
    , m_byCode(new QRadioButton(u"Code oeuvre"_s, this))
    , m_output(new ReportOutputFields(this))
    , m_visualiser(new QPushButton(u"Visualiser"_s, this))
    , m_defaultDirectory(QCoreApplication::applicationDirPath())
{
    setWindowTitle(u"Hit parade"_s);

    auto* sort = new QGroupBox(u"Trier par"_s, this);
    // Adding the radio buttons to this layout makes the group box their parent, so Qt makes them
    // mutually exclusive without a button group.
    auto* sortLayout = new QHBoxLayout(sort);
    sortLayout->addWidget(m_byAmount);
    sortLayout->addWidget(m_byTitle);
    sortLayout->addWidget(m_byCode);
    sortLayout->addStretch(1);
    // Amount is the default sort and also what visualiser() falls back to when neither other
    // button is checked.
    m_byAmount->setChecked(true);

    auto* close = new QPushButton(u"Fermer"_s, this);
    m_visualiser->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_visualiser);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_selection);
    layout->addWidget(sort);
    layout->addWidget(m_output);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_visualiser, &QPushButton::clicked, this, &TFHitParade::visualiser);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 480);
}

void TFHitParade::visualiser()
{
    // Returns with no report when the selection fields yield nothing.
    const std::optional<analysis::Selection> selection = m_selection->checkedSelection(m_prompter);
    if (!selection)
        return;
    // Title and Code are tested first; any other state means Amount.
    const hitparade::Sort sort = m_byTitle->isChecked()  ? hitparade::Sort::Title
                                 : m_byCode->isChecked() ? hitparade::Sort::Code
                                                         : hitparade::Sort::Amount;
    TableReport listing;
    QString path;
    try {
        // Scoped to the try block, so the cursor is restored before any prompt, file write or
        // preview.
        WaitCursor wait;
        const QList<hitparade::Row> rows = hitparade::compute(m_db, *selection, sort);
        if (m_output->toSpreadsheet()) {
            listing = hitparade::spreadsheet(rows, analysis::rangeText(*selection),
                                             analysis::headingLabel(m_db, *selection));
            path = m_output->typedFileName();
            // With no typed name the file goes in m_defaultDirectory under
            // analysis::defaultFileName with no prefix.
            if (path.isEmpty())
                path = QDir(m_defaultDirectory).filePath(analysis::defaultFileName(m_db, *selection));
        } else {
            listing = hitparade::report(rows, analysis::scopeText(m_db, *selection), analysis::typeText(*selection));
        }
    } catch (const DatabaseError& failure) {
        // A database failure is shown and the action stops with nothing written or previewed.
        m_prompter.error(failure.message());
        return;
    }
    // A non-empty path only comes from the spreadsheet branch; otherwise the printed listing goes
    // to m_viewer if set, else to the preview.
    if (!path.isEmpty())
        spreadsheetreport::write(listing, path, m_prompter);
    else if (m_viewer)
        m_viewer(listing);
    else
        ReportPreview::preview(listing, m_prompter, this, windowTitle());
}
