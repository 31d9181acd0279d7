// The "Export CWR" window, on every engine.
#include "core/DataModule.h"
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "core/ServerLocator.h"
#include "core/StartupUi.h"
#include "core/ui/CommandContext.h"
#include "sacem/ui/CwrExportCommands.h"
#include "sacem/ui/TFCwrExport.h"
#include "support/CommandHarness.h"
#include "support/CurrentDatabaseTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Tests the CWR export window on each engine: its defaults, the file it writes, the works it holds
// back with a reason, and the file name that moves on after each export. A fixture seeds a
// society, a managed publisher and a writer, two works and one group, after clearing the window's
// saved preferences. Exporting again sends nothing until every work is asked for, and a folder
// that does not exist is refused. The menu command that opens the window is checked through a
// command harness. This initialiser switches Qt's standard paths to their test locations during
// static initialisation, before any test runs.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

class CwrExportWindowTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        // Clearing the stored key makes each test start from the window's defaults rather than the
        // previous run's choices.
        Preferences::removeKey(u"CwrExport"_s);
        db().exec(u"INSERT INTO societes (nom, codecae, cisaccode) VALUES ('Lirado', '481205769', 'LIR')"_s);
        const int company = db().scalar(u"SELECT MAX(id) FROM societes"_s).toInt();
        db().exec(u"INSERT INTO ad (codecle, nom, codecae, societede, gereparlirado) VALUES "
                  u"('NS000001', 'Lirado', '481205769', 'SACE', TRUE), "
                  u"('NS000002', 'Girard, Sophie', '205118708', 'SACE', FALSE)"_s);
        // "Bravo" has a writer (CA) and a publisher (E); "Sans auteur" has only a publisher, so it
        // is the one held back.
        db().exec(u"INSERT INTO oeu (cocv, titresacem, societe) VALUES ('N000000001', 'Bravo', ?), "
                  u"('N000000002', 'Sans auteur', ?)"_s,
                  {company, company});
        db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qpdepsacem, qpdrmsacem) VALUES "
                  u"('N000000001', 'NS000002', 'CA', 66.66, 50), ('N000000001', 'NS000001', 'E', 33.34, 50), "
                  u"('N000000002', 'NS000001', 'E', 100, 100)"_s);
        // This group gives the works choice its second entry.
        db().exec(u"INSERT INTO groupes (nom) VALUES ('Nouveautés')"_s);
    }

    // Builds CW, the year's last two digits, the sequence padded to four digits and the fixed
    // suffix; sequence 12, for example, pads to 0012.
    static QString expectedName(int sequence)
    {
        return u"CW"_s + QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0')
            + QString::number(sequence).rightJustified(4, u'0') + u"LIR_058.V22"_s;
    }

    ScriptedPrompter prompter;
    QTemporaryDir dir;
};

} // namespace

TEST_P(CwrExportWindowTest, ExportsShowsTheHeldBackWorksAndTheNextFileName)
{
    TFCwrExport window(db(), prompter);
    EXPECT_EQ(window.windowTitle(), u"Export CWR"_s);
    EXPECT_EQ(window.companyField()->currentText(), u"Lirado"_s);
    EXPECT_EQ(window.versionField()->currentText(), u"2.2"_s);
    EXPECT_EQ(window.recipientField()->currentText(), u"058 - SACEM"_s);
    EXPECT_EQ(window.worksField()->count(), 2);
    EXPECT_EQ(window.worksField()->itemText(1), u"Groupe Nouveautés"_s);
    EXPECT_EQ(window.fileNameLabel()->text(), expectedName(1));
    // Version 2.1 changes the extension to .V21; the test sets 2.2 back so that the exported name
    // matches expectedName.
    window.versionField()->setCurrentIndex(0);
    EXPECT_TRUE(window.fileNameLabel()->text().endsWith(u".V21"_s));
    window.versionField()->setCurrentIndex(1);

    window.folderField()->setText(QDir::toNativeSeparators(dir.path()));
    ASSERT_TRUE(window.exporter()) << prompter.allTexts().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(expectedName(1))));
    // Only the work without author or composer is reported, with its code, title and reason.
    ASSERT_EQ(window.report()->rowCount(), 1);
    EXPECT_EQ(window.report()->item(0, 0)->text(), u"N000000002"_s);
    EXPECT_EQ(window.report()->item(0, 1)->text(), u"Sans auteur"_s);
    EXPECT_EQ(window.report()->item(0, 2)->text(), u"aucun auteur ni compositeur"_s);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Inform).last().startsWith(u"Export CWR N°1 : fichier "_s));
    // After a successful export the proposed name moves to sequence 2.
    EXPECT_EQ(window.fileNameLabel()->text(), expectedName(2));

    // Sent already: nothing goes unless asked again.
    EXPECT_FALSE(window.exporter());
    window.allField()->setChecked(true);
    // With every work asked for, the already-sent works go again and the second file is written.
    EXPECT_TRUE(window.exporter());
    EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(expectedName(2))));

    window.folderField()->setText(dir.filePath(u"absent"_s));
    // An absent folder makes the export fail with an error prompt.
    EXPECT_FALSE(window.exporter());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).last(), u"Vous devez choisir un dossier existant."_s);
}

TEST_P(CwrExportWindowTest, TheHrf2MenuCommandOpensIt)
{
    CommandHarness harness(db(), prompter, scratch->directory());
    bindCwrExportCommands(harness.context);
    ASSERT_TRUE(harness.registry.isBound(u"aExportCWR"_s));
    EXPECT_EQ(harness.captionOfModal<TFCwrExport>(u"aExportCWR"_s), u"Export CWR"_s);
}

LIRADO_ON_EVERY_ENGINE(CwrExportWindowTest);
