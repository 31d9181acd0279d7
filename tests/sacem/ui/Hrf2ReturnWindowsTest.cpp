// The windows of SACEM's return: the integration and the list of returned
// works, and the main-window commands that open them.
#include "core/DataModule.h"
#include "core/Prompter.h"
#include "core/ServerLocator.h"
#include "core/StartupUi.h"
#include "core/ui/CommandContext.h"
#include "core/ui/grid/DataGrid.h"
#include "sacem/Hrf2ReturnRecords.h"
#include "sacem/ui/SacemReturnCommands.h"
#include "sacem/ui/TFHrf2OeValides.h"
#include "sacem/ui/TFHrf2VersLirado.h"
#include "support/CommandHarness.h"
#include "support/CurrentDatabaseTest.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 15, 0));

class Hrf2ReturnWindowsTest : public CurrentDatabaseTest {
protected:
    QString returnFile()
    {
        const qint64 sent = db().insertReturningId(
            u"INSERT INTO ExtOE (idsociete, Cotage, Titre, NumExport) VALUES (1, 'C-1', 'Valse', 4)"_s, {},
            u"ExtOE"_s, u"id"_s);
        hrf2test::ReturnFile file(u"20261201"_s);
        file.work(sent, u"T000000001"_s, u"Valse"_s).party(u"C"_s, u"COMPOSITEUR"_s, u"12"_s, 100, 100);
        file.work(0, u"T000000002"_s, u"Tango"_s);
        const QString path = files.filePath(u"retour.txt"_s);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes());
        return path;
    }

    QTemporaryDir files;
    ScriptedPrompter prompter;
};

} // namespace

TEST_P(Hrf2ReturnWindowsTest, ImportsTheChosenFileShowsTheReportThenTheCount)
{
    TFHrf2VersLirado window(db(), prompter);
    EXPECT_EQ(window.windowTitle(), u"Intégration des retours SACEM (HRF2)"_s);
    const QString path = returnFile();
    QString caption;
    window.setFileChooser([&](QWidget*, const QString& asked, const QString&) {
        caption = asked;
        return path;
    });
    window.setClock([] { return kNow; });
    std::optional<TableReport> shown;
    window.setReportViewer([&](const TableReport& report) {
        shown = report;
        EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Inform).isEmpty()) << "the report comes first";
    });

    window.BImporter()->click();

    EXPECT_EQ(caption, u"Sélectionnez le fichier des retours Sacem"_s);
    EXPECT_EQ(window.fileName()->text(), path);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, u"Intégration des retours SACEM (HRF2)"_s);
    EXPECT_EQ(shown->subtitles, QStringList{u"Fichier : '"_s + path + u"'"_s});
    ASSERT_EQ(shown->rows.size(), 4);
    EXPECT_EQ(shown->rows[1], (QVariantList{2, u"L'AD n°HR000001 a été ajouté"_s, u"Valse"_s, u"T000000001"_s}));
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform), QStringList{u"2 oeuvres intégrées "_s});
    EXPECT_EQ(window.progressBar()->value(), window.progressBar()->maximum());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OEU WHERE DepotSacem = 'HRF2'"_s).toInt(), 2);
}

TEST_P(Hrf2ReturnWindowsTest, AFileThatIsNotAReturnShowsTheMessageAndNoReport)
{
    TFHrf2VersLirado window(db(), prompter);
    const QString path = files.filePath(u"autre.txt"_s);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("00000000000000000000CAT1\r\n");
    out.close();
    window.setFileChooser([&](QWidget*, const QString&, const QString&) { return path; });
    bool reportShown = false;
    window.setReportViewer([&](const TableReport&) { reportShown = true; });
    window.BImporter()->click();
    EXPECT_FALSE(reportShown);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"Ce fichier n'est pas au format HRF2, import annulé"_s});
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Inform).isEmpty());
}

TEST_P(Hrf2ReturnWindowsTest, TheListShowsTheReturnedWorksAndOpensTheirSharesWhenACardIsGiven)
{
    TFHrf2VersLirado importer(db(), prompter);
    const QString path = returnFile();
    importer.setFileChooser([&](QWidget*, const QString&, const QString&) { return path; });
    importer.setReportViewer([](const TableReport&) {});
    importer.BImporter()->click();
    const int sent = db().scalar(u"SELECT id FROM ExtOE"_s).toInt();

    TFHrf2OeValides withoutCard(db(), prompter, {});
    EXPECT_EQ(withoutCard.windowTitle(), u"Liste des oeuvres retournées par la SACEM"_s);
    EXPECT_FALSE(withoutCard.BParts()->isEnabled());
    ASSERT_EQ(withoutCard.grid()->model()->rowCount(), 1);
    EXPECT_EQ(withoutCard.currentId(), sent);

    QList<int> opened;
    TFHrf2OeValides withCard(db(), prompter, [&](int id) { opened << id; });
    ASSERT_TRUE(withCard.BParts()->isEnabled());
    withCard.BParts()->click();
    EXPECT_EQ(opened, QList<int>{sent});
}

TEST_P(Hrf2ReturnWindowsTest, BothReturnCommandsAndTheListCommandAreBound)
{
    CommandHarness harness(db(), prompter, scratch->directory());
    bindSacemReturnCommands(harness.context);
    for (const QString& command : {u"AHRF2VersLirado"_s, u"aImportHrf2"_s}) {
        ASSERT_TRUE(harness.registry.isBound(command)) << qPrintable(command);
        EXPECT_EQ(harness.captionOfModal<TFHrf2VersLirado>(command), u"Intégration des retours SACEM (HRF2)"_s)
            << qPrintable(command);
    }
    ASSERT_TRUE(harness.registry.isBound(u"AHRF2listeOeSacem"_s));
    harness.registry.action(u"AHRF2listeOeSacem"_s)->trigger();
    ASSERT_EQ(harness.area.subWindowList().size(), 1);
    auto* list = qobject_cast<TFHrf2OeValides*>(harness.area.subWindowList().first()->widget());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->BParts()->isEnabled()) << "the shares open in the card of the waiting works";
}

LIRADO_ON_EVERY_ENGINE(Hrf2ReturnWindowsTest);
