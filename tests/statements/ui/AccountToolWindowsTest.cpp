// The account tools as a user handles them: the balance previewed and
// exported, the checks over a range, and the two calculators.

#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/report/ReportRenderer.h"
#include "core/schema/NewDatabase.h"
#include "statements/ui/TFCalcNetBrut.h"
#include "statements/ui/TFCalcRepart.h"
#include "statements/ui/TFImprimeBalance.h"
#include "statements/ui/TFImprimeRembAvance.h"
#include "statements/ui/TFVerifReversements.h"
#include "support/ScratchDatabase.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs during static initialisation, before any test, so Qt's standard paths point at test
// locations and the Preferences these windows read and write stay apart from a user's real
// settings; SetUp asserts the flag so the initialiser is referenced.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// Parameterised fixture: each TEST_P case gets a newly created schema, empty Preferences and its
// own ScriptedPrompter, once per engine the instantiation at the end supplies.
class AccountToolWindowsTest : public EngineTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kSettingsIsolated);
        EngineTest::SetUp();
        // When the base set-up skipped the case there is no database to build, so the schema and
        // preferences steps are left out.
        if (IsSkipped())
            return;
        SilentProgress progress;
        NewDatabase(db(), progress).create();
        // Preferences are cleared here and again in TearDown, so a choice saved by one window
        // never carries into the next case.
        Preferences::removeAll();
    }
    void TearDown() override
    {
        Preferences::removeAll();
        EngineTest::TearDown();
    }

    // Adds one period row: repartitions first..last, dates 1 January to 30 June of the year, and
    // seamarepartir at 0.
    void period(int year, int first, int last, const QString& label)
    {
        db().exec(u"INSERT INTO periodes (repartmin, repartmax, datemin, datemax, libelle, annee, seamarepartir) "
                  u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                  {first, last, QDate(year, 1, 1), QDate(year, 6, 30), label, year, 0.0});
    }

    // Records each message a window shows, by kind, and answers questions with the answer queued
    // by planAnswer.
    ScriptedPrompter prompter;
};

} // namespace

TEST_P(AccountToolWindowsTest, BalanceIsPreviewedAndExportedWithThePeriodsYear)
{
    // The 2024 period is inserted first, yet the window lists 2025 first, so that order comes from
    // the window itself.
    period(2024, 665, 666, u"1er semestre 2024"_s);
    period(2025, 669, 670, u"1er semestre 2025"_s);
    db().exec(u"INSERT INTO ad (codecle, nom) VALUES (?, ?)"_s, {u"NS000001"_s, u"Dupont"_s});
    // Account row for the author above; its lastbrut of 12.5 is the value the preview shows in the
    // balance column.
    db().exec(u"INSERT INTO comptes (codecle, societe, lastbrut) VALUES (?, ?, ?)"_s, {u"NS000001"_s, 1, 12.5});

    TFImprimeBalance window(db(), prompter);
    EXPECT_EQ(window.windowTitle(), u"Balance"_s);
    ASSERT_EQ(window.periodChoice()->count(), 2);
    EXPECT_EQ(window.periodChoice()->currentText(), u"1er semestre 2025"_s) << "the latest period first";

    QList<TableReport> shown;
    // The viewer is replaced so a preview hands over its TableReport instead of opening a window.
    window.setTableViewer([&shown](const TableReport& t) { shown.append(t); });
    // Index 1 is the 2024 period, because the latest is listed first; the title and column 5 then
    // both carry 2024.
    window.periodChoice()->setCurrentIndex(1);
    window.previewButton()->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().title, u"Balance 2024"_s);
    EXPECT_EQ(shown.first().columns.at(5).caption, u"Solde 2024"_s);
    ASSERT_EQ(shown.first().rows.size(), 1);
    EXPECT_DOUBLE_EQ(shown.first().rows.first().at(5).toDouble(), 12.5);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"balance.xlsx"_s);
    QStringList offered;
    // The chooser records the proposed name and returns a path inside the temporary folder, so no
    // dialog opens.
    window.setFileChooser([&](const QString&, const QString& proposed, const QString&) {
        offered << proposed;
        return path;
    });
    window.exportButton()->click();
    EXPECT_TRUE(offered.first().endsWith(u"Balance 2024.xlsx"_s)) << qPrintable(offered.first());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform), QStringList{u"Export terminé !"_s});
    ASSERT_TRUE(QFile::exists(path));

    // The file is there now: No keeps it as it is.
    QFile::resize(path, 3);
    prompter.planAnswer(Answer::No);
    window.exporterExcel();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{u"Remplacer le fichier existant ?"_s});
    EXPECT_EQ(QFileInfo(path).size(), 3);
    prompter.planAnswer(Answer::Yes);
    window.exporterExcel();
    EXPECT_GT(QFileInfo(path).size(), 1000);
    // Two Inform messages: one for the first export and one for the Yes answer; the No answer adds
    // none.
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform).size(), 2);

    // A folder that cannot be written: the reason is told, nothing else.
    window.setFileChooser([&](const QString&, const QString&, const QString&) {
        // The subfolder "absent" is never created, so this export fails with one Error and the
        // Inform count stays at 2.
        return dir.filePath(u"absent/balance.xlsx"_s);
    });
    window.exporterExcel();
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform).size(), 2);
}

// With no period row there is nothing to choose, and both actions start disabled.
TEST_P(AccountToolWindowsTest, WithoutAPeriodThereIsNoBalanceToMake)
{
    TFImprimeBalance window(db(), prompter);
    EXPECT_FALSE(window.previewButton()->isEnabled());
    EXPECT_FALSE(window.exportButton()->isEnabled());
}

TEST_P(AccountToolWindowsTest, ChecksTakeTheLatestPeriodsRangeAndRefuseAReversedOne)
{
    period(2025, 669, 670, u"1er semestre 2025"_s);
    // One repartdg line on repartition 669 for work W1, which falls in the default range 669..670.
    db().exec(u"INSERT INTO repartdg (numrepart, cocv, montantdep, montantdrm) VALUES (?, ?, ?, ?)"_s,
              {669, u"W1"_s, 100.0, 0.0});

    TFVerifReversements payouts(db(), prompter);
    EXPECT_EQ(payouts.windowTitle(), u"Vérification des reversements"_s);
    // Both fields start from the range of the only period.
    EXPECT_EQ(payouts.firstField()->value(), 669);
    EXPECT_EQ(payouts.lastField()->value(), 670);
    QList<Report> shown;
    payouts.setReportViewer([&shown](const Report& r) { shown.append(r); });
    payouts.previewButton()->click();
    ASSERT_EQ(shown.size(), 1);
    // The first page's lines are joined with '|' so the checks below look at the whole page at
    // once.
    const QString text = ReportRenderer::pageTexts(shown.first()).first().join(u'|');
    EXPECT_TRUE(text.contains(u"W1"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"*ERR*"_s));

    // 671 after 670 is a reversed range: apercu shows one Error and no second report.
    payouts.firstField()->setValue(671);
    payouts.apercu();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"La première répartition doit précéder la dernière."_s});

    // A second window sharing the same prompter and viewer list; its report title differs from its
    // window title.
    TFImprimeRembAvance repayments(db(), prompter);
    EXPECT_EQ(repayments.windowTitle(), u"Liste des remboursements d'avance"_s);
    repayments.setReportViewer([&shown](const Report& r) { shown.append(r); });
    repayments.apercu();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.last().title, u"Liste des remboursements d'avances"_s);
}

TEST_P(AccountToolWindowsTest, NetGrossUsesTheRatesOfTheSettings)
{
    // Config is emptied and given one row with every rate at zero, so the rates come only from
    // this row.
    db().exec(u"DELETE FROM config"_s);
    db().exec(u"INSERT INTO config (decagessa, deccsgi, deccsgni, decrds, decasscsgi, decasscsgni, decassrds) "
              u"VALUES (0, 0, 0, 0, 0, 0, 0)"_s);
    TFCalcNetBrut window(db(), prompter);
    EXPECT_EQ(window.windowTitle(), u"Calculette Net -> Brut"_s);
    window.amountField()->setValue(1008);
    // Enter computes: both keys are bound to "Calculer !".
    QStringList keys;
    // Shortcuts come back in creation order, Return then Enter; the last one is emitted below as
    // if Enter were pressed.
    for (QShortcut* shortcut : window.findChildren<QShortcut*>())
        keys << shortcut->key().toString();
    EXPECT_EQ(keys, (QStringList{u"Return"_s, u"Enter"_s}));
    Q_EMIT window.findChildren<QShortcut*>().constLast()->activated();
    EXPECT_EQ(window.grossField()->text(), u"1 000,00 €"_s);
    EXPECT_EQ(window.netField()->text(), u"1 016,06 €"_s);

    // The rates are read at each calculation.
    db().exec(u"UPDATE config SET decagessa = ?"_s, {0.8});
    window.amountField()->setValue(100);
    // calculer is called directly here instead of through a shortcut.
    window.calculer();
    EXPECT_EQ(window.grossField()->text(), u"100,00 €"_s);
    EXPECT_EQ(window.netField()->text(), u"100,00 €"_s);
}

// A plain TEST: this calculator is built without a database or prompter.
TEST(AccountToolWindows, RepartCalculatorFollowsTheNumber)
{
    TFCalcRepart window;
    EXPECT_EQ(window.windowTitle(), u"Calculette répartitions"_s);
    EXPECT_EQ(window.numberField()->value(), 580);
    EXPECT_EQ(window.periodField()->text(), u"04/2002"_s);
    EXPECT_EQ(window.firstDayField()->text(), u"01/10/2002"_s);
    EXPECT_EQ(window.lastDayField()->text(), u"31/12/2002"_s);
    // 580 − 501 = 79 matches the 79 quarters from 01/1983 to 04/2002, so each number here moves
    // the period by one quarter.
    window.numberField()->setValue(501);
    EXPECT_EQ(window.periodField()->text(), u"01/1983"_s);
    EXPECT_EQ(window.firstDayField()->text(), u"01/01/1983"_s);
    EXPECT_EQ(window.lastDayField()->text(), u"31/03/1983"_s);
    // Below the first numbered quarter the period reads "Anté." instead of a quarter.
    window.numberField()->setValue(120);
    EXPECT_EQ(window.periodField()->text(), u"Anté."_s);
    EXPECT_EQ(window.firstDayField()->text(), u"30/12/1899"_s);
    EXPECT_EQ(window.numberField()->minimum(), 100);
    EXPECT_EQ(window.numberField()->maximum(), 999);
}

// Instantiates the TEST_P cases of the fixture; without an instantiation gtest runs none of them.
LIRADO_ON_EVERY_ENGINE(AccountToolWindowsTest);
