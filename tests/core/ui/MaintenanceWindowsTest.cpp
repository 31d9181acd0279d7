// The maintenance windows driven through their buttons, on every engine.
#include "core/Database.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/maintenance/TableEmptier.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/maintenance/TFChangeCocv.h"
#include "core/ui/maintenance/TFChangeCodeCle.h"
#include "core/ui/maintenance/TFInformationsFichiers.h"
#include "core/ui/maintenance/TFNormaliser.h"
#include "core/ui/maintenance/TFQuickSql.h"
#include "core/ui/maintenance/TFViderFichiers.h"
#include "support/CurrentDatabaseTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Parameterised by engine through TEST_P, so each test runs once for each database engine on the
// fixture's current database.
class MaintenanceWindowsTest : public CurrentDatabaseTest {
protected:
    // The value is converted with toLongLong, so a null result counts as 0.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }

    // Takes the first button whose text matches exactly. When none matches, ADD_FAILURE marks the
    // test failed and returns null.
    static QPushButton* button(QWidget* window, const QString& text)
    {
        for (QPushButton* b : window->findChildren<QPushButton*>()) {
            if (b->text() == text)
                return b;
        }
        ADD_FAILURE() << "no button " << qPrintable(text);
        return nullptr;
    }

    ScriptedPrompter prompter;
};

// The current field is filled from the constructor argument and the new field is left empty. OK
// must report the missing field, leave the window unaccepted and leave the row as it was.
TEST_P(MaintenanceWindowsTest, ChangeOfKeyWithAnEmptyFieldSaysSoAndStaysOpen)
{
    db().exec(u"INSERT INTO AD (CodeCle) VALUES (?)"_s, {u"NS000001"_s});
    TFChangeCodeCle window(db(), prompter, u"NS000001"_s);
    EXPECT_EQ(window.windowTitle(), u"Changement de code clé"_s);
    EXPECT_EQ(window.currentField()->text(), u"NS000001"_s);

    button(&window, u"OK"_s)->click();

    EXPECT_EQ(prompter.allTexts(), QStringList{u"Les deux champs doivent être remplis !"_s});
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD WHERE CodeCle = ?"_s, {u"NS000001"_s}), 1);
}

// The OAd row refers to the old key, so its count under the new key shows that the change reaches
// dependent rows.
TEST_P(MaintenanceWindowsTest, ChangeOfKeyClosesOnceDone)
{
    db().exec(u"INSERT INTO AD (CodeCle) VALUES (?)"_s, {u"NS000001"_s});
    db().exec(u"INSERT INTO OAd (Cocv, CodeCle) VALUES (?, ?)"_s, {u"C1"_s, u"NS000001"_s});
    TFChangeCodeCle window(db(), prompter);
    window.currentField()->setText(u"NS000001"_s);
    window.newField()->setText(u"SA123456"_s);

    button(&window, u"OK"_s)->click();

    EXPECT_EQ(prompter.allTexts(), QStringList{u"Remplacement effectué"_s});
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OAd WHERE CodeCle = ?"_s, {u"SA123456"_s}), 1);
}

// The first attempt uses C2, which already exists: it is refused, the window stays unaccepted and
// no signal is sent. The second attempt with C3 succeeds and signals once.
TEST_P(MaintenanceWindowsTest, ChangeOfWorkCodeTellsTheWorkListsOnlyWhenDone)
{
    db().exec(u"INSERT INTO OEU (Cocv) VALUES (?)"_s, {u"C1"_s});
    db().exec(u"INSERT INTO OEU (Cocv) VALUES (?)"_s, {u"C2"_s});
    TFChangeCocv window(db(), prompter, u"C1"_s);
    EXPECT_EQ(window.windowTitle(), u"Changement de code oeuvre"_s);
    int notices = 0;
    // The signal is what tells open work lists that a code changed; counting it shows it is sent
    // only after a change succeeds.
    QObject::connect(&window, &TFChangeCocv::workCodeChanged, [&notices] { ++notices; });

    window.newField()->setText(u"C2"_s);
    button(&window, u"OK"_s)->click();
    EXPECT_EQ(notices, 0);
    EXPECT_NE(window.result(), QDialog::Accepted);

    window.newField()->setText(u"C3"_s);
    button(&window, u"OK"_s)->click();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(prompter.allTexts(), (QStringList{u"Ce code oeuvre existe déjà !"_s, u"Remplacement effectué"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU WHERE Cocv = ?"_s, {u"C3"_s}), 1);
}

TEST_P(MaintenanceWindowsTest, EmptyingAsksFirstAndEmptiesOnlyTheTickedBoxes)
{
    db().exec(u"INSERT INTO AD (CodeCle) VALUES (?)"_s, {u"NS000001"_s});
    db().exec(u"INSERT INTO OEU (Cocv) VALUES (?)"_s, {u"C1"_s});
    TFViderFichiers window(db(), prompter);
    // There is one box per TableEmptier entry, in the same order and with the same caption.
    ASSERT_EQ(window.boxes().size(), TableEmptier::boxes().size());
    for (qsizetype i = 0; i < window.boxes().size(); ++i)
        EXPECT_EQ(window.boxes().at(i)->text(), TableEmptier::boxes().at(i).caption);

    button(&window, u"Tous"_s)->click();
    for (QCheckBox* box : window.boxes())
        EXPECT_TRUE(box->isChecked());
    // Answered No, the warning leaves both rows in place.
    prompter.planAnswer(Answer::No);
    button(&window, u"Vider !"_s)->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              QStringList{u"ATTENTION, tous les fichiers seront irremédiablement effacés !"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD"_s) + count(u"SELECT COUNT(*) FROM OEU"_s), 2);

    // "Aucun" clears every box, so only the box ticked next is emptied.
    button(&window, u"Aucun"_s)->click();
    window.boxes().at(1)->setChecked(true); // "Oeuvres"
    prompter.planAnswer(Answer::Yes);
    button(&window, u"Vider !"_s)->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM AD"_s), 1);
}

TEST_P(MaintenanceWindowsTest, QuickSqlRunsTheStatementBoxIntoTheLog)
{
    db().exec(u"INSERT INTO AD (CodeCle) VALUES (?)"_s, {u"NS000001"_s});
    TFQuickSql window(db());
    EXPECT_EQ(window.windowTitle(), u"Gestion SQL"_s);
    struct Tool {
        QString caption;
        QString hint;
        QKeySequence shortcut;
    };
    // Each tool is looked up by its caption; its tooltip must show the shortcut, and the shortcut
    // must be set on the action.
    for (const Tool& tool : {Tool{u"Lancer SQL"_s, u"Lancer SQL (CTRL+E)"_s, QKeySequence(u"Ctrl+E"_s)},
                             Tool{u"Effacer Mémo"_s, u"Effacer Mémo (CTRL+Q)"_s, QKeySequence(u"Ctrl+Q"_s)},
                             Tool{u"Copier dans presse-papier"_s, u"Copier dans presse-papier (CTRL+C)"_s,
                                  QKeySequence(u"Ctrl+C"_s)}}) {
        QAction* action = window.action(tool.caption);
        ASSERT_NE(action, nullptr) << qPrintable(tool.caption);
        EXPECT_EQ(action->toolTip(), tool.hint);
        EXPECT_EQ(action->shortcut(), tool.shortcut);
    }

    window.logBox()->setPlainText(u"ancien journal"_s);
    window.statementBox()->setPlainText(u"UPDATE AD SET Nom = 'X'"_s);
    // Running replaces the old log with the number of rows processed, here the single AD row.
    window.action(u"Lancer SQL"_s)->trigger();
    EXPECT_EQ(window.logBox()->toPlainText(), u"Lignes traitées : 1"_s);

    // Copying selects the whole statement and puts it on the clipboard.
    window.action(u"Copier dans presse-papier"_s)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), u"UPDATE AD SET Nom = 'X'"_s);
    EXPECT_EQ(window.statementBox()->textCursor().selectedText(), u"UPDATE AD SET Nom = 'X'"_s);

    // Clearing empties only the statement box; the log stays.
    window.action(u"Effacer Mémo"_s)->trigger();
    EXPECT_TRUE(window.statementBox()->toPlainText().isEmpty());
    EXPECT_EQ(window.logBox()->toPlainText(), u"Lignes traitées : 1"_s);
}

TEST_P(MaintenanceWindowsTest, NormalisationFillsTheBar)
{
    db().exec(u"INSERT INTO OAd (Cocv, CodeCle) VALUES (?, ?)"_s, {u"C1"_s, u"NS000001"_s});
    TFNormaliser window(db());
    window.setPrompter(prompter);
    EXPECT_EQ(window.windowTitle(), u"Normalisation des fiches"_s);

    // The bar must end full at 21 of 21, the OAd row must have QPDep and QPAutre5 at 0, and no
    // message may be shown.
    button(&window, u"Démarrer"_s)->click();

    EXPECT_EQ(window.progressBar()->value(), 21);
    EXPECT_EQ(window.progressBar()->maximum(), 21);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OAd WHERE QPDep = 0 AND QPAutre5 = 0"_s), 1);
    EXPECT_TRUE(prompter.allTexts().isEmpty());
}

TEST_P(MaintenanceWindowsTest, TableInformationListsEveryTableWhenShownAndOnRefresh)
{
    TFInformationsFichiers window(db());
    window.setPrompter(prompter);
    // The event of a first showing, without putting the window on screen
    // (closing it would store its placement in the user's preferences).
    QShowEvent shown;
    // Sending the show event fills the grid with one row per table, in the order the dialect lists
    // the tables.
    QApplication::sendEvent(&window, &shown);
    const QStringList tables = db().dialect().tableNames(db());
    ASSERT_EQ(window.grid()->rowCount(), tables.size());
    EXPECT_EQ(window.grid()->horizontalHeaderItem(0)->text(), u"Fichier"_s);
    EXPECT_EQ(window.grid()->horizontalHeaderItem(1)->text(), u"Nb fiches"_s);

    db().exec(u"INSERT INTO AD (CodeCle) VALUES (?)"_s, {u"NS000001"_s});
    // "Actualiser" counts the rows again, so the new AD row shows as "1".
    button(&window, u"Actualiser"_s)->click();
    qsizetype ad = -1;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        // The names are compared without regard to case, so the case in which the engine reports
        // "AD" does not matter.
        if (tables.at(i).compare(u"AD"_s, Qt::CaseInsensitive) == 0)
            ad = i;
    }
    ASSERT_GE(ad, 0);
    EXPECT_EQ(window.grid()->item(int(ad), 0)->text(), tables.at(ad));
    EXPECT_EQ(window.grid()->item(int(ad), 1)->text(), u"1"_s);
    EXPECT_TRUE(prompter.allTexts().isEmpty());
}

} // namespace

// Creates the parameterised tests once for each database engine.
LIRADO_ON_EVERY_ENGINE(MaintenanceWindowsTest);
