/*
 * Shows a Report in a QPrintPreviewDialog for printing or export. The constructor creates a
 * high-resolution printer and the dialog. build names the job, sizes the window, routes
 * paintRequested to paint, which draws through ReportRenderer, and adds the PDF action. The
 * TableReport constructor also keeps the table and adds Excel and HTML actions. Each export runs
 * through exportTo: it proposes a file in the last export folder, asks before replacing one, then
 * calls the matching writer, which reports failures through the prompter. The static preview
 * helpers build one for the length of a modal exec.
 */
#include "core/ui/report/ReportPreview.h"

#include "core/FileNameText.h"
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "core/report/ReportRenderer.h"
#include "core/report/TableExport.h"
#include "core/ui/WindowPlacement.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

const QString kPreferenceKey = u"ApercuEtat"_s;
const QString kFolderName = u"DossierExport"_s;

// A title that is blank after trimming, or that fileNameSafe empties, gives the file name "Etat".
QString fileNameFor(const QString& title)
{
    const QString name = fileNameSafe(title.trimmed());
    return name.isEmpty() ? u"Etat"_s : name;
}

// Most of the screen, the page as wide as the window: a report is read at
// once, without resizing or zooming first. A size the user gave it before
// wins (kept by WindowPlacement).
void openReadable(QPrintPreviewDialog* dialog, QWidget* parent)
{
    // With no parent the primary screen is used; with no screen at all the dialog keeps its own
    // size.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // An available area of 1920 by 1040 gives a window of 1632 by 936.
        dialog->resize(area.width() * 85 / 100, area.height() * 90 / 100);
    }
    // The zoom is set only if the dialog's inner preview widget is found; otherwise the dialog's
    // own zoom stays.
    if (auto* view = dialog->findChild<QPrintPreviewWidget*>())
        view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    WindowPlacement::keep(dialog, kPreferenceKey);
}

} // namespace

ReportPreview::ReportPreview(Report report, Prompter& prompter, QWidget* parent, const QString& windowTitle)
    : m_report(std::move(report)), m_prompter(prompter)
{
    // The dialog is declared after the printer, so it is destroyed first and never outlives the
    // printer it draws on.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_dialog = std::make_unique<QPrintPreviewDialog>(m_printer.get(), parent);
    build(windowTitle);
}

ReportPreview::ReportPreview(const TableReport& table, Prompter& prompter, QWidget* parent,
                             const QString& windowTitle)
    : ReportPreview(table.toReport(), prompter, parent, windowTitle)
{
    // The delegated constructor has already run build, so Excel and HTML land after the PDF
    // action, past the separator.
    m_table = table;
    auto* toolBar = m_dialog->findChild<QToolBar*>();
    m_xlsxAction = new QAction(u"Exporter vers Excel..."_s, m_dialog.get());
    m_htmlAction = new QAction(u"Exporter en HTML..."_s, m_dialog.get());
    // Without a toolbar the actions still exist and can be triggered through exportXlsxAction and
    // exportHtmlAction.
    for (QAction* action : {m_xlsxAction, m_htmlAction})
        if (toolBar)
            toolBar->addAction(action);
    connect(m_xlsxAction, &QAction::triggered, this, [this] {
        exportTo(u"Exporter vers Excel"_s, u"xlsx"_s, u"Classeurs Excel (*.xlsx)"_s, &ReportPreview::exportXlsx);
    });
    connect(m_htmlAction, &QAction::triggered, this, [this] {
        exportTo(u"Exporter en HTML"_s, u"html"_s, u"Pages HTML (*.html *.htm)"_s, &ReportPreview::exportHtml);
    });
}

// Defined here, where QPrinter and QPrintPreviewDialog are complete types, as their unique_ptr
// members need.
ReportPreview::~ReportPreview() = default;

void ReportPreview::build(const QString& windowTitle)
{
    m_printer->setDocName(m_report.title);
    // The page size and orientation come from the report, so the preview and the print use the
    // same layout.
    m_printer->setPageLayout(m_report.page.pageLayout());
    m_dialog->setWindowTitle(windowTitle.isEmpty() ? u"Aperçu avant impression"_s : windowTitle);
    openReadable(m_dialog.get(), m_dialog->parentWidget());
    connect(m_dialog.get(), &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paint);

    m_pdfAction = new QAction(u"Exporter en PDF..."_s, m_dialog.get());
    if (auto* toolBar = m_dialog->findChild<QToolBar*>()) {
        toolBar->addSeparator();
        toolBar->addAction(m_pdfAction);
    }
    connect(m_pdfAction, &QAction::triggered, this, [this] {
        exportTo(u"Exporter en PDF"_s, u"pdf"_s, u"Documents PDF (*.pdf)"_s, &ReportPreview::exportPdf);
    });

    // The default chooser; setFileChooser can replace it, and a cleared chooser counts as a cancel
    // in exportTo.
    m_chooseFile = [this](const QString& caption, const QString& proposed, const QString& filter) {
        // The overwrite question goes through the prompter like every other.
        return QFileDialog::getSaveFileName(m_dialog.get(), caption, proposed, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
}

int ReportPreview::exec()
{
    return m_dialog->exec();
}

void ReportPreview::preview(const Report& report, Prompter& prompter, QWidget* parent, const QString& windowTitle)
{
    // The temporary lives until exec returns, so paint and the exports can use it while the dialog
    // is open.
    ReportPreview(report, prompter, parent, windowTitle).exec();
}

void ReportPreview::preview(const TableReport& table, Prompter& prompter, QWidget* parent,
                            const QString& windowTitle)
{
    ReportPreview(table, prompter, parent, windowTitle).exec();
}

// The dialog calls this whenever it needs pages, to show them or to print, with the printer to
// draw on.
void ReportPreview::paint(QPrinter* printer)
{
    QString error;
    if (!ReportRenderer::render(m_report, *printer, &error))
        m_prompter.error(error);
}

void ReportPreview::exportTo(const QString& caption, const QString& extension, const QString& filter,
                             bool (ReportPreview::*write)(const QString&))
{
    // The last folder kept under the "ApercuEtat" section, else the home folder; folder
    // "/data/exp" and title "Ventes" propose "/data/exp/Ventes.pdf".
    const QString folder = Preferences::value(kPreferenceKey, kFolderName, QDir::homePath()).toString();
    const QString proposed = QDir(folder).filePath(fileNameFor(m_report.title) + u'.' + extension);
    QString path = m_chooseFile ? m_chooseFile(caption, proposed, filter) : QString();
    if (path.isEmpty())
        return;
    // A name typed without a suffix gets the extension, so "ventes" becomes "ventes.xlsx";
    // "ventes.old" keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + extension;
    // The file dialog was told not to ask about overwriting, so this is the only question; its
    // default is No.
    if (QFileInfo::exists(path)
        && m_prompter.ask(u"Remplacer le fichier existant ?"_s, Choices::YesNo, Answer::No) != Answer::Yes)
        return;
    // The folder is kept before writing, so it is remembered even when the write then fails; the
    // writer reports its own error.
    Preferences::setValue(kPreferenceKey, kFolderName, QFileInfo(path).absolutePath());
    (this->*write)(path);
}

bool ReportPreview::exportPdf(const QString& path)
{
    QString error;
    if (ReportRenderer::writePdf(m_report, path, &error))
        return true;
    m_prompter.error(error);
    return false;
}

bool ReportPreview::exportXlsx(const QString& path)
{
    // A preview built from a plain Report has no table, so these exports return false without a
    // message.
    if (!m_table)
        return false;
    QString error;
    if (tableexport::writeXlsx(*m_table, path, &error))
        return true;
    m_prompter.error(error);
    return false;
}

bool ReportPreview::exportHtml(const QString& path)
{
    if (!m_table)
        return false;
    QString error;
    if (tableexport::writeHtml(*m_table, path, &error))
        return true;
    m_prompter.error(error);
    return false;
}
