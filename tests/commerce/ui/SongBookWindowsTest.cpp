// The list of song books and the song-book card with works dropped from the
// list of works, on every engine.

#include "catalogue/ui/CatalogueNavigator.h"
#include "commerce/SongBooks.h"
#include "commerce/ui/TFFicheRecueil.h"
#include "commerce/ui/TFListeRecueils.h"
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/config/NumberEdit.h"
#include "core/ui/grid/DataGrid.h"
#include "support/ScratchDatabase.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Initialised when the test binary loads, before any test runs, so QStandardPaths is already in
// test mode when the first settings are opened.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// The user's configuration directory is XDG_CONFIG_HOME, or ~/.config when that is unset; the
// settings file of the program must not lie inside it. Referring to kSettingsIsolated also
// requires test mode to have been turned on.
bool settingsAreIsolated()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString userConfig = xdg.isEmpty() ? QDir::homePath() + u"/.config"_s : xdg;
    const QString file = QSettings(Preferences::organisation(), Preferences::application()).fileName();
    return kSettingsIsolated && !file.isEmpty() && !file.startsWith(userConfig);
}

// Exact question the card asks on closing with unsaved changes, including the \r\n line break.
const QString kCloseQuestion = u"Ce recueil n'est pas enregistré. \r\nEnregistrer la fiche ?"_s;

void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    // end(false) moves the cursor to the end without selecting, so the typed text is appended to
    // what the field already holds.
    field->end(false);
    for (const QChar c : text) {
        // Each character is sent as a key press carrying that character as its text; the line edit
        // inserts the event text, so the Key_A code does not affect what is typed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

struct DragOutcome {
    bool entered;
    bool dropped;
    Qt::DropAction action;
};

// A drag that enters the card's grid of works, moves over it and is let go there.
DragOutcome dragOnto(TFFicheRecueil& card, const QMimeData& data)
{
    // Item views receive drag and drop events on their viewport, not on the view itself, so all
    // three events are sent there at one point inside the grid.
    QWidget* viewport = card.worksGrid()->view()->viewport();
    const QPoint at(20, 20);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // The drag counts as entered only when both the enter and the move events were accepted; the
    // drop action shows whether the source would keep its rows.
    return {enter.isAccepted() && move.isAccepted(), drop.isAccepted(), drop.dropAction()};
}

// Builds the payload of a drag from the list of works: the codes, one per line, in UTF-8 under
// kWorkListMimeType.
std::unique_ptr<QMimeData> fromWorkList(const QString& lines)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kWorkListMimeType), lines.toUtf8());
    return data;
}

// Fixture with a new database holding three works, an MDI area with its window manager, and the
// hook that opens a work replaced by one that records the code.
class SongBookWindowsTest : public EngineTest {
protected:
    void SetUp() override
    {
        // Checked before anything else, so that no window placement is written to the user's own
        // preferences file.
        ASSERT_TRUE(settingsAreIsolated()) << "placements would be written to the user's own preferences";
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        SilentProgress progress;
        NewDatabase(db(), progress).create();
        db().dialect().ensureFoldFunction(db());
        // Clears stored preferences, so window placements left by another test cannot change this
        // one.
        Preferences::removeAll();
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES ('1000000001', 'Automne'), ('1000000002', 'Bal'), "
                  u"('1000000003', 'Cerises')"_s);
        area = std::make_unique<QMdiArea>();
        area->resize(1200, 800);
        area->show();
        windows = std::make_unique<ListWindowManager>(area.get());
        // The hook captures this, so TearDown resets it before the fixture goes away and later
        // tests cannot call into a destroyed fixture.
        CatalogueNavigator::instance().openWork = [this](const QString& cocv) { openedWorks << cocv; };
    }

    void TearDown() override
    {
        CatalogueNavigator::instance().openWork = nullptr;
        // Teardown goes in reverse order: the manager, built on the area, goes before the area.
        windows.reset();
        area.reset();
        Preferences::removeAll();
        EngineTest::TearDown();
    }

    // "Chansons" holding the first two works.
    int chansons()
    {
        SongBookRecord record = SongBookStore::blank();
        record.setValue(u"titre"_s, u"Chansons"_s);
        record.setValue(u"auteurs"_s, u"Marchand"_s);
        record.setValue(u"isbn"_s, u"978-2-84938-112-0"_s);
        record.setValue(u"nbo"_s, 2);
        // The book is saved first, so record.id() is set when its two works are attached.
        EXPECT_EQ(SongBookStore(db()).save(record), QString());
        SongBookStore(db()).attachWorks(record.id(), {u"1000000001"_s, u"1000000002"_s});
        return record.id();
    }
    QStringList attached(int id)
    {
        QStringList cocvs;
        QSqlQuery q = db().select(u"SELECT cocv FROM roeu WHERE id_recueil = ? ORDER BY cocv"_s, {id});
        while (q.next())
            cocvs << q.value(0).toString();
        return cocvs;
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    // An id of 0 opens a blank card for a new book; any other id is loaded and dereferenced, so it
    // must exist.
    std::unique_ptr<TFFicheRecueil> card(int id)
    {
        auto shown = std::make_unique<TFFicheRecueil>(
            db(), prompter, id ? *SongBookStore(db()).load(id) : SongBookStore::blank());
        shown->show();
        return shown;
    }
    // Number of rows in the card's grid of attached works as its model shows them, not as the
    // database holds them.
    int shownWorks(const TFFicheRecueil& c) { return c.worksGrid()->view()->model()->rowCount(); }
    // The list window is opened through the manager, which also holds the cards the list opens.
    TFListeRecueils* list() { return windows->showListWindow<TFListeRecueils>(db(), prompter, *windows); }
    // Keeps only the manager's windows that are song-book cards.
    QList<TFFicheRecueil*> openCards() const
    {
        QList<TFFicheRecueil*> cards;
        for (QWidget* w : windows->windows())
            if (auto* c = qobject_cast<TFFicheRecueil*>(w))
                cards << c;
        return cards;
    }

    // Answers each question with the answer planned beforehand and records the text of every
    // question asked.
    ScriptedPrompter prompter;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<ListWindowManager> windows;
    QStringList openedWorks;
};

} // namespace

TEST_P(SongBookWindowsTest, DroppedWorksAreAttachedOnceEach)
{
    const int id = chansons();
    const auto shown = card(id);
    EXPECT_EQ(shown->worksBox()->title(), u"Oeuvres rattachées"_s);
    EXPECT_EQ(shownWorks(*shown), 2);

    // Of the three dropped lines, 1000000002 is already attached and 1000000003 appears twice, so
    // only one link is added.
    const DragOutcome outcome = dragOnto(*shown, *fromWorkList(u"1000000002\n1000000003\n1000000003"_s));
    EXPECT_TRUE(outcome.entered);
    EXPECT_TRUE(outcome.dropped);
    EXPECT_EQ(outcome.action, Qt::CopyAction) << "the list of works keeps its rows";
    EXPECT_EQ(attached(id), (QStringList{u"1000000001"_s, u"1000000002"_s, u"1000000003"_s}));
    EXPECT_EQ(shownWorks(*shown), 3);

    // Dropped again: a work attached twice would be paid twice.
    EXPECT_TRUE(dragOnto(*shown, *fromWorkList(u"1000000003"_s)).dropped);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM roeu WHERE id_recueil = ?"_s, {id}), 3);
    EXPECT_FALSE(shown->isEditing()) << "attaching changes nothing of the card's own fields";
    EXPECT_TRUE(prompter.allTexts().isEmpty());
}

TEST_P(SongBookWindowsTest, ADragFromAnyOtherGridIsRefused)
{
    const int id = chansons();
    const auto shown = card(id);
    // Plain text, the rights-holders list's own type and Qt's internal item-model format are all
    // refused on entering, and no link changes.
    const QList<std::pair<QString, QByteArray>> others{
        {u"text/plain"_s, "1000000003"},
        {u"application/x-lirado-liste-ayants-droit"_s, "NS000001"},
        {u"application/x-qabstractitemmodeldatalist"_s, QByteArray("\0\0\0\0", 4)},
    };
    for (const auto& [type, payload] : others) {
        SCOPED_TRACE(type.toStdString());
        QMimeData data;
        data.setData(type, payload);
        const DragOutcome outcome = dragOnto(*shown, data);
        EXPECT_FALSE(outcome.entered);
        EXPECT_FALSE(outcome.dropped);
        EXPECT_EQ(attached(id), (QStringList{u"1000000001"_s, u"1000000002"_s}));
    }
}

TEST_P(SongBookWindowsTest, AWorkDroppedOnANewSongBookStoresTheBookFirst)
{
    const auto shown = card(0);
    // Typing a title puts the new card into editing; the drop must store the book first, so the
    // new link has a real book id.
    type(shown->titleField(), u"Nouveautés"_s);
    EXPECT_TRUE(shown->isEditing());

    EXPECT_TRUE(dragOnto(*shown, *fromWorkList(u"1000000003"_s)).dropped);
    const int id = shown->songBookId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(db().scalar(u"SELECT titre FROM recueils WHERE id_recueil = ?"_s, {id}).toString(), u"Nouveautés"_s);
    EXPECT_EQ(attached(id), QStringList{u"1000000003"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM roeu WHERE id_recueil IS NULL"_s), 0) << "no link to no book";
    EXPECT_EQ(shownWorks(*shown), 1);
    // After the drop, the card has stored the typed title and is no longer editing.
    EXPECT_FALSE(shown->isEditing());
}

TEST_P(SongBookWindowsTest, DetachingAsksAndKeepsTheWork)
{
    const int id = chansons();
    const auto shown = card(id);
    // The grid is sorted by title, so row 0 is Automne, work 1000000001.
    shown->worksGrid()->setCurrentRow(0); // Automne, by title
    const QString question = u"Détacher (retirer) cette oeuvre du recueil ?"_s;

    // Answering No leaves both links; the next click asks again and, on Yes, detaches the work and
    // reloads the grid while the work itself stays in oeu.
    prompter.planAnswer(Answer::No);
    shown->detachButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{question});
    EXPECT_EQ(attached(id).size(), 2);

    prompter.planAnswer(Answer::Yes);
    shown->detachButton()->click();
    EXPECT_EQ(attached(id), QStringList{u"1000000002"_s});
    EXPECT_EQ(shownWorks(*shown), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 3);

    // Row 0 is now Bal, so activating it passes 1000000002 to the recording hook.
    Q_EMIT shown->worksGrid()->activated(0);
    EXPECT_EQ(openedWorks, QStringList{u"1000000002"_s}) << "a double-click opens the work's form";
}

TEST_P(SongBookWindowsTest, ClosingWithChangesAsksAndObeys)
{
    const int id = chansons();
    struct Case {
        const char* name;
        Answer answer;
        bool closes;
        QString stored;
    };
    const QList<Case> cases{
        {"Yes stores and closes", Answer::Yes, true, u"Chansons 2"_s},
        {"No drops the changes and closes", Answer::No, true, u"Chansons"_s},
        {"Cancel keeps the card open with the changes", Answer::Cancel, false, u"Chansons"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The title is reset before every case, because the Yes case stores "Chansons 2".
        db().exec(u"UPDATE recueils SET titre = 'Chansons' WHERE id_recueil = ?"_s, {id});
        // A fresh prompter for each case, so the only text it records is this case's close
        // question.
        ScriptedPrompter asked;
        TFFicheRecueil shown(db(), asked, *SongBookStore(db()).load(id));
        shown.show();
        // Appends " 2" to the loaded title, which turns the card into an edited one.
        type(shown.titleField(), u" 2"_s);

        asked.planAnswer(c.answer);
        shown.close();
        EXPECT_EQ(asked.texts(ScriptedPrompter::Kind::Ask), QStringList{kCloseQuestion});
        EXPECT_EQ(shown.isVisible(), !c.closes);
        EXPECT_EQ(db().scalar(u"SELECT titre FROM recueils WHERE id_recueil = ?"_s, {id}).toString(), c.stored);
        if (!c.closes) {
            EXPECT_EQ(shown.titleField()->text(), u"Chansons 2"_s);
        }
    }
}

TEST_P(SongBookWindowsTest, AnEmptyNumberOfWorksStaysEmptyUntilChanged)
{
    // Inserted directly with only a title, so nbo is null.
    db().exec(u"INSERT INTO recueils (titre) VALUES ('Sans nombre')"_s);
    const int id = db().scalar(u"SELECT MAX(id_recueil) FROM recueils"_s).toInt();
    ScriptedPrompter asked;
    {
        TFFicheRecueil shown(db(), asked, *SongBookStore(db()).load(id));
        shown.show();
        // The spin box shows 1 with a minimum of 1 while the stored value stays null, and showing
        // it does not count as an edit.
        EXPECT_EQ(shown.worksCountField()->value(), 1) << "it counts as one work";
        EXPECT_EQ(shown.worksCountField()->minimum(), 1) << "never a division by zero";
        EXPECT_FALSE(shown.isEditing());
        shown.close();
    }
    // Closing without changes asks nothing, and nbo stays null.
    EXPECT_TRUE(db().scalar(u"SELECT nbo FROM recueils WHERE id_recueil = ?"_s, {id}).isNull());

    TFFicheRecueil shown(db(), asked, *SongBookStore(db()).load(id));
    shown.show();
    // Only an actual change to 5 followed by OK stores a number; the card closes without asking
    // anything.
    shown.worksCountField()->setValue(5);
    shown.okButton()->click();
    EXPECT_FALSE(shown.isVisible());
    EXPECT_EQ(db().scalar(u"SELECT nbo FROM recueils WHERE id_recueil = ?"_s, {id}).toInt(), 5);
    EXPECT_TRUE(asked.allTexts().isEmpty());
}

TEST_P(SongBookWindowsTest, TheListOpensCardsAndIsReadAgainWhenOneCloses)
{
    const int id = chansons();
    TFListeRecueils* window = list();
    EXPECT_EQ(window->windowTitle(), u"Liste des recueils"_s);
    ASSERT_EQ(window->grid()->sqlModel()->rowCount(), 1);

    // Add opens a blank card with id 0; OK stores it, closes it, and the list is read again.
    window->addButton()->click();
    ASSERT_EQ(openCards().size(), 1);
    TFFicheRecueil* added = openCards().first();
    EXPECT_EQ(added->songBookId(), 0);
    type(added->titleField(), u"Airs d'automne"_s);
    added->okButton()->click();
    EXPECT_TRUE(openCards().isEmpty());
    EXPECT_EQ(window->grid()->sqlModel()->rowCount(), 2) << "the list shows the new song book";

    // By title: "Airs d'automne", "Chansons". Modifier and a double-click open one card.
    ASSERT_TRUE(window->selectSongBook(id));
    window->editButton()->click();
    Q_EMIT window->grid()->activated(window->grid()->currentRow());
    ASSERT_EQ(openCards().size(), 1);
    EXPECT_EQ(openCards().first()->songBookId(), id);
    EXPECT_EQ(openCards().first()->isbnField()->text(), u"978-2-84938-112-0"_s);
}

TEST_P(SongBookWindowsTest, DeletingASongBookAsksAndTakesItsAttachmentsWithIt)
{
    const int id = chansons();
    TFListeRecueils* window = list();
    ASSERT_TRUE(window->selectSongBook(id));
    const QString question = u"Voulez-vous vraiment supprimer ce recueil ?\r\nCette opération est irréversible."_s;

    // Answering No keeps the book; on Yes the book and its links go, the works stay, and the list
    // is read again, now empty.
    prompter.planAnswer(Answer::No);
    window->deleteButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{question});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recueils"_s), 1);

    prompter.planAnswer(Answer::Yes);
    window->deleteButton()->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recueils"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM roeu"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oeu"_s), 3);
    EXPECT_EQ(window->grid()->sqlModel()->rowCount(), 0);
}

// Instantiates the window tests once for each SQL engine.
LIRADO_ON_EVERY_ENGINE(SongBookWindowsTest);
