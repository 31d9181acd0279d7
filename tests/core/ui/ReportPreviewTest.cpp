// The print preview of reports: its title, its export commands, and the
// export of the shown report to a file chosen by the user.

#include "core/Preferences.h"
#include "core/Prompter.h"
#include "core/ui/report/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Before anything reads QSettings: the export folder is remembered under
// the test location, never in the user's own preferences.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// Builds one text column and one amount column, with amounts 0, 100, 200… so listing(3) gives
// three rows ending at 200.
TableReport listing(int rows)
{
    TableReport table;
    table.title = u"Balance 2025"_s;
    table.addColumn(u"Nom de l'ayant droit"_s);
    table.addAmountColumn(u"Solde 2025"_s, 35);
    for (int i = 0; i < rows; ++i)
        table.addRow({u"Ayant droit %1"_s.arg(i + 1), 100.0 * i});
    return table;
}

// Returns an empty array when the file cannot be opened, so a missing export never matches an
// expected file signature.
QByteArray head(const QString& path, int size)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

} // namespace

TEST(ReportPreview, TitleAndExportCommands)
{
    ScriptedPrompter prompter;
    // A table report gets the three export actions on the dialog's tool bar; the joined texts are
    // printed if PDF is missing.
    ReportPreview table(listing(3), prompter);
    EXPECT_EQ(table.dialog()->windowTitle(), u"Aperçu avant impression"_s);
    auto* toolBar = table.dialog()->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    QStringList texts;
    for (QAction* action : toolBar->actions())
        texts << action->text();
    EXPECT_TRUE(texts.contains(u"Exporter en PDF..."_s)) << qPrintable(texts.join(u'|'));
    EXPECT_TRUE(texts.contains(u"Exporter vers Excel..."_s));
    EXPECT_TRUE(texts.contains(u"Exporter en HTML..."_s));

    // A banded report has no table to export.
    ReportPreview banded(listing(3).toReport(), prompter, nullptr, u"Décomptes"_s);
    EXPECT_EQ(banded.dialog()->windowTitle(), u"Décomptes"_s);
    EXPECT_NE(banded.exportPdfAction(), nullptr);
    EXPECT_EQ(banded.exportXlsxAction(), nullptr);
    EXPECT_EQ(banded.exportHtmlAction(), nullptr);
}

TEST(ReportPreview, ShowsEveryPageOfTheReport)
{
    ScriptedPrompter prompter;
    ReportPreview preview(listing(130), prompter);
    preview.dialog()->show();
    // Lets pending events run so the shown dialog lays out its pages before they are counted; 130
    // rows are expected to fill three pages with no message to the user.
    QApplication::processEvents();
    auto* pages = preview.dialog()->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pageCount(), 3);
    EXPECT_TRUE(prompter.entries().isEmpty());
    preview.dialog()->close();
}

TEST(ReportPreview, OpensReadableAndKeepsTheSizeTheUserGaveIt)
{
    ScriptedPrompter prompter;
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QSize chosen;
    {
        // The inner scope destroys this preview before the second is built, so the size chosen
        // here must come back from what the first one stored.
        ReportPreview preview(listing(10), prompter);
        preview.dialog()->show();
        QApplication::processEvents();
        auto* pages = preview.dialog()->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
        // Opened for the first time, the dialog covers at least three quarters of the available
        // screen in each direction and fits the page to its width.
        EXPECT_GE(preview.dialog()->width(), screen.width() * 3 / 4);
        EXPECT_GE(preview.dialog()->height(), screen.height() * 3 / 4);
        chosen = QSize(screen.width() / 2, screen.height() / 2);
        preview.dialog()->resize(chosen);
        preview.dialog()->close();
    }
    ReportPreview again(listing(10), prompter);
    again.dialog()->show();
    QApplication::processEvents();
    EXPECT_EQ(again.dialog()->size(), chosen);
    again.dialog()->close();
    // Clears what this test stored, so the next preview in this process opens at its first-time
    // size.
    Preferences::removeAll(); // the next previews of this process open as new
}

TEST(ReportPreview, ExportsToTheChosenFileAndAsksBeforeReplacing)
{
    ASSERT_TRUE(kSettingsIsolated);
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ReportPreview preview(listing(5), prompter);
    QString chosen = dir.filePath(u"balance"_s); // no extension typed
    // The chooser lambda captures chosen by reference, so each later change to chosen decides the
    // next export's path.
    preview.setFileChooser([&chosen](const QString&, const QString&, const QString&) { return chosen; });

    // A path typed without an extension gets the format's own: the PDF starts with "%PDF-", and
    // the xlsx, a zip archive, starts with "PK".
    preview.exportPdfAction()->trigger();
    EXPECT_EQ(head(dir.filePath(u"balance.pdf"_s), 5), QByteArray("%PDF-"));
    preview.exportXlsxAction()->trigger();
    EXPECT_EQ(head(dir.filePath(u"balance.xlsx"_s), 2), QByteArray("PK"));
    EXPECT_TRUE(prompter.entries().isEmpty());

    // An existing file: No keeps it, Yes replaces it.
    chosen = dir.filePath(u"balance.html"_s);
    {
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ancien");
    }
    // Replacing an existing file is asked each time: No leaves "ancien" in place, and Yes writes
    // HTML starting with "<!DOCTYPE".
    prompter.planAnswer(Answer::No);
    preview.exportHtmlAction()->trigger();
    EXPECT_EQ(head(chosen, 10), QByteArray("ancien"));
    prompter.planAnswer(Answer::Yes);
    preview.exportHtmlAction()->trigger();
    EXPECT_EQ(head(chosen, 9), QByteArray("<!DOCTYPE"));
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              (QStringList{u"Remplacer le fichier existant ?"_s, u"Remplacer le fichier existant ?"_s}));

    // Giving up in the file dialog writes nothing.
    chosen.clear();
    // An empty path from the chooser writes nothing and asks nothing, so the two replace questions
    // stay the only entries.
    preview.exportPdfAction()->trigger();
    EXPECT_EQ(prompter.entries().size(), 2);
}

TEST(ReportPreview, FailedExportIsToldWithTheFileName)
{
    ASSERT_TRUE(kSettingsIsolated);
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ReportPreview preview(listing(2), prompter);
    // The folder "absent" does not exist, so the PDF cannot be written, and exactly one error must
    // name the file.
    const QString path = dir.filePath(u"absent/balance.pdf"_s);
    preview.setFileChooser([&path](const QString&, const QString&, const QString&) { return path; });
    preview.exportPdfAction()->trigger();
    const QStringList errors = prompter.texts(ScriptedPrompter::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(u"balance.pdf"_s)) << qPrintable(errors.first());
}
