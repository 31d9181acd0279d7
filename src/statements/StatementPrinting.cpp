/*
 * Gathers what printing a statement reads from the database and writes a finished report to a PDF.
 * layoutSettings adds Config's rates and period-label flag to the page texts, and defaultPage
 * builds the page texts on its own from today's date and the period label. writePdf renders
 * through ReportRenderer into a QSaveFile, so the target file changes only when rendering and
 * commit both succeed.
 */
#include "statements/StatementPrinting.h"

#include "core/Database.h"
#include "core/report/ReportRenderer.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace statementprinting {

StatementLayoutSettings layoutSettings(Database& db, const StatementPrintSettings& page)
{
    StatementLayoutSettings settings;
    settings.page = page;
    settings.rates = statementinputs::rates(db);
    settings.realPeriodLabels = statementinputs::realPeriodLabels(db);
    return settings;
}

StatementPrintSettings defaultPage(Database& db, const CalculationRange& range)
{
    StatementPrintSettings page;
    page.date = QDate::currentDate();
    // The subtitle is the label of the period, lowest id_periode first, whose range matches the
    // calculated one exactly on both ends.
    page.subtitle = db.scalar(u"SELECT libelle FROM periodes WHERE repartmin = ? AND repartmax = ? "
                              "ORDER BY id_periode"_s,
                              {range.firstNumber, range.lastNumber})
                        .toString();
    return page;
}

bool writePdf(const Report& report, const QString& path, QString* error)
{
    if (!ReportRenderer::canRender(error))
        return false;
    // A statement cut short by a full disk or a failure must not be left
    // behind looking like a whole one.
    QSaveFile file(path);
    QString why;
    if (file.open(QIODevice::WriteOnly)) {
        bool rendered = false;
        {
            QPdfWriter writer(&file);
            writer.setResolution(ReportRenderer::kPdfResolution);
            writer.setTitle(report.title);
            writer.setCreator(u"Le Lirado"_s);
            rendered = ReportRenderer::render(report, writer, &why);
        }
        if (rendered && file.commit())
            return true;
        // Cancelling drops the temporary file, so any file already at path is left as it was.
        file.cancelWriting();
    }
    if (error) {
        // A file error takes precedence over the renderer's reason. With neither, the message ends
        // with a plain full stop.
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : why;
        *error = u"Impossible d'écrire le fichier "_s + QDir::toNativeSeparators(path)
                 + (reason.isEmpty() ? u"."_s : u" : "_s + reason);
    }
    return false;
}

} // namespace statementprinting
