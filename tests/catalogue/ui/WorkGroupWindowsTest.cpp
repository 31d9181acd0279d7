// The groups of works as a user handles them: the list of groups with its
// buttons, its danger menu and its batch association, and the group card
// with works dropped from the list of works, on every engine.

#include "app/Subsystems.h"
#include "catalogue/WorkGroups.h"
#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFFicheGroupe.h"
#include "catalogue/ui/TFGroupesOe.h"
#include "core/DataModule.h"
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/StartupUi.h"
#include "core/grid/SqlGridModel.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/TFMain.h"
#include "core/ui/grid/DataGrid.h"
#include "support/ScratchDatabase.h"
#include "support/NoServer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs during static initialisation. Its value is read by settingsAreIsolated, so both fixtures
// can refuse to start if test mode was never switched on.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

bool settingsAreIsolated()
{
    // The user's configuration directory is XDG_CONFIG_HOME when set, and otherwise ~/.config
    // under the home directory.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString userConfig = xdg.isEmpty() ? QDir::homePath() + u"/.config"_s : xdg;
    const QString file = QSettings(Preferences::organisation(), Preferences::application()).fileName();
    // True only when test mode is on, the application's settings file has a path, and that path
    // lies outside the user's configuration directory.
    return kSettingsIsolated && !file.isEmpty() && !file.startsWith(userConfig);
}

// The only MIME type the group card accepts. fromWorkList builds payloads in it.
const QString kWorkList = QString::fromLatin1(kWorkListMimeType);

// The user types at the end of a field, or over its whole text.
void type(QLineEdit* field, const QString& text, bool replace = false)
{
    field->setFocus();
    // Selecting all first makes the first keystroke overwrite the whole text. Otherwise the text
    // is appended at the end.
    if (replace)
        field->selectAll();
    else
        field->end(false);
    // Each character is sent as its own key press. The key code is always Key_A, and the text
    // carries the character that gets inserted.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

QString caption(const TFFicheGroupe& card)
{
    // The box title carries the number of linked works, as in "Oeuvres rattachées (2)".
    return card.worksBox()->title();
}

struct DragOutcome {
    bool entered;
    bool moved;
    bool dropped;
    Qt::DropAction action;
};

// A drag that enters the card's grid, moves over it and is let go there.
DragOutcome dragOnto(TFFicheGroupe& card, const QMimeData& data)
{
    // The events go to the viewport, the widget through which an item view handles drag and drop.
    QWidget* viewport = card.worksGrid()->view()->viewport();
    const QPoint at(20, 20);
    // Both copy and move are offered, so the outcome shows which action the card picks.
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // Records whether each of the three events was accepted and the action the drop ended with.
    return {enter.isAccepted(), move.isAccepted(), drop.isAccepted(), drop.dropAction()};
}

std::unique_ptr<QMimeData> fromWorkList(const QString& lines)
{
    auto data = std::make_unique<QMimeData>();
    // The payload is the text as UTF-8, one work code per line. Lines may end with \r\n or \n.
    data->setData(kWorkList, lines.toUtf8());
    return data;
}

class WorkGroupWindowsTest : public EngineTest {
protected:
    void SetUp() override
    {
        // Isolation is checked before anything else, since the windows store their placements
        // through Preferences.
        ASSERT_TRUE(settingsAreIsolated()) << "placements would be written to the user's own preferences";
        EngineTest::SetUp();
        // If the engine is unavailable the test is skipped, and none of the setup below runs.
        if (IsSkipped())
            return;
        SilentProgress progress;
        // Each test starts from a freshly created schema, with placements cleared.
        NewDatabase(db(), progress).create();
        db().dialect().ensureFoldFunction(db());
        Preferences::removeAll();
        area = std::make_unique<QMdiArea>();
        // The area is sized and shown so the list and the cards open with real geometry.
        area->resize(1000, 700);
        area->show();
        windows = std::make_unique<ListWindowManager>(area.get());
        // The navigator's openers are replaced with recorders. Opening a group or a work only
        // appends its id or code to the lists checked by the tests.
        CatalogueNavigator::instance().openWorkGroup = [this](int id) { openedGroups << id; };
        CatalogueNavigator::instance().openWork = [this](const QString& cocv) { openedWorks << cocv; };
    }

    void TearDown() override
    {
        CatalogueNavigator::instance().openWorkGroup = nullptr;
        CatalogueNavigator::instance().openWork = nullptr;
        // The windows go before the database they read.
        windows.reset();
        area.reset();
        Preferences::removeAll();
        EngineTest::TearDown();
    }

    void work(const QString& cocv, const QString& title)
    {
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {cocv, title});
    }
    void holder(const QString& key, const QString& name)
    {
        db().exec(u"INSERT INTO ad (codecle, nom) VALUES (?, ?)"_s, {key, name});
    }
    void share(const QString& cocv, const QString& key)
    {
        // Each share takes a fixed qpdep of 50.
        db().exec(u"INSERT INTO oad (cocv, codecle, qpdep) VALUES (?, ?, ?)"_s, {cocv, key, 50.0});
    }
    int group(const QString& name, const QStringList& cocvs = {})
    {
        // Creates the group through workgroups, then links each code given. An empty list leaves
        // the group with no works.
        const int id = workgroups::create(db(), name);
        for (const QString& cocv : cocvs)
            db().exec(u"INSERT INTO oegroupes (cocv, idgr) VALUES (?, ?)"_s, {cocv, id});
        return id;
    }
    // Three works; "Album" holds the first two.
    int album()
    {
        work(u"1000000001"_s, u"Automne"_s);
        work(u"1000000002"_s, u"Bal"_s);
        work(u"1000000003"_s, u"Cerises"_s);
        return group(u"Album"_s, {u"1000000001"_s, u"1000000002"_s});
    }
    // A NULL result converts to 0, so MAX(id) over no rows gives 0 and fails the ASSERT_GT checks.
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    int links(int groupId) { return count(u"SELECT COUNT(*) FROM oegroupes WHERE idgr = ?"_s, {groupId}); }
    int links(int groupId, const QString& cocv)
    {
        return count(u"SELECT COUNT(*) FROM oegroupes WHERE idgr = ? AND cocv = ?"_s, {groupId, cocv});
    }
    QStringList worksOf(int groupId)
    {
        QStringList cocvs;
        // Sorted by code, so comparisons do not depend on the order in which links were inserted.
        QSqlQuery q = db().select(u"SELECT cocv FROM oegroupes WHERE idgr = ? ORDER BY cocv"_s, {groupId});
        while (q.next())
            cocvs << q.value(0).toString();
        return cocvs;
    }

    std::unique_ptr<TFFicheGroupe> card(int groupId)
    {
        // The card is shown so that closing it and checking its visibility behave as they do for a
        // user.
        auto shown = std::make_unique<TFFicheGroupe>(db(), prompter, groupId);
        shown->show();
        return shown;
    }
    // The list in the main window's area, as the command opens it.
    TFGroupesOe* list() { return windows->showListWindow<TFGroupesOe>(db(), prompter); }
    QString nameOnRow(TFGroupesOe* window, int row)
    {
        return window->grid()->sqlModel()->rowValue(row, u"nom"_s).toString();
    }

    ScriptedPrompter prompter;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<ListWindowManager> windows;
    QList<int> openedGroups;
    QStringList openedWorks;
};

} // namespace

TEST_P(WorkGroupWindowsTest, DroppedWorksJoinTheGroupOnceAndTheBoxCountsThem)
{
    // Automne and Bal are linked, and Cerises is not.
    const int id = album();
    const auto shown = card(id);
    EXPECT_EQ(caption(*shown), u"Oeuvres rattachées (2)"_s);

    // One work already in the group, one new, one twice in the same drag.
    const auto data = fromWorkList(u"1000000002\r\n1000000003\n1000000003\n"_s);
    const DragOutcome outcome = dragOnto(*shown, *data);
    EXPECT_TRUE(outcome.entered);
    EXPECT_TRUE(outcome.moved);
    EXPECT_TRUE(outcome.dropped);
    EXPECT_EQ(outcome.action, Qt::CopyAction) << "the list of works keeps its rows";

    EXPECT_EQ(worksOf(id), (QStringList{u"1000000001"_s, u"1000000002"_s, u"1000000003"_s}));
    EXPECT_EQ(caption(*shown), u"Oeuvres rattachées (3)"_s);
    EXPECT_EQ(shown->worksGrid()->view()->model()->rowCount(), 3);

    // The same work dropped again.
    EXPECT_TRUE(dragOnto(*shown, *fromWorkList(u"1000000003"_s)).dropped);
    // Dropping an already linked work adds no second row, and no question or error is raised.
    EXPECT_EQ(links(id, u"1000000003"_s), 1);
    EXPECT_EQ(caption(*shown), u"Oeuvres rattachées (3)"_s);
    EXPECT_TRUE(prompter.allTexts().isEmpty());
}

TEST_P(WorkGroupWindowsTest, ADragFromAnyOtherGridIsRefusedAndWritesNothing)
{
    const int id = album();
    holder(u"NS000001"_s, u"MARTIN"_s);
    const auto shown = card(id);

    struct Case {
        const char* source;
        QString type;
        QByteArray payload;
    };
    // Four kinds of payload, none of them in the work-list type.
    const QList<Case> cases{
        {"plain text holding a work code", u"text/plain"_s, "1000000003"},
        {"a row of any other item view", u"application/x-qabstractitemmodeldatalist"_s,
         QByteArray("\0\0\0\0\0\0\0\0", 8)},
        {"a row of the list of rights holders", u"application/x-lirado-liste-ayants-droit"_s, "NS000001"},
        {"files", u"text/uri-list"_s, "file:///tmp/1000000003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        QMimeData data;
        data.setData(c.type, c.payload);
        const DragOutcome outcome = dragOnto(*shown, data);
        // Each of them is refused from the enter event on, and neither the links nor the caption
        // change.
        EXPECT_FALSE(outcome.entered);
        EXPECT_FALSE(outcome.moved);
        EXPECT_FALSE(outcome.dropped);
        EXPECT_EQ(worksOf(id), (QStringList{u"1000000001"_s, u"1000000002"_s}));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM oegroupes"_s), 2);
        EXPECT_EQ(caption(*shown), u"Oeuvres rattachées (2)"_s);
    }
    EXPECT_TRUE(prompter.allTexts().isEmpty());
}

TEST_P(WorkGroupWindowsTest, DetachingAWorkAsksFirstAndKeepsTheWork)
{
    const int id = album();
    const auto shown = card(id);
    // The rows are ordered by title, so row 0 is Automne, 1000000001.
    shown->worksGrid()->setCurrentRow(0); // Automne, by title
    const QString question = u"Détacher cette oeuvre du groupe ?"_s;

    prompter.planAnswer(Answer::No);
    // A No answer leaves both links in place.
    shown->detachButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{question});
    EXPECT_EQ(links(id), 2);

    prompter.planAnswer(Answer::Yes);
    shown->detachButton()->click();
    EXPECT_EQ(worksOf(id), QStringList{u"1000000002"_s});
    // Detaching removes the link only. The work itself stays in oeu.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu WHERE cocv = '1000000001'"_s), 1);
    EXPECT_EQ(caption(*shown), u"Oeuvres rattachées (1)"_s);
}

TEST_P(WorkGroupWindowsTest, DoubleClickOnAWorkOpensItsForm)
{
    const auto shown = card(album());
    // Sorting column 1 descending puts Bal before Automne, so row 0 is 1000000002.
    shown->worksGrid()->sortByColumn(1, Qt::DescendingOrder); // Bal first
    Q_EMIT shown->worksGrid()->activated(0);
    EXPECT_EQ(openedWorks, QStringList{u"1000000002"_s});
}

TEST_P(WorkGroupWindowsTest, CardClosedWithAChangedNameAsksAndObeys)
{
    const int id = album();
    const QString question = u"Ce groupe n'est pas enregistré. \r\nEnregistrer la fiche ?"_s;
    struct Case {
        const char* name;
        Answer answer;
        bool closes;
        QString stored;
        QString shown;
    };
    const QList<Case> cases{
        {"Yes stores and closes", Answer::Yes, true, u"Album 2"_s, u"Album 2"_s},
        {"No drops the change and closes", Answer::No, true, u"Album"_s, u"Album"_s},
        {"Cancel keeps the card open with the change", Answer::Cancel, false, u"Album"_s, u"Album 2"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is reset each round, since the Yes case stored "Album 2".
        workgroups::rename(db(), id, u"Album"_s);
        // A separate prompter and card per case, so each case sees exactly one question.
        ScriptedPrompter asked;
        TFFicheGroupe shown(db(), asked, id);
        shown.show();
        EXPECT_EQ(shown.nameEdit()->text(), u"Album"_s);
        type(shown.nameEdit(), u" 2"_s);

        asked.planAnswer(c.answer);
        shown.close();
        EXPECT_EQ(asked.texts(ScriptedPrompter::Kind::Ask), QStringList{question});
        EXPECT_EQ(shown.isVisible(), !c.closes);
        EXPECT_EQ(workgroups::name(db(), id), c.stored);
        // No closes and shows the stored "Album" again. Cancel keeps the card open with the typed
        // "Album 2" unsaved.
        EXPECT_EQ(shown.nameEdit()->text(), c.shown);
    }

    // "Valider" stores without asking; an untouched card closes without asking.
    {
        ScriptedPrompter asked;
        TFFicheGroupe shown(db(), asked, id);
        shown.show();
        EXPECT_EQ(shown.okButton()->text(), u"Valider"_s);
        type(shown.nameEdit(), u" live"_s);
        // The OK button stores and closes without asking.
        shown.okButton()->click();
        EXPECT_FALSE(shown.isVisible());
        EXPECT_EQ(workgroups::name(db(), id), u"Album live"_s);

        TFFicheGroupe untouched(db(), asked, id);
        untouched.show();
        untouched.close();
        EXPECT_FALSE(untouched.isVisible());
        // One prompter serves both cards, so an empty record proves that neither of them asked
        // anything.
        EXPECT_TRUE(asked.allTexts().isEmpty());
    }
}

TEST_P(WorkGroupWindowsTest, AddingMakesANewGroupAndOpensItsCard)
{
    album();
    TFGroupesOe* window = list();
    window->tabs()->setCurrentIndex(0);
    // Clicks every push button captioned "Ajouter" on the window.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == u"Ajouter"_s)
            b->click();

    // The new group's id, or 0 if no group of that name was created.
    const int id = count(u"SELECT MAX(id) FROM groupes WHERE nom = 'Nouveau groupe'"_s);
    ASSERT_GT(id, 0);
    EXPECT_EQ(openedGroups, QList<int>{id});
    EXPECT_EQ(window->currentGroupId(), id);
    // The list now shows Album and the new group.
    EXPECT_EQ(window->grid()->sqlModel()->rowCount(), 2);

    // "Modifier" and a double-click open the current group.
    window->selectGroup(id);
    window->modifier();
    Q_EMIT window->grid()->activated(window->grid()->currentRow());
    // The add, Modifier and the double-click each open the same group, so three ids are recorded.
    EXPECT_EQ(openedGroups, (QList<int>{id, id, id}));
}

TEST_P(WorkGroupWindowsTest, DuplicatingMakesDupliWithTheSameWorks)
{
    const int id = album();
    group(u"Zoo"_s, {u"1000000003"_s});
    TFGroupesOe* window = list();
    ASSERT_TRUE(window->selectGroup(id));
    window->dupliquer();

    // The copy is named with a "Dupli_" prefix before the original name.
    const int copy = count(u"SELECT id FROM groupes WHERE nom = 'Dupli_Album'"_s);
    ASSERT_GT(copy, 0);
    EXPECT_NE(copy, id);
    // The copy links the same works as Album. Album itself is left unchanged.
    EXPECT_EQ(worksOf(copy), worksOf(id));
    EXPECT_EQ(worksOf(id), (QStringList{u"1000000001"_s, u"1000000002"_s}));
    EXPECT_EQ(window->currentGroupId(), copy) << "the copy is shown";
    // By name: Album, Dupli_Album, Zoo.
    EXPECT_EQ(nameOnRow(window, 1), u"Dupli_Album"_s);
}

TEST_P(WorkGroupWindowsTest, DeletingAGroupAsksAndKeepsItsWorks)
{
    const int id = album();
    const int other = group(u"Zoo"_s, {u"1000000001"_s});
    TFGroupesOe* window = list();
    ASSERT_TRUE(window->selectGroup(id));
    const QString question = u"Supprimer ce groupe et ses associations\r\n(Ne détruit pas les oeuvres)"_s;

    // No deletes nothing. The question is asked once, before any change.
    prompter.planAnswer(Answer::No);
    window->deleteButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{question});
    EXPECT_EQ(links(id), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM groupes"_s), 2);

    prompter.planAnswer(Answer::Yes);
    window->deleteButton()->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM groupes WHERE id = ?"_s, {id}), 0);
    // Yes deletes the group and its own links, while the works and Zoo's link to 1000000001
    // remain.
    EXPECT_EQ(links(id), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 3) << "the works stay";
    EXPECT_EQ(links(other), 1) << "another group keeps its works";
    // The grid is refreshed and now holds only Zoo.
    EXPECT_EQ(window->grid()->sqlModel()->rowCount(), 1);
    EXPECT_EQ(nameOnRow(window, 0), u"Zoo"_s);
}

TEST_P(WorkGroupWindowsTest, DeletingTheWorksOfAGroupTakesTheWorksOnlyAfterYes)
{
    const int id = album();
    holder(u"NS000001"_s, u"MARTIN"_s);
    share(u"1000000001"_s, u"NS000001"_s);
    const QString question =
        u"Supprimer les oeuvres inscrites au groupe Album ?\r\n(DANGER : détruit les oeuvres)"_s;

    struct Case {
        const char* name;
        // With no answer planned, the box counts as closed, and that case must delete nothing,
        // just as No does.
        std::optional<Answer> answer; // none: the script is empty, the box is closed
        int worksLeft;
    };
    const QList<Case> cases{
        {"No", Answer::No, 3},
        {"closed without an answer", std::nullopt, 3},
        {"Yes", Answer::Yes, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter asked;
        // A new window and prompter per case, so each case records one question.
        TFGroupesOe window(db(), asked);
        ASSERT_TRUE(window.selectGroup(id));
        if (c.answer)
            asked.planAnswer(*c.answer);
        window.deleteWorksAction()->trigger();
        EXPECT_EQ(asked.texts(ScriptedPrompter::Kind::Ask), QStringList{question});
        // After Yes, only 1000000003, which is outside the group, is left in oeu.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), c.worksLeft);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM groupes WHERE id = ?"_s, {id}), 1) << "the group stays";
        // The group, its two links and the share of 1000000001 are all still counted after the
        // works are deleted.
        EXPECT_EQ(links(id), 2) << "its links stay";
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM oad"_s), 1) << "shares stay";
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu WHERE cocv = '1000000003'"_s), 1) << "outside the group";
}

TEST_P(WorkGroupWindowsTest, BatchAssociationRunTwiceAddsNothingTheSecondTime)
{
    const int id = album(); // 1000000001, 1000000002
    const int other = group(u"Zoo"_s);
    holder(u"NS000001"_s, u"MARTIN Paul"_s);
    holder(u"NS000002"_s, u"DURAND"_s);
    work(u"1000000004"_s, u"Danse"_s);
    share(u"1000000002"_s, u"NS000001"_s);
    share(u"1000000003"_s, u"NS000001"_s);
    // The same holder has two shares in 1000000003. The work must still be linked only once.
    share(u"1000000003"_s, u"NS000001"_s); // two shares in one work
    share(u"1000000004"_s, u"NS000002"_s);

    TFGroupesOe* window = list();
    // The card of Album is opened in the area, to check that it follows links added from the list.
    windows->showNewWindow<TFFicheGroupe>(db(), prompter, id);
    auto* openCard = windows->find<TFFicheGroupe>();
    ASSERT_NE(openCard, nullptr);
    EXPECT_EQ(caption(*openCard), u"Oeuvres rattachées (2)"_s);

    windows->activate(window);
    window->tabs()->setCurrentIndex(1);
    QComboBox* holders = window->holderChoice();
    QComboBox* groups = window->groupChoice();
    // The holder choice lists the two holders.
    ASSERT_EQ(holders->count(), 2);
    holders->setEditText(u"MARTIN"_s);
    // "MARTIN" alone matches no holder's full name, so Lancer stays disabled.
    EXPECT_FALSE(window->lancerButton()->isEnabled()) << "no holder of that name";
    // A different letter case still matches "MARTIN Paul", which enables Lancer once a group is
    // chosen.
    holders->setEditText(u"martin paul"_s);
    groups->setCurrentIndex(groups->findText(u"Album"_s));
    ASSERT_TRUE(window->lancerButton()->isEnabled());

    window->lancerButton()->click();
    // NS000001 has shares in 1000000002, which is already linked, and in 1000000003. Only
    // 1000000003 is added.
    EXPECT_EQ(worksOf(id), (QStringList{u"1000000001"_s, u"1000000002"_s, u"1000000003"_s}));
    EXPECT_EQ(caption(*openCard), u"Oeuvres rattachées (3)"_s) << "the open card shows the new work";

    // A second run finds every work already linked and adds nothing. Zoo is left untouched and
    // nothing is asked.
    window->lancerButton()->click();
    EXPECT_EQ(links(id), 3);
    EXPECT_EQ(links(other), 0);
    EXPECT_TRUE(prompter.allTexts().isEmpty());
}

TEST_P(WorkGroupWindowsTest, NamesakesAreToldApartByTheirKey)
{
    const int id = album();
    holder(u"NS000001"_s, u"DUPONT"_s);
    holder(u"NS000002"_s, u"DUPONT"_s);
    share(u"1000000003"_s, u"NS000002"_s);
    work(u"1000000004"_s, u"Danse"_s);
    share(u"1000000004"_s, u"NS000001"_s);

    TFGroupesOe window(db(), prompter);
    // The holders are loaded explicitly, since this window is not opened through the area.
    window.loadHolders();
    QComboBox* holders = window.holderChoice();
    ASSERT_EQ(holders->count(), 2);
    // The two holders share a name, so their key is appended in brackets, and NS000002 is listed
    // second.
    EXPECT_EQ(holders->itemText(1), u"DUPONT (NS000002)"_s);
    holders->setEditText(u"DUPONT (NS000002)"_s);
    // The group combo's item data holds the group id.
    window.groupChoice()->setCurrentIndex(window.groupChoice()->findData(id));
    window.lancer();
    EXPECT_EQ(links(id, u"1000000003"_s), 1);
    // Only the works of the chosen key are linked. 1000000004, held by the other DUPONT, is not.
    EXPECT_EQ(links(id, u"1000000004"_s), 0);
}

// Instantiates the parametrised group tests above, which would not run otherwise.
LIRADO_ON_EVERY_ENGINE(WorkGroupWindowsTest);

namespace {

// The windows opened from the main window's command, on an embedded database.
class WorkGroupCommandTest : public ::testing::Test {
protected:
    // An embedded database is created in a temporary directory, and the main window is built on
    // it, with the same isolation check as the engine fixture.
    void SetUp() override
    {
        ASSERT_TRUE(settingsAreIsolated());
        Preferences::removeAll();
        const QString directory = m_dir.path() + u"/base/"_s;
        QDir().mkpath(directory);
        {
            // The database is created inside a scope, so this handle is closed before the data
            // module opens the same file.
            auto db = Database::openSqlite(directory + TDM::databaseFileName());
            SilentProgress progress;
            NewDatabase(*db, progress).create();
        }
        m_dm = std::make_unique<TDM>(m_ui, prompter, m_locator, m_dir.path() + u'/');
        // The data module is pointed at the local directory that holds the created file.
        ASSERT_TRUE(m_dm->DMCreate({u"local"_s, u"dir="_s + directory}));
        main = subsystems::makeMainWindow(*m_dm, prompter);
        main->show();
    }
    void TearDown() override
    {
        // The main window is destroyed before the data module shuts down. m_dm is null if SetUp
        // stopped before creating it.
        main.reset();
        if (m_dm)
            m_dm->DataModuleDestroy();
        Preferences::removeAll();
    }

    template <class T>
    QList<T*> open() const
    {
        // Collects the windows of type T held by the main window's window manager.
        QList<T*> found;
        for (QWidget* window : main->windows().windows())
            if (auto* w = qobject_cast<T*>(window))
                found << w;
        return found;
    }

    ScriptedPrompter prompter;
    std::unique_ptr<TFMain> main;

private:
    QTemporaryDir m_dir;
    RecordingStartupUi m_ui;
    NoServer m_locator;
    std::unique_ptr<TDM> m_dm;
};

} // namespace

TEST_F(WorkGroupCommandTest, TheListOpensOnceAndEachGroupOnOneCard)
{
    QAction* command = main->command(u"aGroupesOeuvres"_s);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->shortcut(), QKeySequence(u"Ctrl+G"_s));
    command->trigger();
    // Triggering the command twice still leaves a single list window.
    command->trigger();
    ASSERT_EQ(open<TFGroupesOe>().size(), 1);
    TFGroupesOe* list = open<TFGroupesOe>().first();
    EXPECT_EQ(list->windowTitle(), u"Gestion des groupes d'oeuvres"_s);

    // Adding a group opens one card, on the list's current group, showing the default name.
    list->ajouter();
    ASSERT_EQ(open<TFFicheGroupe>().size(), 1);
    TFFicheGroupe* card = open<TFFicheGroupe>().first();
    EXPECT_EQ(card->groupId(), list->currentGroupId());
    EXPECT_EQ(card->nameEdit()->text(), u"Nouveau groupe"_s);

    list->modifier();
    EXPECT_EQ(open<TFFicheGroupe>().size(), 1) << "the card of that group is brought forward";

    // The name stored on the card shows in the list.
    type(card->nameEdit(), u"Compilation"_s, true);
    card->okButton()->click();
    // Flushes pending deferred deletions before the window list is read, so a card released with
    // deleteLater no longer appears.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open<TFFicheGroupe>().isEmpty());
    // The list shows the new name, and it is the only group in the database.
    EXPECT_EQ(list->grid()->sqlModel()->rowValue(0, u"nom"_s).toString(), u"Compilation"_s);

    // The opener does not outlive the main window it opens cards in.
    main.reset();
    EXPECT_FALSE(CatalogueNavigator::instance().openWorkGroup);
}
