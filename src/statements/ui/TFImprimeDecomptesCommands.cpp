// The commands of the statement window: the calculation, one statement, the
// estimate printed or exported, every statement to PDF.
#include "core/Database.h"
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "core/report/TableExport.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "statements/EstimateListing.h"
#include "statements/StatementWindowPreferences.h"
#include "statements/ui/EstimateTree.h"
#include "statements/ui/StatementExportsPage.h"
#include "statements/ui/TFImprimeDecomptes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

const QString kEstimateFolder = u"DossierEstimation"_s;
const QString kPdfFolder = u"DossierPdf"_s;

QString lastFolder(const QString& name)
{
    return Preferences::value(statementwindowpreferences::section(), name,
                              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .toString();
}

} // namespace

void TFImprimeDecomptes::setBusy(bool busy, bool interruptible)
{
    m_busy = busy;
    for (QWidget* w : std::initializer_list<QWidget*>{m_calculate, m_preview, m_printEstimate, m_exportEstimate,
                                                      m_exportAll, m_period, m_first, m_last, m_estimate})
        w->setEnabled(!busy);
    m_interrupt->setEnabled(busy && interruptible);
}

void TFImprimeDecomptes::finishOperation()
{
    setBusy(false);
    if (m_closeRequested) {
        m_closeRequested = false;
        close();
    }
}

StatementPrintSettings TFImprimeDecomptes::printSettings() const
{
    StatementPrintSettings page;
    page.date = m_date->date();
    page.title = m_title->text();
    page.subtitle = m_subtitle->text();
    page.message = m_message->toPlainText();
    return page;
}

void TFImprimeDecomptes::calculer()
{
    if (m_busy)
        return;
    const CalculationRange r = range();
    if (r.firstNumber > r.lastNumber) {
        m_prompter.error(u"La première répartition doit précéder la dernière."_s);
        m_first->setFocus();
        return;
    }
    setBusy(true);
    m_progress.start();
    m_elapsed->clear();
    std::optional<StatementCalculator::Calculation> calculation;
    QHash<int, QString> names;
    {
        WaitCursor wait;
        calculation = m_calculator.calculate(r);
        if (calculation) {
            try {
                names = estimatelisting::companyNames(m_db, calculation->estimate);
            } catch (const DatabaseError& failure) {
                m_prompter.error(failure.message());
            }
        }
    }
    if (calculation) {
        // Statements printed afterwards by the batch program read the same range and dates.
        statementwindowpreferences::setRange(r);
        m_estimateRange = r;
        m_elapsed->setText(StatementCalculator::elapsedText(calculation->elapsedSeconds));
        m_step->clear();
        m_estimate->setEstimate(calculation->estimate, names);
        m_exportAllCompany->clear();
        m_exportAllCompany->addItem(u"Toutes les sociétés"_s, -1);
        for (int company : m_estimate->companies())
            m_exportAllCompany->addItem(estimatelisting::companyName(names, company), company);
        m_pages->setCurrentWidget(m_estimatePage);
    } else {
        // The tables were emptied or hold a calculation this estimate no longer shows.
        m_estimate->setEstimate({}, {});
        m_exportAllCompany->clear();
        m_step->clear();
    }
    finishOperation();
}

const PhotocopyShare* TFImprimeDecomptes::photocopyShare()
{
    m_photocopy.reset();
    if (!m_commercial->isChecked())
        return nullptr;
    if (const auto period = statementinputs::periodOfRange(m_db, m_first->value(), m_last->value()))
        m_photocopy = PhotocopyShare::compute(m_db, *period);
    return m_photocopy ? &*m_photocopy : nullptr;
}

std::optional<StatementRequest> TFImprimeDecomptes::requestOfChoice()
{
    StatementRequest request;
    if (m_groupChoice->isChecked()) {
        if (m_group->currentIndex() < 0) {
            m_prompter.error(u"Choisissez un groupe d'ayants droit."_s);
            return std::nullopt;
        }
        // The group's statement is made for the company of the row in the grid.
        const std::optional<int> company = m_estimate->currentCompany();
        if (!company) {
            m_prompter.error(u"Choisissez dans la grille la société du décompte."_s);
            return std::nullopt;
        }
        request.company = *company;
        request.holder = {m_group->currentData().toString(), true};
    } else {
        const std::optional<EstimateRow> row = m_estimate->currentHolder();
        if (!row) {
            m_prompter.error(u"Choisissez un ayant droit dans la grille."_s);
            return std::nullopt;
        }
        request.company = row->company;
        request.holder = {row->codecle, false};
    }
    request.options = options();
    request.range = range();
    return request;
}

void TFImprimeDecomptes::apercu()
{
    if (m_busy)
        return;
    std::optional<StatementRequest> request = requestOfChoice();
    if (!request)
        return;
    std::optional<HolderStatement> statement;
    {
        WaitCursor wait;
        try {
            request->photocopy = photocopyShare();
        } catch (const DatabaseError& failure) {
            m_prompter.error(failure.message());
            return;
        }
        statement = m_calculator.statement(*request);
        if (!statement)
            return;
        // Written while the lines are at hand, before the preview holds the window.
        const QList<StatementExportChoice> exports = m_exports->choices();
        if (!exports.isEmpty()
            && !m_output->writeExports(*statement, m_calculator.authorNames(), request->range, exports))
            return;
    }
    m_output->preview(*statement, m_calculator.authorNames(), printSettings(), this);
}

void TFImprimeDecomptes::imprimerEstimation()
{
    if (m_estimate->rows().isEmpty()) {
        m_prompter.inform(u"L'estimation est vide : lancez d'abord le calcul."_s);
        return;
    }
    TableReport table;
    try {
        table = estimatelisting::table(m_estimate->rows(), estimatelisting::companyNames(m_db, m_estimate->rows()),
                                       m_estimateRange.firstNumber, m_estimateRange.lastNumber);
    } catch (const DatabaseError& failure) {
        m_prompter.error(failure.message());
        return;
    }
    if (m_viewer)
        m_viewer(table);
    else
        ReportPreview::preview(table, m_prompter, this, u"Estimation"_s);
}

void TFImprimeDecomptes::exporterEstimation()
{
    if (m_estimate->rows().isEmpty()) {
        m_prompter.inform(u"L'estimation est vide : lancez d'abord le calcul."_s);
        return;
    }
    const QString proposed = QDir(lastFolder(kEstimateFolder))
                                 .filePath(estimatelisting::fileName(m_estimateRange.firstNumber,
                                                                     m_estimateRange.lastNumber));
    QString path = m_chooseFile ? m_chooseFile(u"Exporter l'estimation"_s, proposed, u"Classeurs Excel (*.xlsx)"_s)
                                : QString();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += u".xlsx"_s;
    if (QFileInfo::exists(path)
        && m_prompter.ask(u"Remplacer le fichier existant ?"_s, Choices::YesNo, Answer::No) != Answer::Yes)
        return;
    Preferences::setValue(statementwindowpreferences::section(), kEstimateFolder, QFileInfo(path).absolutePath());
    QString error;
    bool written = false;
    try {
        WaitCursor wait;
        const TableReport table =
            estimatelisting::table(m_estimate->rows(), estimatelisting::companyNames(m_db, m_estimate->rows()),
                                   m_estimateRange.firstNumber, m_estimateRange.lastNumber);
        written = tableexport::writeXlsx(table, path, &error);
    } catch (const DatabaseError& failure) {
        error = failure.message();
    }
    if (!written) {
        m_prompter.error(error);
        return;
    }
    m_prompter.inform(u"Export terminé !"_s);
}

void TFImprimeDecomptes::exporterTousLesDecomptes()
{
    if (m_busy)
        return;
    if (m_estimate->rows().isEmpty()) {
        m_prompter.inform(u"L'estimation est vide : lancez d'abord le calcul."_s);
        return;
    }
    const QString folder = m_chooseFolder ? m_chooseFolder(u"Exporter tous les décomptes"_s, lastFolder(kPdfFolder))
                                          : QString();
    if (folder.isEmpty())
        return;
    Preferences::setValue(statementwindowpreferences::section(), kPdfFolder, folder);
    AllStatementsRequest request;
    const int company = m_exportAllCompany->currentIndex() >= 0 ? m_exportAllCompany->currentData().toInt() : -1;
    if (company >= 0)
        request.company = company;
    request.options = options();
    request.range = range();
    request.page = printSettings();
    request.pdf = true;
    // The PDF files only: the exports of the page "Exports" keep their own folders.
    request.exports.folder = folder;

    setBusy(true, true);
    m_progress.start();
    const std::optional<AllStatementsOutcome> outcome = m_output->writeAll(request, m_progress);
    m_step->clear();
    finishOperation();
    if (!outcome)
        return;
    const QString written = QString::number(outcome->statements) + u" décompte(s) écrit(s) dans "_s
                            + QDir::toNativeSeparators(folder) + u'.';
    m_prompter.inform(outcome->interrupted ? u"Export interrompu : "_s + written : written);
}
