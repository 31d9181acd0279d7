// The windows of the holding tables, on every engine: the waiting works and
// their card, the waiting holders, and the import choice.

#include "catalogue/ui/TFListeAD.h"
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/grid/DataGrid.h"
#include "sacem/ExternalImportChoice.h"
#include "sacem/ui/TFHrf2ExtAd.h"
#include "sacem/ui/TFHrf2ExtAdFiche.h"
#include "sacem/ui/TFHrf2Extoe.h"
#include "sacem/ui/TFHrf2OAD.h"
#include "sacem/ui/TFImportsChoix.h"
#include "support/ScratchDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Drives the holding-table windows against a new schema on each engine. The windows are the card
// of a waiting work, the list of waiting works and its state changes, the list of waiting holders
// with its deletion refusal, the import choice and the holder card. Catalogue holders reach the
// card and the holders list through a simulated drag and drop. A setup guard refuses to run unless
// settings files lie outside the user's configuration folder. This initialiser puts Qt's standard
// paths into test mode before any test runs.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// The user's folder is XDG_CONFIG_HOME, or ~/.config when it is unset; the settings file must
// exist as a name and must not start with it.
bool settingsAreIsolated()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString userConfig = xdg.isEmpty() ? QDir::homePath() + u"/.config"_s : xdg;
    const QString file = QSettings(Preferences::organisation(), Preferences::application()).fileName();
    return kSettingsIsolated && !file.isEmpty() && !file.startsWith(userConfig);
}

// Sends enter, move and drop in the order of a real drag, with copy or move offered, and reports
// whether the drop was accepted.
bool dropHolders(QWidget* viewport, const QString& keys)
{
    QMimeData data;
    // The holder keys travel as UTF-8 under the rights-holder list MIME type.
    data.setData(QString::fromLatin1(kRightsHolderListMimeType), keys.toUtf8());
    const QPoint at(20, 20);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

class HoldingWindowsTest : public EngineTest {
protected:
    void SetUp() override
    {
        // This is checked before anything else, because the windows save their placements.
        ASSERT_TRUE(settingsAreIsolated()) << "placements would be written to the user's own preferences";
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        SilentProgress progress;
        NewDatabase(db(), progress).create();
        db().dialect().ensureFoldFunction(db());
        Preferences::removeAll();
        // One catalogue holder with a CAE, who is a sub-publisher (SE) on a catalogue work.
        db().exec(u"INSERT INTO ad (codecle, nom, codecae) VALUES ('NS000001', 'Éditions Roux', '456')"_s);
        db().exec(u"INSERT INTO oad (cocv, codecle, categorie) VALUES ('C1', 'NS000001', 'SE')"_s);
        // A shown 1400×900 area gives the list and card windows a real place to open.
        area = std::make_unique<QMdiArea>();
        area->resize(1400, 900);
        area->show();
        windows = std::make_unique<ListWindowManager>(area.get());
    }
    void TearDown() override
    {
        // The manager is reset before the area it was built on.
        windows.reset();
        area.reset();
        Preferences::removeAll();
        EngineTest::TearDown();
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    int rows(DataGrid* grid) { return grid->view()->model()->rowCount(); }

    ScriptedPrompter prompter;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<ListWindowManager> windows;
};

} // namespace

TEST_P(HoldingWindowsTest, ACardTakesDroppedCatalogueHoldersOnceAndShowsInvalidTotalsInRed)
{
    // Id 0 opens an empty card for a new work.
    TFHrf2OAD* card = TFHrf2OAD::open(*windows, db(), prompter, 0);
    ASSERT_TRUE(card);
    card->titleField()->setText(u"La Valse"_s);
    card->cotageField()->setText(u"V001"_s);

    EXPECT_TRUE(dropHolders(card->sharesGrid()->view()->viewport(), u"NS000001"_s));
    // The second drop of the same key adds a second share but reuses the holding row.
    EXPECT_TRUE(dropHolders(card->sharesGrid()->view()->viewport(), u"NS000001"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad WHERE codecle = 'NS000001'"_s), 1)
        << "the same catalogue holder dropped twice has one holding row";
    ASSERT_EQ(card->currentShares().size(), 2);
    EXPECT_EQ(card->currentShares().at(0).categorie, u"E"_s) << "a publisher of the catalogue";

    const int pown = card->sharesGrid()->columnOfField(u"pown"_s);
    auto* model = card->sharesGrid()->view()->model();
    // Row 0 alone at 60 makes the pown total invalid and gives its footer a background; row 1 at
    // 40 brings the total to 100, which clears it.
    model->setData(model->index(0, card->sharesGrid()->logicalOfColumn(pown)), u"60"_s);
    EXPECT_FALSE(card->totalIsValid(pown));
    EXPECT_TRUE(card->sharesGrid()->footerBackground(pown).has_value());
    model->setData(model->index(1, card->sharesGrid()->logicalOfColumn(pown)), u"40"_s);
    EXPECT_TRUE(card->totalIsValid(pown));
    EXPECT_FALSE(card->sharesGrid()->footerBackground(pown).has_value());

    EXPECT_TRUE(card->isEditing());
    // Cancel on the save question keeps the card editing and writes nothing.
    prompter.planAnswer(Answer::Cancel);
    card->reject();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              QStringList{u"Enregistrer les modifications apportées à cette oeuvre ?"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe"_s), 0) << "Cancel stays on the card";

    // The save stores the work under import 0, and the two shares sum to 100.
    EXPECT_TRUE(card->enregistrer());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe WHERE titre = 'La Valse' AND numimport = 0"_s), 1);
    EXPECT_EQ(count(u"SELECT SUM(pown) FROM extoad"_s), 100);
    EXPECT_FALSE(card->isEditing());
}

TEST_P(HoldingWindowsTest, TheListOfWaitingWorksFiltersAndChangesStates)
{
    // "Un" is exportable, "Deux" is sent (export 4), and "Trois" has a code; by default only the
    // coded one is hidden.
    db().exec(u"INSERT INTO extoe (titre, numimport) VALUES ('Un', 0)"_s);
    db().exec(u"INSERT INTO extoe (titre, numimport, numexport) VALUES ('Deux', 0, 4)"_s);
    db().exec(u"INSERT INTO extoe (titre, numimport, codesacem) VALUES ('Trois', 0, '012')"_s);
    db().exec(u"INSERT INTO extoad (idoe, idad, categorie) VALUES (1, 1, 'CA')"_s);
    TFHrf2Extoe* list = windows->showListWindow<TFHrf2Extoe>(db(), prompter, *windows, nullptr);
    EXPECT_EQ(rows(list->grid()), 2);
    // Exportable alone leaves "Un"; adding the code box shows all three.
    list->exportableBox()->setChecked(true);
    EXPECT_EQ(rows(list->grid()), 1);
    list->withCodeBox()->setChecked(true);
    EXPECT_EQ(rows(list->grid()), 3);

    ASSERT_TRUE(list->selectWork(1));
    // Putting aside writes 0, and the list reselects the same work afterwards.
    list->mettreDeCote();
    EXPECT_EQ(count(u"SELECT numexport FROM extoe WHERE id = 1"_s), 0);
    EXPECT_EQ(list->currentWork(), 1) << "back on the same work";

    // With no simulation command bound, the list only tells the user that it is not available.
    list->simulerExport();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform),
              QStringList{u"La simulation d'export n'est pas encore disponible."_s});

    prompter.planAnswer(Answer::Yes);
    // After Yes, work 1 and its only share are deleted, and the grid drops to two rows.
    list->supprimer();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoe"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extoad"_s), 0);
    EXPECT_EQ(rows(list->grid()), 2);
}

TEST_P(HoldingWindowsTest, AHolderInUseIsKeptWithTheReason)
{
    db().exec(u"INSERT INTO extad (nom, numimport) VALUES ('Marchand', 0)"_s);
    db().exec(u"INSERT INTO extoad (idoe, idad, categorie) VALUES (1, 1, 'CA')"_s);
    TFHrf2ExtAd* list = windows->showListWindow<TFHrf2ExtAd>(db(), prompter, *windows);
    EXPECT_EQ(rows(list->grid()), 1);
    // Dropping a catalogue holder adds a holding row to the list.
    EXPECT_TRUE(dropHolders(list->grid()->view()->viewport(), u"NS000001"_s));
    EXPECT_EQ(rows(list->grid()), 2);

    ASSERT_TRUE(list->selectHolder(1));
    prompter.planAnswer(Answer::Yes);
    // Marchand has one share in a waiting work, so the deletion is refused with a warning that
    // gives the count, and both rows stay.
    list->supprimer();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Warn),
              QStringList{u"Cet ayant droit a 1 part(s) dans des oeuvres en attente : il ne peut pas être supprimé."_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad"_s), 2);
}

TEST_P(HoldingWindowsTest, ImportingChecksBeforeAnyReaderAndWritesNothing)
{
    // An earlier main window installed the partner readers; this test is about
    // a format without one.
    const externalformats::Reader installed = externalformats::readerFor(externalformats::CafeConcerto);
    externalformats::install(externalformats::CafeConcerto, {});
    // The guard puts the earlier reader back even if the test fails.
    const auto reinstall = qScopeGuard([&] { externalformats::install(externalformats::CafeConcerto, installed); });
    // The import choice reads the sub-publisher CAE from extcg and the sender company from tiers.
    db().exec(u"INSERT INTO extcg (code, codecess, nomcess) VALUES ('1', '00099', 'Sous-éditions Lirado')"_s);
    db().exec(u"INSERT INTO tiers (nom, idsociete) VALUES ('Peer', 1)"_s);
    QTemporaryDir dir;
    QFile file(dir.filePath(u"cat.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("M1120001289400000000000000000000000\n");
    file.close();

    TFImportsChoix window(db(), prompter);
    EXPECT_EQ(window.windowTitle(), u"Choix du type d'import"_s);
    EXPECT_EQ(window.formatChoice()->count(), 4);
    // Each refusal comes in turn: no type, then no file, then the chosen format has no reader; the
    // three warnings keep that order.
    EXPECT_FALSE(window.importer());
    window.formatChoice()->setCurrentIndex(3);
    EXPECT_FALSE(window.importer());
    window.fileField()->setText(file.fileName());
    EXPECT_FALSE(window.importer());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Warn),
              (QStringList{u"Vous devez choisir un type d'import"_s, u"Vous devez choisir un fichier"_s,
                           u"Ce format d'import n'est pas encore disponible."_s}));
    EXPECT_EQ(window.choice().subPublisherCae, u"00099"_s);
    EXPECT_EQ(window.choice().senderCompany, 1);
    // No import row and no holder row is written by any refused attempt.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extimports"_s) + count(u"SELECT COUNT(*) FROM extad"_s), 0);
}

TEST_P(HoldingWindowsTest, TheHolderCardRefusesACatalogueKeyAndMakesADepositor)
{
    TFHrf2ExtAdFiche* card = TFHrf2ExtAdFiche::open(*windows, db(), prompter, 0);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->windowTitle(), u"Edition Ayant Droit Externe"_s);
    card->nameField()->setText(u"Sous-éditions Lirado"_s);
    card->keyField()->setText(u"NS000001"_s);
    // The depositor box makes the stored holder a SOUSED one.
    card->depositorBox()->setChecked(true);
    EXPECT_TRUE(card->isEditing());
    card->accept();
    // A key that already exists in the catalogue is refused with a warning.
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Warn), QStringList{u"Ce CodeClé existe déjà dans Lirado."_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad"_s), 0) << "the card stays open, nothing stored";

    card->keyField()->clear();
    // With the key cleared, the holder is stored as SOUSED under import 0 with a null codecle.
    card->accept();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM extad WHERE \"type\" = 'SOUSED' AND numimport = 0 AND codecle IS NULL"_s),
              1);
}

LIRADO_ON_EVERY_ENGINE(HoldingWindowsTest);
