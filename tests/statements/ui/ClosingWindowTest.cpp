// The closing window as a user works it: the range of the latest period,
// "&Calculer" filling the grid under its bands, the printed list, the
// accounts written once and asked about the second time.
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/grid/GridStrip.h"
#include "statements/ui/TFCloture.h"
#include "statements/ui/TFClotureBands.h"
#include "support/ScratchDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs before any test so the Preferences used by the window go to Qt's test locations, not the
// user's own.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// Each case starts from a new schema with one company, set rates, two periods and two authors
// earning 100 and 1000 on repartition 670.
class ClosingWindowTest : public EngineTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kSettingsIsolated);
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        SilentProgress progress;
        NewDatabase(db(), progress).create();
        Preferences::removeAll();
        db().exec(u"INSERT INTO Societes (Nom) VALUES (?)"_s, {u"Editions Tivane"_s});
        // The company id must be known before earning runs, since every work inserted there
        // belongs to it.
        company = static_cast<int>(db().lastInsertId(u"Societes"_s, u"Id"_s));
        // The rate columns that the calculation reads; the sums expected in the tests depend on
        // these values.
        db().exec(u"UPDATE Config SET DecAgessa = 1, DecCSGI = 5.1, DecCSGNI = 2.4, DecRDS = 0.5, DecSeuil = 150"_s);
        // Two periods; the later one, 669..670, gives the window its default range.
        for (const auto& [first, last] : {std::pair{665, 666}, std::pair{669, 670}})
            db().exec(u"INSERT INTO periodes (repartmin, repartmax, libelle) VALUES (?, ?, ?)"_s,
                      {first, last, u"Semestre"_s});
        earning(u"NS000001"_s, u"Dupont"_s, 100);
        earning(u"NS000002"_s, u"Martin"_s, 1000);
    }
    void TearDown() override
    {
        Preferences::removeAll();
        EngineTest::TearDown();
    }
    // Adds an author, a work "W"+code owned by the company with the author in category A at a
    // share of 100, and one RepartDG line of the given gross on repartition 670.
    void earning(const QString& code, const QString& name, double gross)
    {
        const QString cocv = u"W"_s + code;
        db().exec(u"INSERT INTO AD (CodeCle, Nom) VALUES (?, ?)"_s, {code, name});
        db().exec(u"INSERT INTO OEU (Cocv, TitreLong, Societe) VALUES (?, ?, ?)"_s,
                  {cocv, u"OEUVRE"_s, company});
        db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, QPDep) VALUES (?, ?, ?, ?)"_s,
                  {cocv, code, u"A"_s, 100.0});
        db().exec(u"INSERT INTO RepartDG (NumRepart, RepartOrigine, COCV, CodeAD, MontantDEP) VALUES (?, ?, ?, ?, ?)"_s,
                  {670, 670, cocv, u"000123456"_s, gross});
    }
    // Counts rows in Comptes, which the update step writes.
    int accountRows() { return db().scalar(u"SELECT COUNT(*) FROM Comptes"_s).toInt(); }

    int company = 0;
    ScriptedPrompter prompter;
};

} // namespace

TEST_P(ClosingWindowTest, CalculatePrintAndWriteTheAccountsOnce)
{
    TFCloture window(db(), prompter);
    EXPECT_EQ(window.windowTitle(), u"Clôture"_s);
    EXPECT_EQ(window.firstField()->value(), 669) << "the latest period's range";
    EXPECT_EQ(window.lastField()->value(), 670);
    // Preview and update stay disabled until a calculation has filled the grid.
    EXPECT_FALSE(window.previewButton()->isEnabled()) << "nothing to print before a calculation";
    EXPECT_FALSE(window.updateButton()->isEnabled());

    window.calculateButton()->click();
    // An empty prompter means the calculation showed no message at all; on failure the texts are
    // printed.
    EXPECT_TRUE(prompter.entries().isEmpty()) << qPrintable(prompter.allTexts().join(u'\n'));
    EXPECT_EQ(window.taskLabel()->text(), u"Calculs terminés"_s);
    DataGrid* grid = window.grid();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Montant totals the two gross amounts: 100 + 1000 = 1 100,00.
    EXPECT_EQ(grid->summaryText(TFCloture::Montant), u"1 100,00"_s);
    EXPECT_EQ(grid->summaryText(TFCloture::Du), u"1 022,00"_s); // 100 kept as credit + 922 paid
    // logicalOfColumn maps the window's column constant to the model column, so the check holds
    // whatever order the view shows.
    EXPECT_EQ(grid->view()->model()->index(0, grid->logicalOfColumn(TFCloture::NCredit)).data().toString(),
              u"100,00"_s);
    EXPECT_TRUE(window.previewButton()->isEnabled());

    QList<TableReport> shown;
    window.setTableViewer([&shown](const TableReport& t) { shown.append(t); });
    window.previewButton()->click();
    ASSERT_EQ(shown.size(), 1);
    // The subtitle carries the calculated range 669..670.
    EXPECT_EQ(shown.first().subtitles, QStringList{u"Répartitions de 669 à 670"_s});
    EXPECT_EQ(shown.first().rows.size(), 2);

    // The fields changed after the calculation: the list keeps its range.
    window.firstField()->setValue(600);
    window.updateButton()->click();
    EXPECT_TRUE(prompter.entries().isEmpty()) << qPrintable(prompter.allTexts().join(u'\n'));
    // After the update, Comptes holds a single row.
    EXPECT_EQ(accountRows(), 1);
    // The stored range is 669 although the field now says 600, showing that the update uses the
    // calculated range.
    EXPECT_EQ(db().scalar(u"SELECT repartmin FROM Clotures"_s).toInt(), 669);
    EXPECT_EQ(window.taskLabel()->text(), u"Comptes mis à jour"_s);

    // Again: asked, and No writes nothing.
    window.updateButton()->click();
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).size(), 1);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).first().startsWith(u"Ces répartitions ont déjà"_s));
    EXPECT_EQ(window.taskLabel()->text(), u"Les comptes n'ont pas été mis à jour."_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Clotures"_s).toInt(), 1);
    // Declining leaves the update button enabled, so the accounts can still be written later.
    EXPECT_TRUE(window.updateButton()->isEnabled());
}

TEST_P(ClosingWindowTest, BandsStandOverTheirColumns)
{
    TFCloture window(db(), prompter);
    // The window is sized, shown and given an event pass so the header sections have geometry
    // before rectangles are compared.
    window.resize(1000, 600);
    window.show();
    window.calculateButton()->click();
    QCoreApplication::processEvents();

    ClosingGridBands* bands = window.bands();
    ASSERT_EQ(bands->bands().size(), 2);
    EXPECT_EQ(bands->bands().at(0).caption, u"Avant"_s);
    EXPECT_EQ(bands->bands().at(1).caption, u"Après"_s);
    DataGrid* grid = window.grid();
    // Gives a column's header section rectangle, placed in the bands widget's coordinates, for the
    // column constant given.
    auto section = [&](int column) {
        return gridstrip::sectionRect(grid->view(), bands, grid->logicalOfColumn(column));
    };
    // Band 0 covers the old credit and advance columns, band 1 the new ones.
    EXPECT_EQ(bands->bandRect(0), section(TFCloture::OCredit).united(section(TFCloture::OAcompte)));
    EXPECT_EQ(bands->bandRect(1), section(TFCloture::NCredit).united(section(TFCloture::NAcompte)));
    // The header shows "Crédit" under the band; the band itself carries "Avant".
    EXPECT_EQ(grid->view()->horizontalHeader()->model()->headerData(grid->logicalOfColumn(TFCloture::OCredit),
                                                                     Qt::Horizontal)
                  .toString(),
              u"Crédit"_s);

    // A column widened or hidden: the band follows.
    grid->setColumnWidth(TFCloture::OCredit, 200);
    EXPECT_EQ(bands->bandRect(0).width(), section(TFCloture::OCredit).width() + section(TFCloture::OAcompte).width());
    // With NAcompte hidden, band 1 shrinks to the NCredit section alone.
    grid->setColumnVisible(TFCloture::NAcompte, false);
    EXPECT_EQ(bands->bandRect(1), section(TFCloture::NCredit));

    window.cancelButton()->click();
    // Cancel closes the window.
    EXPECT_FALSE(window.isVisible());
}

TEST_P(ClosingWindowTest, ARangeTheWrongWayRoundCalculatesNothing)
{
    TFCloture window(db(), prompter);
    // 671 after 670 is reversed: one Error, an empty grid, and update stays disabled.
    window.firstField()->setValue(671);
    window.calculer();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"La première répartition doit précéder la dernière."_s});
    EXPECT_EQ(window.grid()->model()->rowCount(), 0);
    EXPECT_FALSE(window.updateButton()->isEnabled());
}

// Instantiates the TEST_P cases of this fixture; without an instantiation gtest runs none of them.
LIRADO_ON_EVERY_ENGINE(ClosingWindowTest);
