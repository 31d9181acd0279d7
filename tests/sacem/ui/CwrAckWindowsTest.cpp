// The import of the societies' CWR acknowledgements as a user meets it, and
// the main-window command that opens it.
#include "catalogue/ui/WorkFormRowsModel.h"
#include "core/DataModule.h"
#include "core/Prompter.h"
#include "core/ServerLocator.h"
#include "core/StartupUi.h"
#include "core/ui/CommandContext.h"
#include "sacem/CwrAckFiles.h"
#include "sacem/ui/CwrAckCommands.h"
#include "sacem/ui/TFCwrImportAccuses.h"
#include "support/CommandHarness.h"
#include "support/CurrentDatabaseTest.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Runs the import window for the societies' CWR acknowledgements against a fresh database, and
// checks the main-window command that opens it as a modal. A helper writes a two-record
// acknowledgement file into a temporary folder, and the window's file chooser is replaced so that
// it returns that path. The first import fills the report and the status line without any prompt.
// Importing the same file again shows no rows, and its record stays single in the database.
class CwrAckWindowsTest : public CurrentDatabaseTest {
protected:
    QString acknowledgement()
    {
        // The society row and the catalogue work make the first record match a known work; the
        // second record's code has no catalogue work.
        db().exec(u"INSERT INTO Societes (Nom, cisaccode) VALUES ('EDITIONS', 'TIV')"_s);
        db().exec(u"INSERT INTO OEU (Cocv, TitreSacem) VALUES ('1111111111', 'VALSE')"_s);
        cwrtest::AckFileWriter writer;
        // A rejection carrying its message, then an acceptance of a code unknown to the catalogue.
        writer.add({u"1111111111"_s, u"RJ"_s, QString(), QString(), {u"Part manquante"_s}})
            .add({u"9999999999"_s, u"AS"_s});
        const QString path = files.filePath(u"CW260001058_TIV.V21"_s);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(writer.bytes());
        return path;
    }

    // Each report row becomes its values in the model's field order, joined by '|', so a whole row
    // is compared as one string.
    QStringList shownRows(const TFCwrImportAccuses& window)
    {
        QStringList rows;
        const WorkFormRowsModel* model = window.reportRows();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList fields;
            for (const QString& field : model->fields())
                fields << model->value(r, field).toString();
            rows << fields.join(u'|');
        }
        return rows;
    }

    QTemporaryDir files;
    ScriptedPrompter prompter;
};

} // namespace

TEST_P(CwrAckWindowsTest, ImportsTheChosenFileAndShowsTheReportThenRefusesItASecondTime)
{
    TFCwrImportAccuses window(db(), prompter);
    EXPECT_EQ(window.windowTitle(), u"Import d'accusés de réception CWR"_s);
    const QString path = acknowledgement();
    QString caption;
    // The chooser records the caption it was asked with and always returns the written file, so no
    // dialog opens.
    window.setFileChooser([&](QWidget*, const QString& asked, const QString&) {
        caption = asked;
        return path;
    });
    auto* import = window.findChild<QPushButton*>(u"BImporter"_s);
    ASSERT_TRUE(import);

    import->click();
    EXPECT_EQ(caption, u"Sélectionnez l'accusé de réception CWR de la société"_s);
    EXPECT_EQ(window.fileName()->text(), path);
    // The known work shows its rejection message, and the unknown code is accepted but flagged as
    // unknown to the catalogue.
    EXPECT_EQ(shownRows(window), (QStringList{u"1111111111|058|rejeté|||Part manquante"_s,
                                              u"9999999999|058|enregistrement accepté|||Oeuvre inconnue du catalogue"_s}));
    EXPECT_EQ(window.status()->text(), u"2 accusés de réception lus, 0 codes provisoires remplacés, 0 ISWC renseignés"_s);
    EXPECT_TRUE(prompter.allTexts().isEmpty()) << prompter.allTexts().join(u'\n').toStdString();

    import->click();
    // The second click on the same file clears the report, tells the user once, and leaves a
    // single stored record.
    EXPECT_TRUE(shownRows(window).isEmpty());
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform).size(), 1);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Inform).first().contains(u"déjà été importé"_s));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM CwrEnregistrements"_s).toInt(), 1);
}

TEST_P(CwrAckWindowsTest, TheCommandOpensTheWindow)
{
    CommandHarness harness(db(), prompter, scratch->directory());
    bindCwrAckCommands(harness.context);
    ASSERT_TRUE(harness.registry.isBound(u"aCwrImportAccuses"_s));
    // The modal's caption matches the window's title, so the bound command opens this window.
    EXPECT_EQ(harness.captionOfModal<TFCwrImportAccuses>(u"aCwrImportAccuses"_s), u"Import d'accusés de réception CWR"_s);
}

LIRADO_ON_EVERY_ENGINE(CwrAckWindowsTest);
