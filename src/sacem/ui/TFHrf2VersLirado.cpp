/*
 * Dialog that asks for an HRF2 return file and runs Hrf2ReturnImport on it, while WindowProgress
 * feeds the status label and the progress bar. When the run finishes it shows the report and the
 * number of works integrated. The file chooser, report viewer and clock are std::function members.
 * The constructor sets the chooser to openReturnFile, and importer falls back to ReportPreview and
 * the current date and time when the other two are unset. When the outcome is not Finished,
 * importer clears the status line and shows nothing.
 */
#include "sacem/ui/TFHrf2VersLirado.h"

#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/report/ReportPreview.h"
#include "sacem/Hrf2ReturnImport.h"
#include "sacem/Hrf2ReturnReport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The window repaints this often while the file is read.
constexpr qint64 kRepaintMs = 100;

// Starts at the absolute path of the previously chosen file; with none, the start is empty and the
// dialog picks its own folder. Cancelling returns an empty string.
QString openReturnFile(QWidget* parent, const QString& caption, const QString& proposed)
{
    const QString start = proposed.isEmpty() ? QString() : QFileInfo(proposed).absoluteFilePath();
    return QFileDialog::getOpenFileName(parent, caption, start, u"Tous les fichiers (*.*)"_s);
}

// The status line and the progress bar of the window.
class WindowProgress final : public Progress {
public:
    // The timer starts here, so a keepAlive within the first 100 ms repaints nothing.
    WindowProgress(QLabel* status, QProgressBar* bar) : m_status(status), m_bar(bar) { m_sinceRepaint.start(); }
    void setStep(const QString& text) override { m_status->setText(text); }
    void setProgress(qint64 value, qint64 maximum) override
    {
        // The bar counts in thousandths: a file's size does not fit its int range.
        m_bar->setRange(0, 1000);
        // Example: 3,000,000 bytes read of 12,000,000 gives 3,000,000,000 / 12,000,000 = 250.
        // Multiplying in qint64 before dividing keeps the precision, and a maximum of 0 gives 0
        // instead of a division by zero.
        m_bar->setValue(maximum > 0 ? int(value * 1000 / maximum) : 0);
    }
    void keepAlive() override
    {
        // keepAlive may be called very often during reading; it processes events at most once
        // every kRepaintMs.
        if (m_sinceRepaint.elapsed() < kRepaintMs)
            return;
        m_sinceRepaint.restart();
        // Repaints and other pending events run, but user input is left unprocessed during the
        // import.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QLabel* m_status;
    QProgressBar* m_bar;
    QElapsedTimer m_sinceRepaint;
};

} // namespace

TFHrf2VersLirado::TFHrf2VersLirado(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_chooseFile(openReturnFile)
    , m_fileName(new QLineEdit(this))
    , m_import(new QPushButton(u"Importer le fichier"_s, this))
    , m_bar(new QProgressBar(this))
    , m_status(new QLabel(this))
{
    setObjectName(u"TFHrf2VersLirado"_s);
    setWindowTitle(u"Intégration des retours SACEM (HRF2)"_s);
    setModal(true);

    m_fileName->setObjectName(u"fichier"_s);
    m_fileName->setReadOnly(true);
    m_fileName->setFocusPolicy(Qt::NoFocus);
    m_import->setObjectName(u"BImporter"_s);
    // Neither button becomes the dialog's default when it has focus.
    m_import->setAutoDefault(false);
    connect(m_import, &QPushButton::clicked, this, &TFHrf2VersLirado::importer);
    auto* close = new QPushButton(u"Fermer"_s, this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Same 0–1000 scale that WindowProgress sets.
    m_bar->setRange(0, 1000);
    m_bar->setValue(0);

    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(2);
    fileRow->addWidget(new QLabel(u"Fichier des retours Sacem"_s, this));
    fileRow->addWidget(m_fileName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_import);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(m_bar);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    resize(560, sizeHint().height());
    m_import->setFocus();
}

void TFHrf2VersLirado::importer()
{
    const QString path = m_chooseFile(this, u"Sélectionnez le fichier des retours Sacem"_s, m_fileName->text());
    // Cancelling the chooser keeps the previous file name, bar and status.
    if (path.isEmpty())
        return;
    m_fileName->setText(path);
    WindowProgress progress(m_status, m_bar);
    Hrf2ReturnImport import(m_db, m_prompter, progress);
    Hrf2ReturnImport::Outcome outcome;
    // Disabled for the run only and re-enabled once run returns, whatever its outcome.
    m_import->setEnabled(false);
    {
        const WaitCursor wait;
        // An injected clock, when set, fixes the date and time the import takes as now.
        outcome = import.run({path, m_clock ? m_clock() : QDateTime::currentDateTime()});
    }
    m_import->setEnabled(true);
    if (outcome != Hrf2ReturnImport::Outcome::Finished) {
        m_status->clear();
        return;
    }
    // Fills the bar on success, e.g. when the last progress report left it at 998.
    m_bar->setValue(m_bar->maximum());
    const TableReport report = hrf2returnreport::table(import.report(), path);
    // A viewer given through setReportViewer replaces the preview.
    if (m_viewReport)
        m_viewReport(report);
    else
        ReportPreview::preview(report, m_prompter, this, windowTitle());
    m_prompter.inform(Hrf2ReturnImport::countMessage(import.worksIntegrated()));
}
