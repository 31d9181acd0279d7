// The windows of the HRF2 declaration export, on every engine.
#include "core/Preferences.h"
#include "core/grid/SqlGridModel.h"
#include "core/Prompter.h"
#include "core/report/TableReport.h"
#include "core/ui/grid/DataGrid.h"
#include "sacem/ui/TFHrf2ExportSacem.h"
#include "sacem/ui/TFHrf2GestionExports.h"
#include "sacem/ui/TFHrf2Simulation.h"
#include "support/CurrentDatabaseTest.h"
#include "../Hrf2Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace hrf2test;

namespace {

const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

class Hrf2ExportWindowsTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        Preferences::removeKey(u"Hrf2ExportSacem"_s);
        lirado = company(db(), u"LIRADO"_s, holder(db(), u"LIRADO"_s, u"42"_s));
        const qint64 publisher = holder(db(), u"EDITIONS"_s, u"7"_s);
        contract(db(), u"12345"_s, u"7"_s, u"EDITIONS"_s);
        match(db(), publisher, u"12345"_s);
        db().exec(u"INSERT INTO extimports (numimport, valide) VALUES (1, TRUE)"_s);
        for (const auto& [title, collected] : {std::pair{u"Bravo"_s, 100.0}, std::pair{u"alpha"_s, 90.0}}) {
            const qint64 id = work(db(), {title, lirado});
            share(db(), id, publisher, {u"E"_s, collected, collected, 100, 100});
        }
    }

    ScriptedPrompter prompter;
    QTemporaryDir dir;
    QList<TableReport> shown;
    qint64 lirado = 0;
};

TEST_P(Hrf2ExportWindowsTest, TheExportWindowWritesTheFileShowsTheReportAndRemembersTheFolder)
{
    TFHrf2ExportSacem window(db(), prompter);
    window.setReportViewer([this](const TableReport& r) { shown.append(r); });
    EXPECT_EQ(window.windowTitle(), u"Export HRF2 vers Sacem"_s);
    EXPECT_EQ(window.maximumField()->value(), 450);
    window.maximumField()->stepBy(10); // what Page Up asks
    EXPECT_EQ(window.maximumField()->value(), 500);
    window.maximumField()->stepBy(-1); // the down arrow
    EXPECT_EQ(window.maximumField()->value(), 499);
    window.maximumField()->setValue(450);
    EXPECT_EQ(window.dateField()->date(), QDate::currentDate());
    EXPECT_EQ(window.companyField()->currentText(), u"LIRADO"_s);
    EXPECT_EQ(QFileInfo(QDir::fromNativeSeparators(window.fileField()->text())).fileName(),
              u"Hrf2Sacem_"_s + QDate::currentDate().toString(u"dd-MM-yyyy"_s) + u".txt"_s);

    // The import number is read as a number, never pasted into the query.
    window.importField()->setEditText(u"1 OR 1=1"_s);
    EXPECT_FALSE(window.exporter());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"Le numéro d'import doit être un nombre entier."_s});

    const QString path = dir.filePath(u"declaration.txt"_s);
    window.fileField()->setText(QDir::toNativeSeparators(path));
    window.importField()->setEditText(u"1"_s);
    window.dateField()->setDate(QDate(2026, 3, 9));
    ASSERT_TRUE(window.exporter());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(QFile(path).size(), 10 * 122);
    ASSERT_EQ(shown.size(), 1);
    ASSERT_EQ(shown.at(0).rows.size(), 1);
    EXPECT_EQ(shown.at(0).rows.at(0).at(1).toString(), u"alpha"_s);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform),
              QStringList{u"Export N°1 terminé et validé le 09/03/2026, 2 oeuvre(s)"_s});
    EXPECT_EQ(TFHrf2ExportSacem::defaultFolder(), QFileInfo(path).absolutePath());
}

TEST_P(Hrf2ExportWindowsTest, TheSimulationShowsTheIncorrectWorks)
{
    TFHrf2Simulation window(db(), prompter);
    window.setReportViewer([this](const TableReport& r) { shown.append(r); });
    EXPECT_EQ(window.windowTitle(), u"Simulation d'export Hrf2"_s);
    window.includeExportedBox()->setChecked(true);
    ASSERT_TRUE(window.simuler());
    ASSERT_EQ(shown.size(), 1);
    ASSERT_EQ(shown.at(0).rows.size(), 1);
    EXPECT_EQ(shown.at(0).rows.at(0).at(4).toString(), u"% Invalide"_s);
    window.importField()->setEditText(u"2"_s);
    EXPECT_FALSE(window.simuler());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform),
              QStringList{u"Aucune nouvelle oeuvre à exporter, rien à vérifier."_s});
}

TEST_P(Hrf2ExportWindowsTest, PreviousExportsListTheirWorksAndAreInvalidatedAfterYes)
{
    {
        TFHrf2ExportSacem exportWindow(db(), prompter);
        exportWindow.setReportViewer([](const TableReport&) {});
        exportWindow.fileField()->setText(dir.filePath(u"a.txt"_s));
        ASSERT_TRUE(exportWindow.exporter());
    }
    TFHrf2GestionExports window(db(), prompter);
    window.setReportViewer([this](const TableReport& r) { shown.append(r); });
    EXPECT_EQ(window.windowTitle(), u"Gestion des exports précédents"_s);
    EXPECT_EQ(window.currentExport(), 1);
    window.oeuvresDeCetExport();
    ASSERT_EQ(shown.size(), 1);
    ASSERT_EQ(shown.at(0).rows.size(), 2);
    EXPECT_EQ(shown.at(0).rows.at(0).at(1).toString(), u"alpha"_s);

    EXPECT_FALSE(window.invaliderExport());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).last(),
              u"Toutes les oeuvres de l'export1 deviendront réexportables"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM extoe WHERE numexport = 1"_s).toInt(), 2);
    prompter.planAnswer(Answer::Yes);
    ASSERT_TRUE(window.invaliderExport());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM extoe WHERE numexport IS NULL"_s).toInt(), 2);
    EXPECT_EQ(window.grid()->sqlModel()->rowValue(window.grid()->currentRow(), u"validite"_s).toString(),
              u"Invalide"_s);
}

LIRADO_ON_EVERY_ENGINE(Hrf2ExportWindowsTest);

} // namespace
