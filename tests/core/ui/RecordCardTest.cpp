// Record cards closed in every way a user closes them: OK, Annuler, the
// title bar or Escape while editing, with each answer to the card's question.

#include "core/Preferences.h"
#include "core/Prompter.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/RecordCard.h"
#include "core/ui/WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs during static initialisation, so test mode is on before any QSettings object is built;
// SetUp asserts on this value and then checks that the settings file lies outside the user's own
// config folder.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// The only text NameCard::closeQuestion returns, so each expected question below is compared with
// this exact string, line break included.
const QString kQuestion = u"Cette fiche TEST n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s;

// A card with one field; what it stores is kept in memory.
class NameCard : public RecordCard {
    Q_OBJECT

public:
    // The field starts out showing the stored name "Dupont". watchEdits is given the body once the
    // field is inside it, and the tests expect typing into that field to make isEditing() true.
    explicit NameCard(Prompter& prompter, const QString& placementKey = {})
        : RecordCard(prompter, u"AD"_s, placementKey)
        , field(new QLineEdit(body()))
    {
        auto* layout = new QVBoxLayout(body());
        layout->addWidget(field);
        field->setText(stored);
        watchEdits(body());
    }

    // The user types one letter at the end of the name.
    void type(const QString& letter)
    {
        // Focus and a cursor at the end make the key's text land after the name, so type("e")
        // turns "Dupont" into "Duponte"; the key code stays Qt::Key_A whatever the letter, since
        // the field inserts the event's text.
        field->setFocus();
        field->end(false);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, letter);
        QApplication::sendEvent(field, &press);
    }

    QLineEdit* field;
    // Plays the saved record: save copies the field into it and discard copies it back, so the
    // cases can tell stored from shown.
    QString stored = u"Dupont"_s;
    int saves = 0;
    int discards = 0;
    // When set, save returns false and leaves stored and saves unchanged, which the card must
    // treat as a failed store.
    bool refuseSave = false;

protected:
    QString closeQuestion() const override { return kQuestion; }
    bool save() override
    {
        if (refuseSave)
            return false;
        stored = field->text();
        ++saves;
        return true;
    }
    // Restoring the field from stored is why a "No" answer leaves "Dupont" shown while the typed
    // "e" is lost.
    void discard() override
    {
        field->setText(stored);
        ++discards;
    }
};

// A card holding two record sets, asked about in turn.
class TwoSetCard : public RecordCard {
    Q_OBJECT

public:
    // closeQuestion returns nothing here; the questions come from pendingEdits, one per edited
    // set, account first and then holder.
    explicit TwoSetCard(Prompter& prompter)
        : RecordCard(prompter, u"AD"_s)
    {
    }
    bool accountEdited = true;
    bool holderEdited = true;
    QStringList log;

protected:
    QString closeQuestion() const override { return {}; }
    bool save() override { return true; }
    void discard() override {}
    // Each entry holds its question, a save returning success, a discard and a fourth callback;
    // the account's logs "tab compte", and the test sees it run before "save compte". The holder
    // set passes {} for that fourth callback.
    QList<PendingEdit> pendingEdits() override
    {
        QList<PendingEdit> edits;
        if (accountEdited)
            edits.append({u"La fiche COMPTE n'est pas enregistrée."_s, [this] { log << u"save compte"_s; return true; },
                          [this] { log << u"discard compte"_s; }, [this] { log << u"tab compte"_s; }});
        if (holderEdited)
            edits.append({u"Cette fiche AYANT DROIT n'est pas enregistrée."_s,
                          [this] { log << u"save ad"_s; return true; }, [this] { log << u"discard ad"_s; }, {}});
        return edits;
    }
};

// Counts refresh calls. The holders list has kind "AD" like the cards, and works has kind "OEU",
// which no card here should ever cause to refresh.
class CountingList : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    explicit CountingList(QString kind) : m_kind(std::move(kind)) {}
    QString listKind() const override { return m_kind; }
    void refresh() override { ++refreshes; }
    int refreshes = 0;

private:
    QString m_kind;
};

class RecordCardTest : public ::testing::Test {
protected:
    // Preferences::removeAll clears stored placements before and after each test, and both lists
    // are registered with the window manager so a closing card can reach them.
    void SetUp() override
    {
        ASSERT_TRUE(kSettingsIsolated);
        const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
        const QString userConfig = xdg.isEmpty() ? QDir::homePath() + u"/.config"_s : xdg;
        ASSERT_FALSE(QSettings(Preferences::organisation(), Preferences::application())
                         .fileName()
                         .startsWith(userConfig))
            << "placements would be written to the user's own preferences";
        Preferences::removeAll();
        area.show();
        holders = new CountingList(u"AD"_s);
        works = new CountingList(u"OEU"_s);
        windows.addWindow(holders);
        windows.addWindow(works);
    }
    void TearDown() override { Preferences::removeAll(); }

    // Records every question and error text in order and hands out the answers queued with
    // planAnswer.
    ScriptedPrompter prompter;
    QMdiArea area;
    // Declared after area, so area is already built when the manager is constructed with its
    // address.
    ListWindowManager windows{&area};
    CountingList* holders = nullptr;
    CountingList* works = nullptr;
};

} // namespace

TEST_F(RecordCardTest, ClosingWhileEditingAsksAndObeysTheAnswer)
{
    struct Case {
        const char* name;
        Answer answer;
        bool closes;
        QString stored;
        QString shown;
        int discards;
    };
    // Yes saves "Duponte" and closes; No discards, putting "Dupont" back in the field and counting
    // one discard; Cancel keeps the card open with "Duponte" shown but still not stored.
    const QList<Case> cases{
        {"Yes stores and closes", Answer::Yes, true, u"Duponte"_s, u"Duponte"_s, 0},
        {"No drops and closes", Answer::No, true, u"Dupont"_s, u"Dupont"_s, 1},
        {"Cancel stays open, still editing", Answer::Cancel, false, u"Dupont"_s, u"Duponte"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new prompter per case, so texts() holds only this case's single question.
        ScriptedPrompter asked;
        NameCard card(asked);
        card.show();
        card.type(u"e"_s);
        ASSERT_TRUE(card.isEditing());
        const int refreshesBefore = holders->refreshes;

        asked.planAnswer(c.answer);
        card.close();

        EXPECT_EQ(asked.texts(ScriptedPrompter::Kind::Ask), QStringList{kQuestion});
        EXPECT_EQ(card.isVisible(), !c.closes);
        EXPECT_EQ(card.stored, c.stored);
        EXPECT_EQ(card.field->text(), c.shown);
        EXPECT_EQ(card.discards, c.discards);
        EXPECT_EQ(card.isEditing(), !c.closes);
        // The holders list is re-read once when the card closes and not at all when Cancel keeps
        // it open.
        EXPECT_EQ(holders->refreshes - refreshesBefore, c.closes ? 1 : 0);
        EXPECT_EQ(works->refreshes, 0) << "only the lists of the card's kind are re-read";
    }
}

TEST_F(RecordCardTest, EscapeIsAnotherWayOfClosingAndAsksToo)
{
    NameCard card(prompter);
    card.show();
    card.type(u"e"_s);
    prompter.planAnswer(Answer::Cancel);

    // Escape goes through the same close path: the question is asked, and Cancel keeps the card
    // shown.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&card, &escape);

    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{kQuestion});
    EXPECT_TRUE(card.isVisible());
}

TEST_F(RecordCardTest, CardNotBeingEditedClosesWithoutAQuestion)
{
    NameCard card(prompter);
    card.show();
    card.close();
    EXPECT_FALSE(card.isVisible());
    // A card with no edits closes without any prompter entry, and its closing still refreshes the
    // holders list once.
    EXPECT_TRUE(prompter.entries().isEmpty());
    EXPECT_EQ(holders->refreshes, 1);
}

TEST_F(RecordCardTest, OkStoresAndAnnulerDropsWithoutAsking)
{
    NameCard stored(prompter);
    stored.show();
    // Button labels are checked too, since the user sees them as "OK" and "Annuler".
    EXPECT_EQ(stored.okButton()->text(), u"OK"_s);
    stored.type(u"x"_s);
    stored.okButton()->click();
    EXPECT_FALSE(stored.isVisible());
    EXPECT_EQ(stored.stored, u"Dupontx"_s);
    EXPECT_EQ(stored.result(), QDialog::Accepted);

    NameCard dropped(prompter);
    dropped.show();
    EXPECT_EQ(dropped.cancelButton()->text(), u"Annuler"_s);
    dropped.type(u"x"_s);
    dropped.cancelButton()->click();
    EXPECT_FALSE(dropped.isVisible());
    EXPECT_EQ(dropped.stored, u"Dupont"_s);
    EXPECT_EQ(dropped.field->text(), u"Dupont"_s);

    EXPECT_TRUE(prompter.entries().isEmpty());
    // Two cards closed, one by each button, so holders was refreshed twice; neither button asks
    // anything.
    EXPECT_EQ(holders->refreshes, 2);
}

TEST_F(RecordCardTest, RefusedStoreKeepsTheCardOpen)
{
    NameCard card(prompter);
    card.show();
    card.type(u"x"_s);
    card.refuseSave = true;

    // With refuseSave set, the OK click cannot store, and the card stays visible.
    card.okButton()->click();
    EXPECT_TRUE(card.isVisible());

    // Answering Yes to the close question also tries save, which fails again, so the card stays
    // open, still editing, and no list is refreshed.
    prompter.planAnswer(Answer::Yes);
    card.close();
    EXPECT_TRUE(card.isVisible());
    EXPECT_TRUE(card.isEditing());
    EXPECT_EQ(holders->refreshes, 0);
}

TEST_F(RecordCardTest, EachPendingRecordSetIsAskedInTurnUntilCancel)
{
    TwoSetCard card(prompter);
    card.show();
    // The first answer goes to the account set: its "tab compte" callback runs, then its save.
    // Cancel on the holder set stops the close with the card still shown, and nothing of the
    // holder is logged.
    prompter.planAnswer(Answer::Yes);
    prompter.planAnswer(Answer::Cancel);
    card.close();
    EXPECT_TRUE(card.isVisible());
    EXPECT_EQ(card.log, (QStringList{u"tab compte"_s, u"save compte"_s}));

    // Now only the holder set is pending. No runs its discard and the card closes; the Ask list
    // keeps all three questions across both closes.
    card.accountEdited = false;
    card.log.clear();
    prompter.planAnswer(Answer::No);
    card.close();
    EXPECT_FALSE(card.isVisible());
    EXPECT_EQ(card.log, QStringList{u"discard ad"_s});
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              (QStringList{u"La fiche COMPTE n'est pas enregistrée."_s,
                           u"Cette fiche AYANT DROIT n'est pas enregistrée."_s,
                           u"Cette fiche AYANT DROIT n'est pas enregistrée."_s}));
}

TEST_F(RecordCardTest, CardInsideTheAreaClosesItsFrame)
{
    auto* card = new NameCard(prompter);
    // addWindow wraps the card in a subwindow; the two lists from SetUp make three windows.
    QMdiSubWindow* frame = windows.addWindow(card);
    card->type(u"e"_s);

    prompter.planAnswer(Answer::Cancel);
    // Closing the frame asks the card's question, and Cancel keeps both the frame and the card.
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(windows.windows().size(), 3);

    // Annuler closes without asking, and the frame leaves the area, which leaves two windows and
    // one refresh of holders.
    card->cancelButton()->click();
    EXPECT_EQ(windows.windows().size(), 2);
    EXPECT_EQ(holders->refreshes, 1);
}

TEST_F(RecordCardTest, CardKeepsItsPlacement)
{
    // Placement stored under the key the card is given; showing the card applies it, and OK writes
    // the moved geometry back under the same key.
    Preferences::setValue(u"FicheAD"_s, u"Left"_s, 70);
    Preferences::setValue(u"FicheAD"_s, u"Top"_s, 80);
    Preferences::setValue(u"FicheAD"_s, u"Width"_s, 500);
    Preferences::setValue(u"FicheAD"_s, u"Height"_s, 300);
    Preferences::setValue(u"FicheAD"_s, u"State"_s, u"Normal"_s);

    NameCard card(prompter, u"FicheAD"_s);
    card.show();
    EXPECT_EQ(card.geometry(), QRect(70, 80, 500, 300));

    card.setGeometry(90, 100, 520, 310);
    card.okButton()->click();
    EXPECT_EQ(Preferences::value(u"FicheAD"_s, u"Left"_s).toInt(), 90);
    EXPECT_EQ(Preferences::value(u"FicheAD"_s, u"Height"_s).toInt(), 310);
}

#include "RecordCardTest.moc"
