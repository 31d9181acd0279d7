// The windows of the stock ledger and of the sales imports: the close
// question of an in-place list, the list of movements after a product was
// deleted, and the Europa import's "Importer" button.

#include "commerce/ui/InPlaceListWindow.h"
#include "commerce/ui/TFFicheMouvement.h"
#include "commerce/ui/TFGesCoListeMvts.h"
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/schema/NewDatabase.h"
#include "core/settings/SettingsTableModel.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/grid/DataGrid.h"
#include "distributions/ui/SalesFileField.h"
#include "distributions/ui/TFImportVentesEuropa.h"
#include "support/ScratchDatabase.h"
#include "support/WorkbookWriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The lambda runs once at static initialization, before any test's SetUp. Test mode redirects Qt's
// writable standard locations to test directories. SetUp asserts the flag, so the variable stays
// referenced.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

class StockWindowsTest : public EngineTest {
protected:
    // A skipped engine returns before anything is built. Otherwise each test starts from a freshly
    // created schema, no preferences, and a visible 1200×800 MDI area that is handed to the window
    // manager.
    void SetUp() override
    {
        ASSERT_TRUE(kSettingsIsolated);
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        SilentProgress progress;
        NewDatabase(db(), progress).create();
        Preferences::removeAll();
        area = std::make_unique<QMdiArea>();
        area->resize(1200, 800);
        area->show();
        windows = std::make_unique<ListWindowManager>(area.get());
    }
    // The manager is destroyed before the area it was given. Preferences are cleared again, so
    // nothing written during a test reaches the next one.
    void TearDown() override
    {
        windows.reset();
        area.reset();
        Preferences::removeAll();
        EngineTest::TearDown();
    }
    // Runs a parameterized INSERT and returns the value of the new row's id column, narrowed to
    // int.
    int insert(const QString& sql, const QVariantList& params, const QString& table)
    {
        return int(db().insertReturningId(sql, params, table, u"id"_s));
    }

    ScriptedPrompter prompter;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<ListWindowManager> windows;
};

} // namespace

TEST_P(StockWindowsTest, ClosingTheTypeListWithARowHalfEnteredAsksFirst)
{
    auto* list = windows->showListWindow<TFGesCoListeTypesMvts>(db(), prompter);
    const int row = list->model()->appendRow();
    ASSERT_GE(row, 0);
    list->model()->setValue(row, u"Libelle"_s, u"Dépôt-vente"_s);

    // Cancel must refuse the close and keep the half-entered row pending. The table still holds
    // the 5 rows the fresh schema starts with, so nothing was written.
    prompter.planAnswer(Answer::Cancel);
    EXPECT_FALSE(list->close());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{u"Enregistrer la fiche ?"_s});
    EXPECT_TRUE(list->model()->hasPending()) << "Cancel keeps the row in insert mode";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM TypeMvts"_s).toInt(), 5);

    // With Yes the pending row is written before the window closes, and exactly one row carries
    // the new label.
    prompter.planAnswer(Answer::Yes);
    EXPECT_TRUE(list->close());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM TypeMvts WHERE Libelle = ?"_s, {u"Dépôt-vente"_s}).toInt(), 1);
}

TEST_P(StockWindowsTest, TheDepotListAsksItsOwnQuestionAndNoDropsTheRow)
{
    auto* list = windows->showListWindow<TFGesCoListeDepots>(db(), prompter);
    const int row = list->model()->appendRow();
    list->model()->setValue(row, u"Nom"_s, u"Stock"_s);
    // No lets the window close without writing, so Depots stays empty. The question names the
    // depot card, unlike the type list's short question.
    prompter.planAnswer(Answer::No);
    EXPECT_TRUE(list->close());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              QStringList{u"Cette fiche Depot n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s});
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Depots"_s).toInt(), 0);
}

TEST_P(StockWindowsTest, AMovementCardFillsTheTypesDepotsAndTheListShowsDeletedProductsEmpty)
{
    const int stock = insert(u"INSERT INTO Depots (Nom) VALUES (?)"_s, {u"Stock"_s}, u"Depots"_s);
    const int shop = insert(u"INSERT INTO Depots (Nom) VALUES (?)"_s, {u"Librairie"_s}, u"Depots"_s);
    // Movement type 1 is given a source and a destination depot, so choosing that type on the card
    // must fill both depot fields.
    db().exec(u"UPDATE TypeMvts SET DepotFrom = ?, DepotTo = ? WHERE id = 1"_s, {stock, shop});
    const int product = insert(u"INSERT INTO Produits (Cotage, Libelle) VALUES (?, ?)"_s,
                               {u"ED 1"_s, u"Piano"_s}, u"Produits"_s);

    // The list is opened before the card so that the card's closing can be seen to re-read it.
    auto* list = windows->showListWindow<TFGesCoListeMvts>(db(), prompter, *windows);
    auto* card = TFFicheMouvement::open(*windows, db(), prompter, 0);
    ASSERT_NE(card, nullptr);
    card->productField()->setCurrentIndex(card->productField()->findData(product));
    card->typeField()->setCurrentIndex(card->typeField()->findData(1));
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction. Emitting
    // it here runs the card's reaction to a chosen type.
    Q_EMIT card->typeField()->activated(card->typeField()->currentIndex());
    EXPECT_EQ(card->fromField()->currentData().toInt(), stock);
    EXPECT_EQ(card->toField()->currentData().toInt(), shop);
    // A negative quantity, -2, is stored as given in Qt.
    card->quantityField()->setValue(-2);
    card->accept();
    EXPECT_EQ(db().scalar(u"SELECT Qt FROM Mvts"_s).toInt(), -2);
    ASSERT_EQ(list->grid()->sqlModel()->rowCount(), 1) << "the list is re-read when the card closes";

    // The movement row survives the product's deletion. After a refresh the list still shows it,
    // with empty cotage and produit columns.
    db().exec(u"DELETE FROM Produits"_s);
    list->refreshButton()->click();
    const SqlGridModel* model = list->grid()->sqlModel();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_TRUE(model->rowValue(0, u"cotage"_s).toString().isEmpty());
    EXPECT_TRUE(model->rowValue(0, u"produit"_s).toString().isEmpty());
}

TEST_P(StockWindowsTest, EuropaImportIsEnabledByACleanSimulationUntilTheFileChanges)
{
    const int from = insert(u"INSERT INTO Depots (Nom) VALUES (?)"_s, {u"Stock"_s}, u"Depots"_s);
    // The Europa sale type and both depots are configured, and the one product's cotage matches
    // the reference in the sheet.
    db().exec(u"UPDATE Config SET TypeVenteEuropa = 1, DepotFromEuropa = ?, DepotToEuropa = ?"_s, {from, from});
    insert(u"INSERT INTO Produits (Cotage) VALUES (?)"_s, {u"LIV-0042"_s}, u"Produits"_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"europa.xlsx"_s);
    // The sheet has a title row, an empty row, a header row and one data row. The data row holds
    // the reference in the first column, and 2 and 10.0 in the seventh and eighth columns.
    ASSERT_TRUE(writeXlsx(path, {{u"EUROPA"_s}, {}, {u"Réf"_s}, {u"LIV-0042"_s, {}, {}, {}, {}, {}, 2, 10.0}}));

    auto* window = windows->showListWindow<TFImportVentesEuropa>(db(), prompter);
    window->fileField()->setPath(path);
    // Before any simulation the import button is disabled, even with a file chosen.
    EXPECT_FALSE(window->importButton()->isEnabled());
    window->simulateButton()->click();
    // The simulation reports one correct row and zero errors, writes no movement, and only then
    // enables import.
    EXPECT_EQ(window->memo()->toPlainText(), u"1 correcte(s), 0 erreur(s)"_s);
    EXPECT_TRUE(window->importButton()->isEnabled());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Mvts"_s).toInt(), 0);

    // Moving the date back one day after a clean simulation disables import. Ticking the
    // ignore-errors box re-enables it without simulating, and unticking undoes that.
    window->dateField()->setDate(window->dateField()->date().addDays(-1));
    EXPECT_FALSE(window->importButton()->isEnabled()) << "the simulation spoke of another date";
    window->ignoreErrorsBox()->setChecked(true);
    EXPECT_TRUE(window->importButton()->isEnabled());
    window->ignoreErrorsBox()->setChecked(false);
    // A fresh simulation for the new date enables import again, which then writes the single
    // movement.
    window->simulateButton()->click();
    window->importButton()->click();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Mvts"_s).toInt(), 1);
}

LIRADO_ON_EVERY_ENGINE(StockWindowsTest);
