// The statement window as a user works it: the period and its dates, the
// calculation and its estimate, the statement of a row or of a group, the
// estimate printed and exported, every statement to PDF, what is kept from
// one opening to the next, and closing while something runs.
#include "core/DataModule.h"
#include "core/Preferences.h"
#include "core/StartupUi.h"
#include "core/ui/CommandContext.h"
#include "core/ui/grid/GridDateDelegate.h"
#include "statements/StatementFixture.h"
#include "statements/StatementWindowPreferences.h"
#include "core/report/ReportRenderer.h"
#include "statements/ui/EstimateTree.h"
#include "statements/ui/PrintedStatementOutput.h"
#include "statements/ui/StatementExportsPage.h"
#include "statements/ui/StatementCommands.h"
#include "statements/ui/TFImprimeDecomptes.h"
#include "support/NoServer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

namespace {

// The lambda runs during static initialisation, before any test. It turns on Qt's standard-paths
// test mode so that every location resolved through QStandardPaths points to a test directory.
// SetUp asserts the flag so that the variable is referenced and its initialiser is kept.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// Records what the window hands out; the exports and the preview go to one
// log so that their order shows.
class RecordingOutput final : public StatementWindowOutput {
public:
    // Records the holder's code in the shared log, then keeps the statement and its page settings
    // for the tests to inspect. The author names and the parent widget are ignored.
    void preview(const HolderStatement& statement, const AuthorNames&, const StatementPrintSettings& page,
                 QWidget*) override
    {
        log << u"preview "_s + statement.holder.codecle;
        previewed.append(statement);
        pages.append(page);
    }
    // Logs before anything else so the tests can check that exports come ahead of the preview. The
    // chosen exports are stored as one list per call, and the result is always success.
    bool writeExports(const HolderStatement& statement, const AuthorNames&, const CalculationRange&,
                      const QList<StatementExportChoice>& choices) override
    {
        log << u"exports "_s + statement.holder.codecle;
        exports.append(choices);
        return true;
    }
    // Three statements, one per turn, as the real run goes.
    std::optional<AllStatementsOutcome> writeAll(const AllStatementsRequest& request, Progress& progress) override
    {
        all = request;
        AllStatementsOutcome outcome;
        for (int i = 0; i < 3; ++i) {
            progress.setProgress(i, 3);
            progress.keepAlive();
            if (progress.cancelRequested()) {
                outcome.interrupted = true;
                break;
            }
            if (onHolder)
                onHolder(i);
            ++outcome.statements;
        }
        return outcome;
    }

    // One log shared by preview and writeExports, so the order of the two calls can be asserted
    // from its last entries.
    QStringList log;
    QList<HolderStatement> previewed;
    QList<StatementPrintSettings> pages;
    QList<QList<StatementExportChoice>> exports;
    // The request from the latest writeAll call; a new call overwrites it.
    AllStatementsRequest all;
    // Optional hook called once per statement, before it is counted. The tests use it to act on
    // the window while the export is under way.
    std::function<void(int)> onHolder;
};

// Base data for every case. W1, in the fixture's company, is shared 25/75 between MARTIN and
// DUPONT, with 200 set. W2, in "Zebra Musique", gives DURAND 50, with 100.02 set. These are the
// figures behind the amounts the tests check: 50,00, 150,00, 50,01 and a total of 250,01.
class StatementWindowTest : public StatementTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kSettingsIsolated);
        StatementTest::SetUp();
        // When the base fixture has skipped, nothing is seeded and the test body does not run.
        if (IsSkipped())
            return;
        // Clears saved window fields so that values kept by an earlier test, or by an earlier
        // engine run, cannot change the defaults a window opens with.
        Preferences::removeAll();
        other = addCompany(u"Zebra Musique"_s);
        work(u"W1"_s, u"LA CHANSON"_s);
        work(u"W2"_s, u"LE REFRAIN"_s, other);
        holder(u"NS000001"_s, u"MARTIN Paul"_s);
        holder(u"NS000002"_s, u"DUPONT Jean"_s);
        holder(u"NS000003"_s, u"DURAND Zoé"_s);
        share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 25);
        share(u"W1"_s, u"NS000002"_s, u"QPDep"_s, 75);
        share(u"W2"_s, u"NS000003"_s, u"QPDep"_s, 50);
        dg(u"W1"_s, 200);
        dg(u"W2"_s, 100.02);
        // A group standing for the two holders of W1.
        holder(u"NS000009"_s, u"LES DEUX"_s, u"IsGroupeAd"_s);
        // Makes NS000009 the group of the two W1 holders. The group preview later gathers both of
        // their lines.
        groupOf(u"NS000009"_s, {u"NS000001"_s, u"NS000002"_s});
    }
    void TearDown() override
    {
        Preferences::removeAll();
        StatementTest::TearDown();
    }

    // A window on the range 669 with its printing recorded.
    std::unique_ptr<TFImprimeDecomptes> openWindow()
    {
        // The window takes ownership of the recording output, while `output` keeps a raw pointer
        // to it. That pointer is valid only while the returned window lives, and each call
        // replaces it.
        auto window = std::make_unique<TFImprimeDecomptes>(db(), prompter);
        auto recording = std::make_unique<RecordingOutput>();
        output = recording.get();
        window->setOutput(std::move(recording));
        // Both bounds are 669, the single range that the calculations and file names in these
        // tests rely on.
        window->firstField()->setValue(669);
        window->lastField()->setValue(669);
        return window;
    }
    static QString cellText(QStandardItemModel* model, int group, int row, int column)
    {
        // `group` picks a company row at the top level and `row` a holder line beneath it.
        return model->item(group)->child(row, column)->text();
    }

    // Id of "Zebra Musique", created in SetUp. It is compared against the company filter's item
    // data.
    int other = 0;
    RecordingOutput* output = nullptr;
};

} // namespace

TEST_P(StatementWindowTest, CalculerShowsTheEstimateGroupedByCompanyWithTheirSums)
{
    const auto window = openWindow();
    EXPECT_EQ(window->windowTitle(), u"Impression des décomptes"_s);
    // Starts away from the estimate page, so the next check proves that calculating switches back
    // to it.
    window->pages()->setCurrentIndex(1);
    window->calculateButton()->click();

    EXPECT_EQ(window->pages()->currentWidget(), window->estimatePage());
    // The elapsed time must read as seconds with three decimals, possibly padded with leading
    // spaces, for example "  0.042s".
    EXPECT_TRUE(QRegularExpression(u"^ *\\d+\\.\\d{3}s$"_s).match(window->elapsedLabel()->text()).hasMatch())
        << qPrintable(window->elapsedLabel()->text());
    QStandardItemModel* model = window->estimate()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->item(0, 0)->text(), u"Editions Tivane"_s);
    EXPECT_EQ(model->item(0, 2)->text(), u"Montant total : 200,00 €"_s);
    // Holders are ordered by name within a company. DUPONT (75 % of 200, giving 150,00) therefore
    // comes before MARTIN (25 %, giving 50,00).
    ASSERT_EQ(model->item(0)->rowCount(), 2);
    EXPECT_EQ(cellText(model, 0, 0, 0), u"NS000002"_s) << "by name";
    EXPECT_EQ(cellText(model, 0, 0, 1), u"DUPONT Jean"_s);
    EXPECT_EQ(cellText(model, 0, 0, 2), u"150,00"_s);
    EXPECT_EQ(cellText(model, 0, 1, 2), u"50,00"_s);
    EXPECT_EQ(model->item(1, 0)->text(), u"Zebra Musique"_s);
    EXPECT_EQ(model->item(1, 2)->text(), u"Montant total : 50,01 €"_s);
    // The grand total adds the company sums: 200,00 + 50,01 = 250,01.
    EXPECT_EQ(window->estimate()->totalLabel()->text(), u"250,01 €"_s);
    // The first entry stands for every company, and the two companies follow. That is why item 2
    // carries the id of "Zebra Musique".
    ASSERT_EQ(window->exportAllCompanyField()->count(), 3);
    EXPECT_EQ(window->exportAllCompanyField()->itemText(0), u"Toutes les sociétés"_s);
    EXPECT_EQ(window->exportAllCompanyField()->itemData(2).toInt(), other);

    // The batch program's statements read the range of this calculation.
    EXPECT_EQ(statementwindowpreferences::range().firstNumber, 669);
    EXPECT_TRUE(prompter.allTexts().isEmpty()) << qPrintable(prompter.allTexts().join(u'\n'));
}

TEST_P(StatementWindowTest, AperçuTakesTheHolderOfTheRowOrTheGroupWithTheOptionsOfTheFields)
{
    const auto window = openWindow();
    // Before any calculation there is no row to take the holder from, so only the error prompt is
    // expected.
    window->previewButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"Choisissez un ayant droit dans la grille."_s});
    window->calculer();

    // MARTIN's gross total is 50, his 25 % of the 200 set for W1.
    ASSERT_TRUE(window->estimate()->selectHolder(company, u"NS000001"_s));
    window->previewButton()->click();
    ASSERT_EQ(output->previewed.size(), 1);
    EXPECT_EQ(output->previewed.at(0).holder.codecle, u"NS000001"_s);
    EXPECT_EQ(output->previewed.at(0).company.nom, u"Editions Tivane"_s);
    EXPECT_DOUBLE_EQ(output->previewed.at(0).totals.totbrut, 50);
    EXPECT_EQ(output->pages.at(0).title, u"DECOMPTE DE ROYALTIES"_s);
    // With nothing changed, the page settings carry the default title and today's date.
    EXPECT_EQ(output->pages.at(0).date, QDate::currentDate());

    // A double click previews its row; the options are read now, not at the calculation.
    window->sacemOption()->setChecked(false);
    QStandardItemModel* model = window->estimate()->model();
    // activated is emitted directly to stand for a double click. Company row 1, child 0, is DURAND
    // under "Zebra Musique".
    Q_EMIT window->estimate()->view()->activated(model->item(1)->child(0)->index());
    ASSERT_EQ(output->previewed.size(), 2);
    EXPECT_EQ(output->previewed.at(1).holder.codecle, u"NS000003"_s);
    EXPECT_EQ(output->previewed.at(1).company.id, other);
    EXPECT_TRUE(output->previewed.at(1).lines.isEmpty()) << "SACEM lines left out";
    // Restored so that the group preview below counts its lines with the option back on.
    window->sacemOption()->setChecked(true);

    // The group gathers its members' lines in the company of the current row.
    window->groupChoice()->setChecked(true);
    // The group option is ticked but no group has been chosen in the list yet, which brings the
    // error.
    window->previewButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).last(), u"Choisissez un groupe d'ayants droit."_s);
    ASSERT_EQ(window->groupField()->count(), 1);
    window->groupField()->setCurrentIndex(0);
    // Any row of the company will do: the group statement takes the company of the current row and
    // gathers the lines of both members. Its total is 50 + 150 = 200.
    ASSERT_TRUE(window->estimate()->selectHolder(company, u"NS000002"_s));
    window->previewButton()->click();
    ASSERT_EQ(output->previewed.size(), 3);
    EXPECT_EQ(output->previewed.at(2).holder.codecle, u"NS000009"_s);
    EXPECT_EQ(output->previewed.at(2).lines.size(), 2);
    EXPECT_DOUBLE_EQ(output->previewed.at(2).totals.totbrut, 200);
    EXPECT_TRUE(output->exports.isEmpty()) << "nothing ticked on the page Exports";

    // Ticked exports are written with the statement, before it is shown, each into its own folder.
    window->exportsPage()->xlsxField()->setChecked(true);
    window->exportsPage()->xlsxFolderField()->setText(u"/tmp/tableurs"_s);
    window->exportsPage()->csvField()->setChecked(true);
    window->exportsPage()->csvFolderField()->setText(u"/tmp/textes"_s);
    window->previewButton()->click();
    ASSERT_EQ(output->exports.size(), 1);
    const QList<StatementExportChoice>& choices = output->exports.at(0);
    ASSERT_EQ(choices.size(), 2);
    EXPECT_TRUE(choices.at(0).spreadsheet && !choices.at(0).text && !choices.at(0).royalty);
    EXPECT_EQ(choices.at(0).folder, u"/tmp/tableurs"_s);
    EXPECT_TRUE(choices.at(1).text && !choices.at(1).spreadsheet);
    EXPECT_EQ(choices.at(1).folder, u"/tmp/textes"_s);
    // The last two log entries show the exports written just before the same group's preview.
    EXPECT_EQ(output->log.mid(output->log.size() - 2),
              (QStringList{u"exports NS000009"_s, u"preview NS000009"_s}));
}

TEST_P(StatementWindowTest, FieldsOptionsAndExportFolderAreKeptFromOneOpeningToTheNext)
{
    // Two third parties are inserted so that the third-party list has an entry to pick and to find
    // again after reopening.
    db().exec(u"INSERT INTO Tiers (idsociete, code, nom) VALUES (?, ?, ?)"_s, {company, u"T1"_s, u"Partenaire"_s});
    db().exec(u"INSERT INTO Tiers (idsociete, code, nom) VALUES (?, ?, ?)"_s, {company, u"T2"_s, u"Autre"_s});
    {
        TFImprimeDecomptes first(db(), prompter);
        // The built-in values.
        EXPECT_EQ(first.titleField()->text(), u"DECOMPTE DE ROYALTIES"_s);
        EXPECT_TRUE(first.sacemOption()->isChecked());
        EXPECT_TRUE(first.directOption()->isChecked());
        EXPECT_FALSE(first.commercialOption()->isChecked());
        EXPECT_FALSE(first.privateCopyOption()->isChecked());
        EXPECT_EQ(first.dateField()->date(), QDate::currentDate());
        // The royalty folder and third-party fields stay disabled until the royalty export is
        // ticked.
        EXPECT_FALSE(first.exportsPage()->royaltyFolderField()->isEnabled()) << "only while ticked";
        EXPECT_FALSE(first.exportsPage()->thirdPartyField()->isEnabled());

        first.firstField()->setValue(665);
        first.lastField()->setValue(666);
        first.salesFromField()->setDate(QDate(2024, 1, 1));
        first.salesToField()->setDate(QDate(2024, 6, 30));
        first.titleField()->setText(u"ROYALTIES"_s);
        first.subtitleField()->setText(u"Premier semestre"_s);
        first.messageField()->setPlainText(u"Merci.\nBonnes fêtes"_s);
        first.dateField()->setDate(QDate(2020, 2, 3));
        first.sacemOption()->setChecked(false);
        first.commercialOption()->setChecked(true);
        first.privateCopyOption()->setChecked(true);
        StatementExportsPage* exports = first.exportsPage();
        exports->royaltyField()->setChecked(true);
        EXPECT_TRUE(exports->royaltyFolderField()->isEnabled());
        exports->royaltyFolderField()->setText(u"/tmp/royalties"_s);
        exports->thirdPartyField()->setCurrentIndex(exports->thirdPartyField()->findText(u"Partenaire"_s));
        // The window is shown and then closed through the normal path, which is when its fields
        // get stored.
        first.show();
        EXPECT_TRUE(first.close());
    }
    TFImprimeDecomptes second(db(), prompter);
    EXPECT_EQ(second.firstField()->value(), 665);
    EXPECT_EQ(second.lastField()->value(), 666);
    EXPECT_EQ(second.salesFromField()->date(), QDate(2024, 1, 1));
    EXPECT_EQ(second.salesToField()->date(), QDate(2024, 6, 30));
    EXPECT_EQ(second.titleField()->text(), u"ROYALTIES"_s);
    EXPECT_EQ(second.subtitleField()->text(), u"Premier semestre"_s);
    EXPECT_EQ(second.messageField()->toPlainText(), u"Merci.\nBonnes fêtes"_s);
    // The date field is not restored: it reopens on today even though 2020-02-03 was set.
    EXPECT_EQ(second.dateField()->date(), QDate::currentDate()) << "a statement is dated the day it is made";
    EXPECT_FALSE(second.sacemOption()->isChecked());
    EXPECT_TRUE(second.directOption()->isChecked());
    EXPECT_TRUE(second.commercialOption()->isChecked());
    EXPECT_TRUE(second.salesFromField()->date().has_value()) << "restoring the option keeps the restored dates";
    EXPECT_TRUE(second.privateCopyOption()->isChecked());
    EXPECT_EQ(second.exportsPage()->royaltyFolderField()->text(), u"/tmp/royalties"_s);
    EXPECT_EQ(second.exportsPage()->thirdPartyField()->currentText(), u"Partenaire"_s);
    // The royalty folder is stored under the "ImpressionDecomptes" section with the key "roypath".
    EXPECT_EQ(Preferences::value(u"ImpressionDecomptes"_s, u"roypath"_s).toString(), u"/tmp/royalties"_s);

    // Closed with the royalty export unticked: its folder stays as it was.
    second.exportsPage()->royaltyFolderField()->setText(u"/tmp/ailleurs"_s);
    second.show();
    second.close();
    // Closing with the royalty export unticked does not store the new folder, so the saved one
    // stays "/tmp/royalties".
    EXPECT_EQ(Preferences::value(u"ImpressionDecomptes"_s, u"roypath"_s).toString(), u"/tmp/royalties"_s);
}

TEST_P(StatementWindowTest, ThePeriodFillsTheRangeAndCommercialMovementsTakeTheQuarterDates)
{
    db().exec(u"INSERT INTO periodes (repartmin, repartmax, datemin, datemax, libelle, annee, seamarepartir) "
              "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
              {669, 670, QDate(2025, 1, 15), QDate(2025, 7, 15), u"1er semestre 2025"_s, 2025, 0.0});
    const auto window = openWindow();
    ASSERT_EQ(window->periodField()->count(), 1);
    // The period list opens with nothing selected, so the range from openWindow stays untouched
    // until the user picks a period.
    EXPECT_EQ(window->periodField()->currentIndex(), -1);
    window->periodField()->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which in Qt is only emitted for user choices. The
    // signal is raised by hand to stand for picking the period.
    Q_EMIT window->periodField()->activated(0);
    EXPECT_EQ(window->firstField()->value(), 669);
    EXPECT_EQ(window->lastField()->value(), 670);
    EXPECT_EQ(window->salesFromField()->date(), QDate(2025, 1, 15));
    EXPECT_EQ(window->salesToField()->date(), QDate(2025, 7, 15));
    // Picking a period fills both range bounds, the sales dates and the subtitle from its row.
    EXPECT_EQ(window->subtitleField()->text(), u"1er semestre 2025"_s);

    struct Case {
        int first;
        int last;
        std::optional<QDate> from;
        std::optional<QDate> to;
    };
    const Case cases[] = {
        {669, 670, QDate(2025, 1, 1), QDate(2025, 6, 30)},
        {672, 672, QDate(2025, 10, 1), QDate(2025, 12, 31)},
        {501, 504, QDate(1983, 1, 1), QDate(1983, 12, 31)},
        {300, 669, std::nullopt, QDate(2025, 3, 31)}, // 300 names no quarter
    };
    // For each range, ticking the commercial option computes the sales dates from the first and
    // last numbers, and unticking it clears both dates again.
    for (const Case& c : cases) {
        window->firstField()->setValue(c.first);
        window->lastField()->setValue(c.last);
        window->commercialOption()->click();
        ASSERT_TRUE(window->commercialOption()->isChecked());
        EXPECT_EQ(window->salesFromField()->date(), c.from) << c.first;
        EXPECT_EQ(window->salesToField()->date(), c.to) << c.last;
        window->commercialOption()->click();
        EXPECT_EQ(window->salesFromField()->date(), std::nullopt) << "unticked: no sales dates";
        EXPECT_EQ(window->salesToField()->date(), std::nullopt);
    }
}

TEST_P(StatementWindowTest, TheEstimateIsPrintedAndExportedToASpreadsheet)
{
    const auto window = openWindow();
    // Exporting before any calculation only informs the user that the estimate is empty.
    window->exportEstimateButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform),
              QStringList{u"L'estimation est vide : lancez d'abord le calcul."_s});
    window->calculer();

    QList<TableReport> shown;
    // The viewer is replaced so the printed table can be inspected instead of shown.
    window->setTableViewer([&shown](const TableReport& t) { shown.append(t); });
    window->printEstimateButton()->click();
    ASSERT_EQ(shown.size(), 1);
    const TableReport& table = shown.first();
    ASSERT_EQ(table.columns.size(), 4);
    EXPECT_EQ(table.columns.at(0).caption, u"Societe"_s);
    EXPECT_EQ(table.columns.at(3).caption, u"Montant"_s);
    EXPECT_EQ(table.groupColumn, 0);
    // The table has one row per holder line (three), with the company in column 0 used for
    // grouping. Column 3 adds up to 250.01.
    ASSERT_EQ(table.rows.size(), 3);
    EXPECT_EQ(table.rows.at(2).at(0).toString(), u"Zebra Musique"_s);
    EXPECT_DOUBLE_EQ(table.total(3), 250.01);

    QTemporaryDir dir;
    QString offered;
    // The chooser proposes a name built from the range, "Estimation_669_669.xlsx", but returns a
    // path without an extension. The file then appears as "estimation.xlsx", so the window adds
    // the extension.
    window->setFileChooser([&](const QString&, const QString& proposed, const QString&) {
        offered = proposed;
        return dir.filePath(u"estimation"_s);
    });
    window->exportEstimateButton()->click();
    EXPECT_EQ(QFileInfo(offered).fileName(), u"Estimation_669_669.xlsx"_s);
    EXPECT_GT(QFileInfo(dir.filePath(u"estimation.xlsx"_s)).size(), 1000);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform).last(), u"Export terminé !"_s);
}

TEST_P(StatementWindowTest, ExportingEveryStatementTakesTheChosenCompanyAndCanBeInterrupted)
{
    const auto window = openWindow();
    window->calculer();
    QTemporaryDir dir;
    // Every folder request returns the temporary directory, so no dialog opens.
    window->setFolderChooser([&](const QString&, const QString&) { return dir.path(); });

    // Index 1 is the first company after "all companies", which is the fixture's own company.
    window->exportAllCompanyField()->setCurrentIndex(1);
    window->titleField()->setText(u"ROYALTIES"_s);
    window->sacemOption()->setChecked(false);
    // The title and the SACEM option are changed just before the click. The request must carry
    // them, so they are read at that moment.
    window->exportAllButton()->click();
    EXPECT_EQ(output->all.company, std::optional<int>(company));
    EXPECT_TRUE(output->all.pdf);
    EXPECT_EQ(output->all.exports.folder, dir.path());
    EXPECT_FALSE(output->all.exports.any()) << "the PDF files only";
    EXPECT_EQ(output->all.range.firstNumber, 669);
    EXPECT_EQ(output->all.page.title, u"ROYALTIES"_s);
    EXPECT_FALSE(output->all.options.sacemRights);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform).last(),
              u"3 décompte(s) écrit(s) dans "_s + QDir::toNativeSeparators(dir.path()) + u'.');

    // "Interrompre" stops after the statement in hand.
    window->exportAllCompanyField()->setCurrentIndex(0);
    bool interruptible = false;
    // The button is clicked from inside the run, on the first turn. The recording output sees the
    // request on the next turn, so exactly one statement is reported.
    output->onHolder = [&](int) {
        interruptible = window->interruptButton()->isEnabled();
        window->interruptButton()->click();
    };
    window->exportAllButton()->click();
    EXPECT_TRUE(interruptible);
    EXPECT_EQ(output->all.company, std::nullopt) << "every company";
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform).last(),
              u"Export interrompu : 1 décompte(s) écrit(s) dans "_s + QDir::toNativeSeparators(dir.path()) + u'.');
    EXPECT_FALSE(window->interruptButton()->isEnabled());
    // Once the run ends, interruption is disabled again and calculation is enabled again.
    EXPECT_TRUE(window->calculateButton()->isEnabled());
}

TEST_P(StatementWindowTest, ClosingWhileSomethingRunsWaitsForItThenCloses)
{
    const auto window = openWindow();
    window->show();
    // Asked while "Calculer !" runs: the calculation ends, then the window closes.
    QTimer::singleShot(0, window.get(), [&] { window->close(); });
    window->calculer();
    EXPECT_FALSE(window->isVisible());
    // All three holder rows are present, so the calculation was not cut short by the close.
    EXPECT_EQ(window->estimate()->rows().size(), 3) << "the calculation went to its end";
    // Because the deferred close took the usual path, the title was stored in the window's
    // preferences section.
    EXPECT_EQ(Preferences::value(statementwindowpreferences::section(), u"Titre"_s).toString(),
              u"DECOMPTE DE ROYALTIES"_s)
        << "closed the usual way: the fields are kept";

    // Asked while every statement is exported: the export stops, then the window closes.
    window->show();
    QTemporaryDir dir;
    window->setFolderChooser([&](const QString&, const QString&) { return dir.path(); });
    bool stillOpen = false;
    output->onHolder = [&](int) {
        window->close();
        // Sampled right after asking to close: the window must still be visible and busy while the
        // export is in progress.
        stillOpen = window->isVisible() && window->isBusy();
    };
    window->exportAllButton()->click();
    EXPECT_TRUE(stillOpen) << "the export runs on the window's fields";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isBusy());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform).last(),
              u"Export interrompu : 1 décompte(s) écrit(s) dans "_s + QDir::toNativeSeparators(dir.path()) + u'.');
}

TEST_P(StatementWindowTest, ThePrintedOutputPreviewsTheStatementAndWritesEveryPdf)
{
    // The name gets characters that cannot appear in a file name. The PDF checked below shows
    // "AC/DC: live?" written as "AC_DC_ live_".
    db().exec(u"UPDATE AD SET Nom = ? WHERE CodeCle = ?"_s, {u"AC/DC: live?"_s, u"NS000001"_s});
    ASSERT_TRUE(calculate());
    PrintedStatementOutput printed(db(), prompter);
    StatementPrintSettings page;
    page.date = QDate(2025, 7, 1);
    page.subtitle = u"1er semestre 2025"_s;

    QList<Report> shown;
    printed.setReportViewer([&shown](const Report& r) { shown.append(r); });
    const auto statement = this->statement(u"NS000002"_s);
    ASSERT_TRUE(statement);
    // page.title is left as constructed, yet the rendered first page shows "DECOMPTE DE ROYALTIES"
    // together with the subtitle set here.
    printed.preview(*statement, AuthorNames(), page, nullptr);
    ASSERT_EQ(shown.size(), 1);
    const QStringList firstPage = ReportRenderer::pageTexts(shown.first()).value(0);
    EXPECT_TRUE(firstPage.contains(u"DECOMPTE DE ROYALTIES"_s)) << qPrintable(firstPage.join(u'|'));
    EXPECT_TRUE(firstPage.contains(u"1er semestre 2025"_s));

    QTemporaryDir dir;
    AllStatementsRequest request;
    request.company = company;
    request.range = {669, 669, {}, {}};
    request.page = page;
    request.exports.folder = dir.path();
    SilentProgress quiet;
    // Restricted to the fixture's company, only NS000001 and NS000002 get a statement. DURAND
    // belongs to the other company.
    const std::optional<AllStatementsOutcome> outcome = printed.writeAll(request, quiet);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->statements, 2);
    // A file name is built from the company, the holder's name, the holder's code, and the first
    // and last numbers, joined by underscores.
    for (const QString& name : {u"Editions Tivane_AC_DC_ live__NS000001_669_669.pdf"_s,
                                u"Editions Tivane_DUPONT Jean_NS000002_669_669.pdf"_s})
        EXPECT_GT(QFileInfo(dir.filePath(name)).size(), 1000) << qPrintable(name);
    // Exactly two files are written, so nothing else lands in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_P(StatementWindowTest, DecliningTheHeadingsQuestionLeavesAnEmptyEstimate)
{
    const auto window = openWindow();
    window->calculer();
    ASSERT_EQ(window->estimate()->rows().size(), 3);
    // A thousand headings are added after a first successful calculation. They are what makes the
    // second calculation ask its headings question.
    for (int i = 0; i < 1000; ++i)
        db().exec(u"INSERT INTO Rubriques (code, nom, scode) VALUES (?, ?, ?)"_s,
                  {2000 + i, u"R"_s, QString::number(5000 + i)});
    // Answering no drops the estimate rather than keeping the previous three rows, and the
    // calculate button becomes usable again.
    prompter.planAnswer(Answer::No);
    window->calculer();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{StatementCalculator::headingsQuestion()});
    EXPECT_TRUE(window->estimate()->rows().isEmpty());
    EXPECT_EQ(window->estimate()->model()->rowCount(), 0);
    EXPECT_TRUE(window->calculateButton()->isEnabled());
}

TEST_P(StatementWindowTest, TheCommandsOpenOneStatementWindowAndOneZeroStatementsWindow)
{
    RecordingStartupUi startup;
    NoServer servers;
    QTemporaryDir programDirectory;
    TDM dm(startup, prompter, servers, programDirectory.path());
    QWidget frame;
    QMdiArea area(&frame);
    ListWindowManager windows(&area);
    CommandRegistry commands(&frame, prompter);
    CommandContext context{dm, db(), prompter, commands, windows, &frame};
    bindStatementCommands(context);

    for (const QString& name : {u"aImprimerDecomptes"_s, u"aImprimerDecomptesAZeroFormats"_s}) {
        ASSERT_TRUE(commands.isBound(name)) << qPrintable(name);
        // Each command is triggered twice, yet only two windows exist afterwards. A second trigger
        // does not open another copy of the same window.
        commands.action(name)->trigger();
        commands.action(name)->trigger();
    }
    ASSERT_EQ(windows.windows().size(), 2);
    EXPECT_EQ(windows.windows().at(0)->windowTitle(), u"Impression des décomptes"_s);
    EXPECT_EQ(windows.windows().at(1)->windowTitle(), u"Décomptes à zéro"_s);
}

LIRADO_ON_EVERY_ENGINE(StatementWindowTest);
