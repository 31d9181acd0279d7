// The list of prior balances and their entry window as a user handles them:
// a new prior balance with its lines, the close question, the deletion, and
// the conversion from francs run from the main window's command.

#include "core/DataModule.h"
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/StartupUi.h"
#include "core/grid/SqlGridModel.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/CommandContext.h"
#include "core/ui/WorkLookupEdit.h"
#include "core/ui/grid/DataGrid.h"
#include "statements/ui/StatementCommands.h"
#include "statements/ui/TFListeAnteriorites.h"
#include "statements/ui/TFSaisieAnteriorites.h"
#include "support/ScratchDatabase.h"
#include "support/NoServer.h"

#include <QAction>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs at static initialisation so every Preferences read or write in these tests uses Qt's test
// locations.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// The question texts must match exactly, the "\r\n" and the space before it included, for the Ask
// comparisons below.
const QString kCloseQuestion = u"Cette fiche n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s;
const QString kDeleteQuestion =
    u"Voulez-vous vraiment supprimer cette antériorité ?\r\nCette opération est irréversible."_s;

// Each case opens on a new schema with two works, Automne and Bal du samedi, and the list window
// already shown.
class PriorBalanceWindowsTest : public EngineTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kSettingsIsolated);
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        SilentProgress progress;
        NewDatabase(db(), progress).create();
        db().dialect().ensureFoldFunction(db());
        Preferences::removeAll();
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {u"1000000001"_s, u"Automne"_s});
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {u"1000000002"_s, u"Bal du samedi"_s});
        // The list is built and shown here, so every case starts with the list open and empty.
        list = std::make_unique<TFListeAnteriorites>(db(), prompter);
        list->show();
    }
    void TearDown() override
    {
        // The list is destroyed before the base tear-down, since it was built on db().
        list.reset();
        Preferences::removeAll();
        EngineTest::TearDown();
    }

    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    // Stores a prior balance straight into anteriorites, without the card, so it has no lines;
    // returns its id.
    int storedBalance(const QString& cocv, double dep, int periode)
    {
        db().exec(u"INSERT INTO anteriorites (cocv, montantdep, periode) VALUES (?, ?, ?)"_s, {cocv, dep, periode});
        return int(db().lastInsertId(u"anteriorites"_s, u"id"_s));
    }
    // Counts the lines tied to a prior balance: those in repartdg and repartphono whose signnomfic
    // is "ANT" and signnumligne is the id.
    int linesOf(int id)
    {
        return count(u"SELECT COUNT(*) FROM repartdg WHERE signnomfic = ? AND signnumligne = ?"_s, {u"ANT"_s, id})
            + count(u"SELECT COUNT(*) FROM repartphono WHERE signnomfic = ? AND signnumligne = ?"_s, {u"ANT"_s, id});
    }
    // Reads the cocv of each row the list's SQL model holds, in row order.
    QStringList shownCodes()
    {
        QStringList codes;
        for (int row = 0; row < list->grid()->sqlModel()->rowCount(); ++row)
            codes << list->grid()->sqlModel()->rowValue(row, u"cocv"_s).toString();
        return codes;
    }

    ScriptedPrompter prompter;
    std::unique_ptr<TFListeAnteriorites> list;
};

} // namespace

TEST_P(PriorBalanceWindowsTest, ListShowsEveryPriorBalanceWithItsColumns)
{
    QStringList captions;
    for (const GridColumn& c : list->grid()->columns())
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{u"ID"_s, u"Cocv"_s, u"DEP"_s, u"DRM"_s, u"PHONO"_s, u"QT(phono)"_s,
                                     u"Période"_s, u"Provenance"_s}));
    EXPECT_EQ(list->windowTitle(), u"Liste des antériorités"_s);
    EXPECT_EQ(list->newButton()->text(), u"Nouvelle Antériorité"_s);
    EXPECT_EQ(list->editButton()->text(), u"Modifier Antériorité"_s);
    // The trailing space in this caption is expected as it is.
    EXPECT_EQ(list->deleteButton()->text(), u"Supprimer Antériorité "_s);
    EXPECT_TRUE(shownCodes().isEmpty());
    // With no row selected, modifier opens no card and returns null.
    EXPECT_EQ(list->modifier(), nullptr) << "nothing to edit in an empty list";
}

TEST_P(PriorBalanceWindowsTest, ANewPriorBalanceIsStoredWithItsLinesAndListed)
{
    TFSaisieAnteriorites* card = list->nouvelle();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->windowTitle(), u"Saisie des Antériorités"_s);
    EXPECT_FALSE(card->isEditing()) << "nothing typed yet";

    // Typing a known code fills the title label from oeu.
    card->workField()->codeField()->setText(u"1000000002"_s);
    EXPECT_EQ(card->workField()->titleLabel()->text(), u"Bal du samedi"_s);
    card->periodField()->setValue(101);
    card->depField()->setValue(1234.5);
    card->originField()->setText(u"Ancien logiciel"_s);
    // Only the tail is checked, so the thousands separator before it is not pinned down.
    EXPECT_TRUE(card->depField()->text().endsWith(u"234,50 €"_s)) << qPrintable(card->depField()->text());
    EXPECT_TRUE(card->isEditing());

    card->okButton()->click();
    EXPECT_TRUE(prompter.entries().isEmpty()) << qPrintable(prompter.allTexts().join(u'|'));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM anteriorites WHERE cocv = ? AND montantdep = ?"_s,
                    {u"1000000002"_s, 1234.5}),
              1);
    const int id = db().scalar(u"SELECT id FROM anteriorites"_s).toInt();
    // A card stored through OK gets two lines: one in repartdg and one in repartphono.
    EXPECT_EQ(linesOf(id), 2) << "its general-rights and phono lines";
    EXPECT_EQ(shownCodes(), QStringList{u"1000000002"_s}) << "the list is read again";
    // After storing, the list is read again and its current row is the new id.
    EXPECT_EQ(list->currentId(), std::optional<int>(id));
}

TEST_P(PriorBalanceWindowsTest, AWorkIsRequiredBeforeStoring)
{
    TFSaisieAnteriorites* card = list->nouvelle();
    // An amount alone is not enough: storing with no work shows one Error and writes nothing.
    card->depField()->setValue(10);
    card->okButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"Choisissez l'oeuvre de cette antériorité."_s});
    EXPECT_TRUE(card->isVisible()) << "the card stays open";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM anteriorites"_s), 0);
}

TEST_P(PriorBalanceWindowsTest, ClosingAnEditedCardAsksYesNoOrCancel)
{
    // Stored without lines, so the checks below can tell whether the card wrote any; the list must
    // be refreshed to show the row.
    const int id = storedBalance(u"1000000001"_s, 10.0, 101);
    list->refresh();
    ASSERT_TRUE(list->selectId(id));

    // Cancel: the card stays open with what was typed.
    TFSaisieAnteriorites* card = list->modifier();
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->depField()->value(), 10.0);
    card->periodField()->setValue(120);
    // Cancel keeps the card open with the typed period 120 still in place.
    prompter.planAnswer(Answer::Cancel);
    card->reject();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{kCloseQuestion});
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->periodField()->value(), 120);

    // No: closes without storing.
    prompter.planAnswer(Answer::No);
    card->reject();
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(count(u"SELECT periode FROM anteriorites WHERE id = ?"_s, {id}), 101);
    EXPECT_EQ(linesOf(id), 0) << "nothing was stored, so no line either";

    // Yes: stores as OK does, lines included.
    card = list->modifier();
    card->workField()->codeField()->setText(u"1000000002"_s);
    card->periodField()->setValue(120);
    prompter.planAnswer(Answer::Yes);
    card->reject();
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(count(u"SELECT periode FROM anteriorites WHERE id = ?"_s, {id}), 120);
    EXPECT_EQ(count(u"SELECT numrepart FROM repartdg WHERE signnomfic = ? AND signnumligne = ?"_s, {u"ANT"_s, id}),
              120);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM repartphono WHERE signnomfic = ? AND signnumligne = ? AND cocv = ?"_s,
                    {u"ANT"_s, id, u"1000000002"_s}),
              1);

    // Untouched: closes without a question; "Annuler" drops without one.
    const qsizetype asked = prompter.texts(ScriptedPrompter::Kind::Ask).size();
    card = list->modifier();
    card->reject();
    EXPECT_FALSE(card->isVisible());
    card = list->modifier();
    // A change followed by "Annuler" closes without asking and without storing, so the period
    // stays 120.
    card->periodField()->setValue(3);
    card->cancelButton()->click();
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).size(), asked);
    EXPECT_EQ(count(u"SELECT periode FROM anteriorites WHERE id = ?"_s, {id}), 120);
}

TEST_P(PriorBalanceWindowsTest, DeletingAsksFirstAndTakesTheLinesAlong)
{
    // Stored through the card, so the prior balance has its two lines before the deletion.
    TFSaisieAnteriorites* card = list->nouvelle();
    card->workField()->codeField()->setText(u"1000000001"_s);
    card->okButton()->click();
    const int id = db().scalar(u"SELECT id FROM anteriorites"_s).toInt();
    ASSERT_EQ(linesOf(id), 2);

    // No keeps the row; the question is the exact deletion text.
    prompter.planAnswer(Answer::No);
    list->deleteButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{kDeleteQuestion});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM anteriorites"_s), 1);

    // Yes deletes the row and both of its lines, and the list becomes empty.
    prompter.planAnswer(Answer::Yes);
    list->supprimer();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM anteriorites"_s), 0);
    EXPECT_EQ(linesOf(id), 0);
    EXPECT_TRUE(shownCodes().isEmpty());
}

TEST_P(PriorBalanceWindowsTest, TheWorkLookupOffersCodesAndTitles)
{
    TFSaisieAnteriorites* card = list->nouvelle();
    WorkLookupEdit* work = card->workField();
    // Only "Bal du samedi" matches "bal"; Automne is left out of the choices.
    work->offerWorksFor(u"bal"_s);
    QAbstractItemModel* choices = work->completer()->model();
    ASSERT_EQ(choices->rowCount(), 1);
    // A choice shows as code, two spaces, a dash, two spaces, then the title, while the completer
    // writes just the code.
    EXPECT_EQ(choices->index(0, 0).data().toString(), u"1000000002  -  Bal du samedi"_s);
    EXPECT_EQ(work->completer()->pathFromIndex(choices->index(0, 0)), u"1000000002"_s)
        << "choosing a line writes its code";
    work->codeField()->setText(u"1234"_s);
    // A code with no work shows "(oeuvre inconnue)" as the title.
    EXPECT_EQ(work->titleLabel()->text(), u"(oeuvre inconnue)"_s);
}

TEST_P(PriorBalanceWindowsTest, CommandsOpenTheListAndConvertFrancs)
{
    // A stored prior balance at period 100 with 100 in montantdep, the row the conversion command
    // is expected to change.
    const int francs = storedBalance(u"1000000001"_s, 100.0, 100);
    RecordingStartupUi startup;
    NoServer servers;
    QTemporaryDir programDirectory;
    // The data module is built with a recording start-up UI, no server and a temporary program
    // folder.
    TDM dm(startup, prompter, servers, programDirectory.path());
    QWidget frame;
    QMdiArea area(&frame);
    ListWindowManager windows(&area);
    CommandRegistry commands(&frame, prompter);
    // Gathers the module, database, prompter, registry, window manager and frame that the commands
    // are bound with.
    CommandContext context{dm, db(), prompter, commands, windows, &frame};
    bindAccountToolCommands(context);

    // Each of the seven commands must be bound by bindAccountToolCommands.
    for (const QString& name : {u"aSaisieAnteriorites"_s, u"aImprimerBalance"_s, u"aVerifReversements"_s,
                                u"aRebAvance"_s, u"aCalculetteNetBrut"_s, u"aCalculetteRepart"_s,
                                u"AFrancsEurosAnt"_s})
        EXPECT_TRUE(commands.isBound(name)) << qPrintable(name);

    // Triggered twice, the command still leaves a single list window.
    commands.action(u"aSaisieAnteriorites"_s)->trigger();
    commands.action(u"aSaisieAnteriorites"_s)->trigger();
    ASSERT_EQ(windows.windows().size(), 1);
    auto* opened = qobject_cast<TFListeAnteriorites*>(windows.windows().first());
    ASSERT_NE(opened, nullptr);

    // Run twice: the first run converts the one row (period 101, amount 15.25), the second finds
    // none to convert and reports 0.
    commands.action(u"AFrancsEurosAnt"_s)->trigger();
    commands.action(u"AFrancsEurosAnt"_s)->trigger();
    EXPECT_EQ(count(u"SELECT periode FROM anteriorites WHERE id = ?"_s, {francs}), 101);
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT montantdep FROM anteriorites WHERE id = ?"_s, {francs}).toDouble(), 15.25);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform),
              (QStringList{u"Antériorités converties en euros : 1"_s, u"Antériorités converties en euros : 0"_s}));
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty());
}

// Instantiates the TEST_P cases of this fixture; without an instantiation gtest runs none of them.
LIRADO_ON_EVERY_ENGINE(PriorBalanceWindowsTest);
