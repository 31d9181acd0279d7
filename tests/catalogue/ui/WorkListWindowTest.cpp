// The list of works as a user drives it, on every engine: searching, opening
// it from the main window's command, deleting, duplicating, dragging rows.
#include "catalogue/ui/CatalogueCommands.h"
#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFListeOeQpInvalides.h"
#include "catalogue/ui/TFListeOeu.h"
#include "catalogue/ui/TFListeOeuModel.h"
#include "catalogue/ui/TFdupliOEU.h"
#include "core/DataModule.h"
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/report/ReportRenderer.h"
#include "core/schema/NewDatabase.h"
#include "core/StartupUi.h"
#include "core/ui/CommandContext.h"
#include "core/ui/CommandRegistry.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/grid/DataGrid.h"
#include "support/ScratchDatabase.h"
#include "support/NoServer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The lambda runs once while the test program loads, before any test, so QStandardPaths test mode
// is on for every window and setting these tests create; the stored bool only forces that call.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// QApplication::sendEvent delivers synchronously, so the target's key handlers have finished by
// the time this returns and the caller can check the result at once.
void pressEnter(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// A view acts on a double-click only on the cell the button went down on.
void doubleClick(QWidget* target, const QPoint& at)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // After a release the left button is no longer down, so releases carry no held buttons
        // while the press and double-click carry the left button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// Runs once per engine; each test gets a fresh schema, one company with id 7 and four works whose
// titles differ in case and accents.
class WorkListWindowTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skipped engine has no usable database, so nothing below may run.
        if (IsSkipped())
            return;
        // Stored preferences are cleared so each test starts from the same ones whatever an
        // earlier test saved.
        Preferences::removeAll();
        SilentProgress progress;
        NewDatabase(db(), progress).create();
        db().exec(u"INSERT INTO societes (id, nom) VALUES (?, ?)"_s, {7, u"Éditions du Lac"_s});
        // Only this work has a company, so only its row shows a Société value.
        work(u"1000000001"_s, u"Éloïse"_s, 7);
        work(u"1000000002"_s, u"ELOGE DE LA FOLIE"_s);
        work(u"1000000003"_s, u"Le bel été"_s);
        work(u"1000000004"_s, u"Mélodie"_s);
        // Tests replace callbacks on the navigator singleton, some of them lambdas capturing a
        // test's locals; the copy kept here is put back in TearDown so no such callback outlives
        // its test.
        savedNavigator = CatalogueNavigator::instance();
    }

    void TearDown() override
    {
        if (!IsSkipped())
            CatalogueNavigator::instance() = savedNavigator;
        EngineTest::TearDown();
    }

    // The SACEM title is the upper-cased title and the cotage is "EL" plus the last three digits
    // of the code, so 1000000004 gets EL004; the company is null unless one is given.
    void work(const QString& cocv, const QString& title, const QVariant& company = {})
    {
        db().exec(u"INSERT INTO oeu (cocv, titrelong, titresacem, societe, cotage) VALUES (?, ?, ?, ?, ?)"_s,
                  {cocv, title, title.toUpper(), company, QString(u"EL"_s + cocv.right(3))});
    }
    // Returns the first column of the first row as a 64-bit number, for COUNT(*) queries.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }

    // The codes listed by the grid, top to bottom.
    static QStringList listed(const TFListeOeu& window)
    {
        QStringList codes;
        for (int row = 0; row < window.model()->rowCount(); ++row)
            codes << window.model()->rowValue(row, u"cocv"_s).toString();
        return codes;
    }
    static QStringList captions(const TFListeOeu& window)
    {
        QStringList texts;
        for (const GridColumn& c : window.grid()->columns())
            texts << c.caption;
        return texts;
    }
    static int rowOf(const TFListeOeu& window, const QString& cocv)
    {
        // indexOf gives -1 when the code is not listed; the cast narrows qsizetype to the int the
        // grid takes.
        return int(listed(window).indexOf(cocv));
    }

    ScriptedPrompter prompter;
    CatalogueNavigator savedNavigator;
};

TEST_P(WorkListWindowTest, SearchByTitleWithJokerAndAccents)
{
    TFListeOeu window(db(), prompter);
    EXPECT_EQ(window.windowTitle(), u"Liste des oeuvres"_s);
    ASSERT_EQ(window.tabs()->count(), 2);
    EXPECT_EQ(window.tabs()->tabText(0), u"Recherche"_s);
    EXPECT_EQ(window.tabs()->tabText(1), u"Liste"_s);
    EXPECT_FALSE(window.tabs()->isTabVisible(1)) << "the list appears with the first search";

    // "élo*" is expected to match both "Éloïse" and "ELOGE DE LA FOLIE", so the title search
    // ignores case and accents.
    window.titleField()->setText(u"élo*"_s);
    window.searchButton()->click();
    EXPECT_TRUE(window.tabs()->isTabVisible(1));
    EXPECT_EQ(window.tabs()->currentIndex(), 1);
    EXPECT_EQ(captions(window), (QStringList{u"COCV"_s, u"Titre"_s, u"N° cotage"_s, u"Société"_s}));
    EXPECT_EQ(listed(window), (QStringList{u"1000000001"_s, u"1000000002"_s}));
    EXPECT_EQ(window.model()->rowValue(0, u"soc"_s).toString(), u"Éditions du Lac"_s);
    EXPECT_EQ(window.currentCocv(), u"1000000001"_s) << "the first work found is current";

    struct Case {
        QString title, cocv, cotage;
        QStringList codes;
    };
    // "*ÉTÉ" finds "Le bel été" and "m*l*d" finds "Mélodie"; "lo*" finds nothing although "Éloïse"
    // contains "lo", so a pattern without a leading joker must match from the start; "100000000"
    // lists all four works as a code prefix, and "el004" finds EL004 whatever the case.
    const QList<Case> cases = {
        {u"*ÉTÉ"_s, {}, {}, {u"1000000003"_s}},
        {u"m*l*d"_s, {}, {}, {u"1000000004"_s}},
        {u"lo*"_s, {}, {}, {}},
        {{}, u"100000000"_s, {}, {u"1000000001"_s, u"1000000002"_s, u"1000000003"_s, u"1000000004"_s}},
        {{}, {}, u"el004"_s, {u"1000000004"_s}},
        {u"x' OR '1'='1"_s, {}, {}, {}},
    };
    // All three fields are set on every case so criteria from the previous case never carry over.
    for (const Case& c : cases) {
        window.titleField()->setText(c.title);
        window.cocvField()->setText(c.cocv);
        window.cotageField()->setText(c.cotage);
        // Enter in the title field is expected to start the search just as the button does.
        pressEnter(window.titleField());
        EXPECT_EQ(listed(window), c.codes) << qPrintable(c.title + u'|' + c.cocv + u'|' + c.cotage);
    }
    // The quoted title must not change what the table holds: still the four works from SetUp.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 4);
}

TEST_P(WorkListWindowTest, TheCommandOpensOneListOnly)
{
    RecordingStartupUi ui;
    NoServer locator;
    TDM dm(ui, prompter, locator, QString());
    QMainWindow frame;
    // A minimal main window with an MDI area, as the list manager and the command registry need,
    // stands in for the program's frame.
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    ListWindowManager windows(area);
    CommandRegistry commands(&frame, prompter);
    CommandContext context{dm, db(), prompter, commands, windows, &frame};
    bindWorkListCommands(context);

    QAction* open = commands.action(u"aListeOeu"_s);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isEnabled());
    open->trigger();
    ASSERT_EQ(windows.windows().size(), 1);
    auto* first = qobject_cast<TFListeOeu*>(windows.windows().first());
    ASSERT_NE(first, nullptr);
    // The second trigger must bring back the window already open rather than add one.
    open->trigger();
    EXPECT_EQ(windows.windows().size(), 1);
    EXPECT_EQ(windows.windows().first(), first);

    // The navigator re-reads the open list (after a work form closed...).
    first->searchButton()->click();
    ASSERT_EQ(listed(*first).size(), 4);
    // This work is inserted after the list was read, so only a re-read can show a fifth row.
    work(u"1000000005"_s, u"Nouvelle"_s);
    ASSERT_TRUE(CatalogueNavigator::instance().refreshWorkLists);
    CatalogueNavigator::instance().refreshWorkLists();
    EXPECT_EQ(listed(*first).size(), 5);
}

TEST_P(WorkListWindowTest, DeletingAsksFirstAndCancelKeepsTheWork)
{
    // Work 1000000003 gets one share line and one distribution line so the test can tell which
    // tables a deletion touches.
    db().exec(u"INSERT INTO oad (cocv, codecle, qpdep) VALUES (?, ?, ?)"_s, {u"1000000003"_s, u"NS000001"_s, 100.0});
    db().exec(u"INSERT INTO repartdg (cocv, numrepart) VALUES (?, ?)"_s, {u"1000000003"_s, 650});
    TFListeOeu window(db(), prompter);
    window.searchButton()->click();
    window.grid()->setCurrentRow(rowOf(window, u"1000000003"_s));
    const QString question = u"Voulez-vous vraiment supprimer cette oeuvre ?\r\nCette opération est irréversible."_s;

    // No answer is planned, so the prompter gives its default; the checks below expect nothing to
    // be deleted.
    window.action(u"Supprimer"_s)->trigger();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{question});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu WHERE cocv = ?"_s, {u"1000000003"_s}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oad"_s), 1);
    EXPECT_EQ(listed(window).size(), 4);

    // The planned Yes applies to the next question only.
    prompter.planAnswer(Answer::Yes);
    window.action(u"Supprimer"_s)->trigger();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu WHERE cocv = ?"_s, {u"1000000003"_s}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oad"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM repartdg"_s), 1) << "distribution lines stay";
    EXPECT_EQ(listed(window), (QStringList{u"1000000001"_s, u"1000000002"_s, u"1000000004"_s})) << "list re-read";
}

TEST_P(WorkListWindowTest, DeletingWorksWithoutSharesAsksYesNo)
{
    // Only 1000000002 has a share line, so it alone should survive the action.
    db().exec(u"INSERT INTO oad (cocv, codecle, qpdep) VALUES (?, ?, ?)"_s, {u"1000000002"_s, u"NS000001"_s, 100.0});
    TFListeOeu window(db(), prompter);
    window.searchButton()->click();
    QAction* danger = window.action(u"Supprimer les oeuvres sans ayant droit (DANGER !)"_s);
    ASSERT_NE(danger, nullptr);

    danger->trigger();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              QStringList{u"Voulez-vous vraiment supprimer les oeuvres auxquelles aucun \r\nayant droit n'est rattaché ?"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 4) << "the safe answer keeps everything";

    prompter.planAnswer(Answer::Yes);
    danger->trigger();
    EXPECT_EQ(listed(window), QStringList{u"1000000002"_s});
}

TEST_P(WorkListWindowTest, CommandsOfTheList)
{
    TFListeOeu window(db(), prompter);
    // Captions are matched exactly, & mnemonic markers included.
    for (const QString& caption :
         {u"&Créer"_s, u"&Modifier"_s, u"Supprimer"_s, u"Actualiser"_s, u"Dupliquer l'oeuvre"_s,
          u"Liste des oeuvres sans AD"_s, u"Liste des oeuvres ayant des quote-parts invalides"_s,
          u"Changer le code oeuvre"_s, u"Recherche d'oeuvres perdues"_s})
        EXPECT_NE(window.action(caption), nullptr) << qPrintable(caption);
    // These actions must exist but stay disabled.
    for (const QString& later : {u"Faire une correspondance pour cette oeuvre"_s}) {
        ASSERT_NE(window.action(later), nullptr) << qPrintable(later);
        EXPECT_FALSE(window.action(later)->isEnabled()) << qPrintable(later);
    }
    EXPECT_FALSE(window.action(u"&Modifier"_s)->isEnabled()) << "no work before a search";

    QStringList opened;
    // The lambda captures a local; TearDown restores the navigator before that local is gone.
    CatalogueNavigator::instance().openWork = [&opened](const QString& cocv) { opened << cocv; };
    window.action(u"&Créer"_s)->trigger();
    EXPECT_EQ(opened, QStringList{QString()}) << "an empty code asks for a new work";

    window.searchButton()->click();
    window.grid()->setCurrentRow(rowOf(window, u"1000000004"_s));
    EXPECT_TRUE(window.action(u"&Modifier"_s)->isEnabled());
    // The action, Enter on the grid and a double-click on a cell are each expected to open the
    // current work: the action and Enter both open 1000000004, then the double-click opens
    // 1000000002.
    window.action(u"&Modifier"_s)->trigger();
    QTableView* view = window.grid()->view();
    pressEnter(view);
    window.grid()->setCurrentRow(rowOf(window, u"1000000002"_s));
    // visualRect is in viewport coordinates, which is why the click is sent to the viewport and
    // not the view.
    const QRect cell = view->visualRect(view->currentIndex());
    doubleClick(view->viewport(), cell.center());
    EXPECT_EQ(opened, (QStringList{QString(), u"1000000004"_s, u"1000000004"_s, u"1000000002"_s}));
}

TEST_P(WorkListWindowTest, RowsDragAsWorkCodes)
{
    TFListeOeu window(db(), prompter);
    window.searchButton()->click();
    QTableView* view = window.grid()->view();
    EXPECT_TRUE(view->dragEnabled());
    // Column 1 holds the title, not the code, yet the drag must still carry the work's code.
    const QModelIndex first = window.model()->index(rowOf(window, u"1000000003"_s), 1);
    EXPECT_TRUE(window.model()->flags(first) & Qt::ItemIsDragEnabled);
    EXPECT_TRUE(window.model()->mimeTypes().contains(QString::fromLatin1(kWorkListMimeType)));

    // What the view hands to the drag: every selected cell.
    view->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The test takes ownership of the returned mime data, and the unique_ptr frees it.
    std::unique_ptr<QMimeData> one(window.model()->mimeData(view->selectionModel()->selectedIndexes()));
    ASSERT_NE(one, nullptr);
    // A whole selected row hands over several cells, yet the code appears once.
    EXPECT_EQ(one->data(QString::fromLatin1(kWorkListMimeType)), QByteArray("1000000003"));

    const QModelIndex other = window.model()->index(rowOf(window, u"1000000001"_s), 0);
    view->selectionModel()->select(other, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    std::unique_ptr<QMimeData> two(window.model()->mimeData(view->selectionModel()->selectedIndexes()));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->formats(), QStringList{QString::fromLatin1(kWorkListMimeType)});
    // Row 1000000003 was selected before 1000000001, but the codes come out as 1000000001 then
    // 1000000003, one per line, not in selection order.
    EXPECT_EQ(two->data(QString::fromLatin1(kWorkListMimeType)), QByteArray("1000000001\n1000000003"));
}

TEST_P(WorkListWindowTest, DuplicationWithoutACodeTakesTheNextCopyCode)
{
    // With N000000004 already taken, a copy made without a code is expected to receive N000000005.
    work(u"N000000004"_s, u"Copie plus ancienne"_s);
    // The source gets two share lines and one format so the test can check that both kinds are
    // copied.
    for (const QString& key : {u"NS000001"_s, u"NS000002"_s})
        db().exec(u"INSERT INTO oad (cocv, codecle, qpdep, categorie) VALUES (?, ?, ?, ?)"_s,
                  {u"1000000001"_s, key, 50.0, u"CA"_s});
    db().exec(u"INSERT INTO formats (cocv, libelle) VALUES (?, ?)"_s, {u"1000000001"_s, u"Partition"_s});

    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    ListWindowManager windows(area);
    // The list is opened through the manager so the copy can later show up in it.
    auto* list = windows.showListWindow<TFListeOeu>(db(), prompter);
    list->searchButton()->click();
    // Five rows: the four from SetUp plus the older copy.
    ASSERT_EQ(listed(*list).size(), 5);

    TFdupliOEU dialog(db(), prompter, u"1000000001"_s);
    EXPECT_EQ(dialog.windowTitle(), u"Duplication d'oeuvre"_s);
    EXPECT_EQ(dialog.newTitleField()->text(), u"Éloïse"_s);
    // An empty code field asks the dialog to choose the next copy code itself.
    EXPECT_TRUE(dialog.newCocvField()->text().isEmpty());
    dialog.newTitleField()->setText(u"Éloïse (version longue)"_s);
    dialog.okButton()->click();

    EXPECT_EQ(prompter.allTexts(), QStringList{u"Duplication Effectuée"_s});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // After OK the field shows the code that was chosen.
    EXPECT_EQ(dialog.newCocvField()->text(), u"N000000005"_s);
    EXPECT_EQ(dialog.statusLine()->currentMessage(), u"Duplication des sous-éditions"_s);
    QSqlQuery copy = db().select(u"SELECT titrelong, titresacem, societe FROM oeu WHERE cocv = ?"_s, {u"N000000005"_s});
    ASSERT_TRUE(copy.next());
    EXPECT_EQ(copy.value(0).toString(), u"Éloïse (version longue)"_s);
    // The new title is under 50 characters, so the SACEM title is the whole title.
    EXPECT_EQ(copy.value(1).toString(), u"Éloïse (version longue)"_s);
    EXPECT_EQ(copy.value(2).toInt(), 7);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oad WHERE cocv = ?"_s, {u"N000000005"_s}), 2);
    // No share line of the copy may reuse an id of the source's lines.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oad o WHERE cocv = ? AND id_oad IN "
                    u"(SELECT id_oad FROM oad WHERE cocv = ?)"_s,
                    {u"N000000005"_s, u"1000000001"_s}),
              0)
        << "the copied shares have ids of their own";
    // Four ids: the source's two share lines plus the copy's two.
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT id_oad) FROM oad"_s), 4);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM formats WHERE cocv = ?"_s, {u"N000000005"_s}), 1);
    EXPECT_EQ(listed(*list).size(), 6) << "the open list shows the copy";
}

TEST_P(WorkListWindowTest, DuplicationRefusesATakenCodeAndAMissingWork)
{
    TFdupliOEU taken(db(), prompter, u"1000000001"_s);
    taken.newCocvField()->setText(u"1000000002"_s);
    taken.okButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Warn), QStringList{u"Ce code oeuvre existe déjà !"_s});
    // A refused code leaves the dialog open.
    EXPECT_NE(taken.result(), QDialog::Accepted);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu WHERE cocv = ?"_s, {u"1000000002"_s}), 1) << "no second work";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 4);

    TFdupliOEU missing(db(), prompter, u"9999999999"_s);
    EXPECT_FALSE(missing.sourceFound());
    // With no source work, exec is expected to end as Rejected after an error message.
    EXPECT_EQ(missing.exec(), QDialog::Rejected);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error), QStringList{u"Cocv non trouvé"_s});

    // Deleted on another workstation while the dialog was open.
    TFdupliOEU gone(db(), prompter, u"1000000004"_s);
    ASSERT_TRUE(gone.sourceFound());
    // The source is removed after the dialog has loaded it, so OK must look it up again.
    db().exec(u"DELETE FROM oeu WHERE cocv = ?"_s, {u"1000000004"_s});
    gone.okButton()->click();
    // Index 1, because the prompter is shared and the first warning came from the taken code
    // above.
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Warn).value(1), u"Cocv non trouvé"_s);
    EXPECT_FALSE(prompter.allTexts().contains(u"Duplication Effectuée"_s));
    // Three works: the deleted source is gone and no copy was made.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 3);
}

TEST_P(WorkListWindowTest, ALongTitleIsCutToTheWidthOfTheSacemTitle)
{
    // left(80) caps the length at 80 characters.
    const QString title = u"Une très longue histoire de nuits blanches, de quais déserts et de trains de nuit"_s.left(80);
    // More than 50 characters, so the cut of the SACEM title is visible.
    ASSERT_GT(title.size(), 50);
    TFdupliOEU dialog(db(), prompter, u"1000000002"_s);
    dialog.newCocvField()->setText(u"N012345678"_s);
    dialog.newTitleField()->setText(title);
    dialog.okButton()->click();

    EXPECT_EQ(prompter.allTexts(), QStringList{u"Duplication Effectuée"_s});
    QSqlQuery copy = db().select(u"SELECT titrelong, titresacem FROM oeu WHERE cocv = ?"_s, {u"N012345678"_s});
    ASSERT_TRUE(copy.next());
    EXPECT_EQ(copy.value(0).toString(), title);
    // The long title is stored whole and the SACEM title keeps its first 50 characters.
    EXPECT_EQ(copy.value(1).toString(), title.left(50));
}

TEST_P(WorkListWindowTest, InvalidShareWindowFiltersOnlyWhenTicked)
{
    // The report cannot be laid out without fonts, so the test is skipped.
    if (!ReportRenderer::canRender())
        GTEST_SKIP() << "no fonts";
    // Of the three shares only qpdrm is not 100, which is what should put Mélodie in the report.
    db().exec(u"INSERT INTO oad (cocv, codecle, qpdep, qpdrm, qpphono) VALUES (?, ?, ?, ?, ?)"_s,
              {u"1000000004"_s, u"NS000001"_s, 100.0, 98.9, 100.0});
    TFListeOeQpInvalides window(db(), prompter);
    EXPECT_EQ(window.windowTitle(), u"Liste des oeuvres avec quote-parts invalides"_s);
    EXPECT_EQ(window.filterBox()->text(), u"Filtrer les oeuvres par répartition"_s);
    EXPECT_FALSE(window.fromField()->isEnabled());
    EXPECT_EQ(window.fromField()->value(), 0);
    EXPECT_EQ(window.toField()->value(), 99);
    // Unticked, the window applies no distribution range and the report shows every work it finds.
    EXPECT_FALSE(window.distributionRange().has_value());
    EXPECT_TRUE(ReportRenderer::pageTexts(window.report()).value(0).contains(u"Mélodie"_s));

    window.filterBox()->setChecked(true);
    EXPECT_TRUE(window.fromField()->isEnabled());
    EXPECT_TRUE(window.toField()->isEnabled());
    const QStringList filtered = ReportRenderer::pageTexts(window.report()).value(0);
    // The range caption is expected with two spaces before "à".
    EXPECT_TRUE(filtered.contains(u"Repart de 0  à 99"_s));
    // Mélodie has no distribution line between 0 and 99, so ticking the box drops it.
    EXPECT_FALSE(filtered.contains(u"Mélodie"_s)) << "no distribution line in the range";
}

} // namespace

// Instantiates every test above once per database engine.
LIRADO_ON_EVERY_ENGINE(WorkListWindowTest);
