// The list of rights holders and the holder's card, driven as a user drives
// them, on every engine.

#include "catalogue/ui/CatalogueCommands.h"
#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFListeAD.h"
#include "catalogue/ui/TFListeADDuplicates.h"
#include "catalogue/ui/TFSaisieAD.h"
#include "catalogue/ui/TFSaisieADAccounts.h"
#include "catalogue/ui/TFSaisieADLists.h"
#include "core/DataModule.h"
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/StartupUi.h"
#include "core/grid/SqlGridModel.h"
#include "core/report/ReportRenderer.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/CommandContext.h"
#include "core/ui/grid/DataGrid.h"
#include "core/ui/maintenance/TFChangeCodeCle.h"
#include "support/ScratchDatabase.h"
#include "support/NoServer.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

const QString kDeleteQuestion = u"Voulez-vous vraiment supprimer cet ayant droit ?\r\nCette opération est irréversible."_s;
const QString kHolderQuestion = u"Cette fiche AYANT DROIT n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s;
const QString kBalanceQuestion =
    u"La fiche COMPTE de cet ayant droit n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s;
const QString kPaymentQuestion = u"Le règlement n'est pas enregistré. \r\nEnregistrer la fiche ?"_s;
const QString kCreditQuestion = u"Le crédit exceptionnel n'est pas enregistré. \r\nEnregistrer la fiche ?"_s;

class RightsHolderWindowsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(kSettingsIsolated);
        Preferences::removeAll();
        SilentProgress progress;
        NewDatabase(db(), progress).create();
        CatalogueNavigator::instance() = CatalogueNavigator();
    }

    void TearDown() override
    {
        CatalogueNavigator::instance() = CatalogueNavigator();
        EngineTest::TearDown();
    }

    void holder(const QString& key, const QString& name, bool group = false)
    {
        db().exec(u"INSERT INTO ad (codecle, nom, isgroupead) VALUES (?, ?, ?)"_s, {key, name, group});
    }
    void share(const QString& cocv, const QString& title, const QString& key, const QString& category = u"A"_s)
    {
        if (count(u"SELECT COUNT(*) FROM oeu WHERE cocv = ?"_s, {cocv}) == 0)
            db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {cocv, title});
        db().exec(u"INSERT INTO oad (cocv, codecle, categorie) VALUES (?, ?, ?)"_s, {cocv, key, category});
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }

    // The values of a field over the rows a grid shows, in their order.
    static QStringList shown(DataGrid* grid, const QString& field)
    {
        QStringList values;
        SqlGridModel* model = grid->sqlModel();
        for (int row = 0; model && row < model->rowCount(); ++row)
            values << model->rowValue(row, field).toString();
        return values;
    }

    static int rowOf(DataGrid* grid, const QString& field, const QString& value)
    {
        return int(shown(grid, field).indexOf(value));
    }

    std::unique_ptr<TFSaisieAD> card(const QString& key)
    {
        std::optional<RightsHolderRecord> record = RightsHolderStore(db()).findByKey(key);
        EXPECT_TRUE(record) << qPrintable(key);
        auto window = std::make_unique<TFSaisieAD>(db(), prompter, record ? *record : RightsHolderStore::blank());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return window;
    }

    ScriptedPrompter prompter;
};

} // namespace

TEST_P(RightsHolderWindowsTest, SearchShowsTheListTabWithTheMatchingHolders)
{
    holder(u"NS000001"_s, u"Dupont"_s);
    holder(u"NS000002"_s, u"DUPONT SA"_s);
    holder(u"NS000003"_s, u"Le Dupont"_s);
    holder(u"NS000004"_s, u"Durand"_s);
    TFListeAD list(db(), prompter);
    list.show();
    EXPECT_EQ(list.windowTitle(), u"Liste des ayants droit"_s);
    ASSERT_EQ(list.tabs()->count(), 2);
    EXPECT_EQ(list.tabs()->tabText(0), u"Recherche"_s);
    EXPECT_FALSE(list.tabs()->isTabVisible(1)) << "the list shows once something was searched";
    EXPECT_EQ(list.nameField()->toolTip(), u"* = joker"_s);

    list.nameField()->setText(u"dup*nt"_s);
    list.searchButton()->click();
    EXPECT_TRUE(list.tabs()->isTabVisible(1));
    EXPECT_EQ(list.tabs()->currentIndex(), 1);
    EXPECT_EQ(list.tabs()->tabText(1), u"Liste"_s);
    EXPECT_EQ(shown(list.grid(), u"nom"_s), (QStringList{u"Dupont"_s, u"DUPONT SA"_s}));

    // Enter on the search page runs the search, as the default button.
    list.tabs()->setCurrentIndex(0);
    list.nameField()->clear();
    list.keyField()->setText(u"0004"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list.keyField(), &enter);
    EXPECT_EQ(shown(list.grid(), u"nom"_s), QStringList{u"Durand"_s});

    list.keyField()->clear();
    list.rechercher();
    EXPECT_EQ(shown(list.grid(), u"nom"_s).size(), 4) << "an empty search lists everyone";
}

TEST_P(RightsHolderWindowsTest, GroupsBoxListsOnlyTheGroupsAndDuplicatesKeepTheirRows)
{
    holder(u"NS000001"_s, u"Roux Mathieu"_s);
    holder(u"NS000002"_s, u"Duo Roux"_s, true);
    holder(u"NS000003"_s, u"Trio Jazz"_s, true);
    db().exec(u"INSERT INTO ad (codecle, nom) VALUES (?, ?)"_s, {u"NS000004"_s, u"Sans drapeau"_s});
    holder(u"NS000005"_s, u"Copie A"_s);
    holder(u"NS000005"_s, u"Copie B"_s);
    TFListeAD list(db(), prompter);
    list.groupsBox()->setChecked(true);
    list.rechercher();
    EXPECT_EQ(shown(list.grid(), u"codecle"_s), (QStringList{u"NS000002"_s, u"NS000003"_s}));

    list.groupsBox()->setChecked(false);
    list.keyField()->setText(u"05"_s);
    list.rechercher();
    EXPECT_EQ(shown(list.grid(), u"nom"_s), (QStringList{u"Copie A"_s, u"Copie B"_s}))
        << "two rows with one key are two rows";
}

TEST_P(RightsHolderWindowsTest, DeletionAsksAndYesRemovesEveryRowOfTheKey)
{
    holder(u"NS000005"_s, u"Copie A"_s);
    holder(u"NS000005"_s, u"Copie B"_s);
    holder(u"NS000006"_s, u"Autre"_s);
    TFListeAD list(db(), prompter);
    list.rechercher();
    list.grid()->setCurrentRow(rowOf(list.grid(), u"nom"_s, u"Copie B"_s));

    prompter.planAnswer(Answer::Cancel);
    list.action(u"Supprimer l'ayant droit sélectionné"_s)->trigger();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{kDeleteQuestion});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ad"_s), 3) << "Cancel deletes nothing";

    prompter.planAnswer(Answer::Yes);
    list.supprimer();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ad WHERE codecle = ?"_s, {u"NS000005"_s}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ad"_s), 1);
    EXPECT_EQ(shown(list.grid(), u"nom"_s), QStringList{u"Autre"_s});
}

TEST_P(RightsHolderWindowsTest, ListOpensOnceAndCardsOpenOnAKeyOrANewHolder)
{
    holder(u"NS000001"_s, u"Dupont"_s);
    RecordingStartupUi startup;
    NoServer servers;
    QTemporaryDir programDirectory;
    TDM dm(startup, prompter, servers, programDirectory.path());
    QWidget frame;
    QMdiArea area(&frame);
    ListWindowManager windows(&area);
    CommandRegistry commands(&frame, prompter);
    CommandContext context{dm, db(), prompter, commands, windows, &frame};
    bindRightsHolderCommands(context);

    QAction* open = commands.action(u"aListeAD"_s);
    ASSERT_TRUE(open && open->isEnabled());
    open->trigger();
    open->trigger();
    ASSERT_EQ(windows.windows().size(), 1) << "the list is brought forward, not opened twice";
    auto* list = qobject_cast<TFListeAD*>(windows.windows().first());
    ASSERT_TRUE(list);

    list->rechercher();
    list->modifier();
    ASSERT_EQ(windows.windows().size(), 2);
    auto* card = qobject_cast<TFSaisieAD*>(windows.windows().last());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->windowTitle(), u"Ajout/visu d'ayants droit"_s);
    EXPECT_EQ(qobject_cast<QLineEdit*>(card->field(u"Nom"_s))->text(), u"Dupont"_s);

    list->creer();
    ASSERT_EQ(windows.windows().size(), 3);
    auto* blank = qobject_cast<TFSaisieAD*>(windows.windows().last());
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->currentRecord().isNew());

    CatalogueNavigator::instance().openRightsHolder(u"XX999999"_s);
    EXPECT_EQ(windows.windows().size(), 3);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
    area.closeAllSubWindows();
}

TEST_P(RightsHolderWindowsTest, ClosingTheCardAsksAboutEachPendingSetInOrder)
{
    struct Case {
        QList<Answer> answers;
        QStringList asked;
        bool closed;
        QString storedName;
        int payments;
        int credits;
    };
    const QList<Case> cases{
        {{Answer::Yes, Answer::Yes, Answer::Yes}, {kHolderQuestion, kPaymentQuestion, kCreditQuestion}, true,
         u"Dupont modifié"_s, 1, 1},
        {{Answer::No, Answer::No, Answer::No}, {kHolderQuestion, kPaymentQuestion, kCreditQuestion}, true,
         u"Dupont"_s, 0, 0},
        {{Answer::No, Answer::Yes, Answer::Cancel}, {kHolderQuestion, kPaymentQuestion, kCreditQuestion}, false,
         u"Dupont"_s, 1, 0},
        {{Answer::Cancel}, {kHolderQuestion}, false, u"Dupont"_s, 0, 0},
    };
    for (const Case& c : cases) {
        db().exec(u"DELETE FROM ad"_s);
        db().exec(u"DELETE FROM reglements"_s);
        db().exec(u"DELETE FROM creditsex"_s);
        holder(u"NS000001"_s, u"Dupont"_s);
        ScriptedPrompter answers;
        std::optional<RightsHolderRecord> record = RightsHolderStore(db()).findByKey(u"NS000001"_s);
        ASSERT_TRUE(record);
        TFSaisieAD window(db(), answers, *record);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        EXPECT_FALSE(window.isEditing());

        qobject_cast<QLineEdit*>(window.field(u"Nom"_s))->setText(u"Dupont modifié"_s);
        HolderDetailModel* payments = window.paymentsPanel()->model();
        payments->setValue(payments->appendRow(), u"Libelle"_s, u"Acompte"_s);
        HolderDetailModel* credits = window.creditsPanel()->model();
        credits->setValue(credits->appendRow(), u"libelle"_s, u"Avance"_s);
        window.tabs()->setCurrentIndex(0);

        for (Answer a : c.answers)
            answers.planAnswer(a);
        window.reject();
        EXPECT_EQ(answers.texts(ScriptedPrompter::Kind::Ask), c.asked);
        EXPECT_EQ(window.isVisible(), !c.closed);
        EXPECT_EQ(db().scalar(u"SELECT nom FROM ad"_s).toString(), c.storedName);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM reglements WHERE codecle = ?"_s, {u"NS000001"_s}), c.payments);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM creditsex WHERE codecle = ?"_s, {u"NS000001"_s}), c.credits);
        if (c.asked.contains(kCreditQuestion)) {
            EXPECT_EQ(window.tabs()->tabText(window.tabs()->currentIndex()), u"Règlements"_s)
                << "the credit is asked about in front of its grid";
        }
        if (!c.closed)
            window.cancelEdits();
    }
}

TEST_P(RightsHolderWindowsTest, BalanceIsAskedFirstAndAnUnchangedCardClosesSilently)
{
    holder(u"NS000001"_s, u"Dupont"_s);
    db().exec(u"INSERT INTO comptes (codecle, societe, credit) VALUES (?, ?, ?)"_s, {u"NS000001"_s, 1, 10.0});
    auto window = card(u"NS000001"_s);
    EXPECT_FALSE(window->tabs()->isTabEnabled(window->tabs()->indexOf(window->balancesPanel()->parentWidget())));
    window->reject();
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).isEmpty());
    EXPECT_FALSE(window->isVisible());

    window = card(u"NS000001"_s);
    ASSERT_EQ(window->balancesPanel()->model()->rowCount(), 1);
    window->balancesPanel()->model()->setValue(0, u"Credit"_s, u"20"_s);
    qobject_cast<QLineEdit*>(window->field(u"Adr1"_s))->setText(u"2 rue Basse"_s);
    prompter.planAnswer(Answer::Yes);
    prompter.planAnswer(Answer::Yes);
    window->reject();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), (QStringList{kBalanceQuestion, kHolderQuestion}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM comptes WHERE credit = ?"_s, {20.0}), 1);
    EXPECT_EQ(db().scalar(u"SELECT adr1 FROM ad"_s).toString(), u"2 rue Basse"_s);
}

TEST_P(RightsHolderWindowsTest, StoringWithoutANameIsRefusedAndTheCardStaysOpen)
{
    holder(u"NS000001"_s, u"Dupont"_s);
    auto window = card(u"NS000001"_s);
    qobject_cast<QLineEdit*>(window->field(u"Nom"_s))->clear();
    window->okButton()->click();
    EXPECT_EQ(window->okButton()->text(), u"Enregistrer la fiche"_s);
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).first().contains(u"Nom"_s));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEditing());
    EXPECT_EQ(db().scalar(u"SELECT nom FROM ad"_s).toString(), u"Dupont"_s);
    window->cancelEdits();
    EXPECT_FALSE(window->isVisible());
}

TEST_P(RightsHolderWindowsTest, NewHolderStoredFromTheCardGetsTheNextKey)
{
    holder(u"NS000041"_s, u"Ancien"_s);
    TFSaisieAD window(db(), prompter, RightsHolderStore::blank());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    EXPECT_FALSE(window.paymentsPanel()->newButton()->isEnabled()) << "no payment before the holder has a key";
    qobject_cast<QLineEdit*>(window.field(u"Nom"_s))->setText(u"Nouveau"_s);
    qobject_cast<QCheckBox*>(window.field(u"GereParLirado"_s))->setChecked(true);
    auto* society = qobject_cast<QComboBox*>(window.field(u"SocieteDE"_s));
    society->setCurrentIndex(society->findData(u"SACEM"_s));
    window.okButton()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ad WHERE codecle = ? AND nom = ? AND gereparlirado = ? AND societede = ?"_s,
                    {u"NS000042"_s, u"Nouveau"_s, true, u"SACE"_s}),
              1);
}

TEST_P(RightsHolderWindowsTest, TabReachesOnlyFieldsThatCanBeTyped)
{
    holder(u"NS000041"_s, u"Ancien"_s);
    TFSaisieAD window(db(), prompter, *RightsHolderStore(db()).findByKey(u"NS000041"_s));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QStringList readOnlyStops;
    QWidget* start = window.field(u"Nom"_s);
    QWidget* widget = start;
    do {
        widget = widget->nextInFocusChain();
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled() || !window.isAncestorOf(widget))
            continue;
        const auto* line = qobject_cast<QLineEdit*>(widget);
        const auto* spin = qobject_cast<QAbstractSpinBox*>(widget);
        const auto* text = qobject_cast<QPlainTextEdit*>(widget);
        if ((line && line->isReadOnly()) || (spin && spin->isReadOnly()) || (text && text->isReadOnly()))
            readOnlyStops << widget->objectName();
    } while (widget != start);
    EXPECT_TRUE(readOnlyStops.isEmpty()) << qPrintable(readOnlyStops.join(u", "_s));
}

TEST_P(RightsHolderWindowsTest, ValuesShowAsStoredAndOnesOutsideTheListsSurviveAStore)
{
    db().exec(u"INSERT INTO ad (codecle, nom, societede, societedr, nationalite, retenuesource, heritier1pct) "
              u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
              {u"NS000001"_s, u"Dupont"_s, u"058"_s, u"SACE"_s, u"ZZ"_s, 12.5, 33.333});
    holder(u"NS000002"_s, u"Durand"_s);
    auto window = card(u"NS000001"_s);
    EXPECT_EQ(qobject_cast<QComboBox*>(window->field(u"SocieteDE"_s))->currentText(), u"058"_s);
    EXPECT_EQ(qobject_cast<QComboBox*>(window->field(u"SocieteDR"_s))->currentText(), u"SACE (SACERAU ou SACEM)"_s)
        << "four characters cannot tell these two apart";
    EXPECT_EQ(qobject_cast<QComboBox*>(window->field(u"Nationalite"_s))->currentText(), u"ZZ"_s);
    EXPECT_EQ(qobject_cast<QLineEdit*>(window->field(u"RetenueSource"_s))->text(), u"12,50 %"_s);
    EXPECT_EQ(qobject_cast<QLineEdit*>(window->field(u"Heritier1Pct"_s))->text(), u"33,33"_s);
    EXPECT_FALSE(window->isEditing());

    qobject_cast<QLineEdit*>(window->field(u"Adr1"_s))->setText(u"1 rue Haute"_s);
    window->okButton()->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ad WHERE adr1 = ? AND societede = ? AND societedr = ? AND nationalite = ? "
                    u"AND retenuesource = ? AND heritier1pct = ?"_s,
                    {u"1 rue Haute"_s, u"058"_s, u"SACE"_s, u"ZZ"_s, 12.5, 33.333}),
              1);

    // No withholding tax reads "Aucune".
    auto other = card(u"NS000002"_s);
    auto* withholding = qobject_cast<QLineEdit*>(other->field(u"RetenueSource"_s));
    EXPECT_TRUE(withholding->text().isEmpty());
    EXPECT_EQ(withholding->placeholderText(), u"Aucune"_s);
}

TEST_P(RightsHolderWindowsTest, WorksTabIsReadWhenShownAndOpensTheWork)
{
    holder(u"NS000001"_s, u"Dupont"_s);
    share(u"0000000001"_s, u"Beau temps"_s, u"NS000001"_s);
    share(u"0000000002"_s, u"Averse"_s, u"NS000001"_s, u"C"_s);
    share(u"0000000003"_s, u"Autre"_s, u"NS000009"_s);
    QStringList opened;
    CatalogueNavigator::instance().openWork = [&opened](const QString& cocv) { opened << cocv; };
    auto window = card(u"NS000001"_s);
    EXPECT_FALSE(window->worksTab()->isOpen()) << "the works are read when their tab is shown";
    window->tabs()->setCurrentWidget(window->worksTab());
    ASSERT_TRUE(window->worksTab()->isOpen());
    DataGrid* grid = window->worksTab()->grid();
    EXPECT_EQ(shown(grid, u"titrelong"_s), (QStringList{u"Averse"_s, u"Beau temps"_s}));
    EXPECT_EQ(grid->summaryText(grid->columnOfField(u"cocv"_s)), u"2 oeuvre(s)"_s);
    grid->setCurrentRow(1);
    Q_EMIT grid->activated(1);
    EXPECT_EQ(opened, QStringList{u"0000000001"_s});
}

TEST_P(RightsHolderWindowsTest, GroupTabListsMembersAndNeverAGroupOutside)
{
    holder(u"NS000011"_s, u"Duo Roux"_s, true);
    holder(u"NS000012"_s, u"Trio Jazz"_s, true);
    holder(u"NS000009"_s, u"Roux Mathieu"_s);
    holder(u"NS000010"_s, u"Roux Élise"_s);
    holder(u"NS000001"_s, u"Blanc"_s);
    db().exec(u"INSERT INTO groupesadlink (codecle_groupe, codecle_link) VALUES (?, ?)"_s,
              {u"NS000011"_s, u"NS000009"_s});
    auto window = card(u"NS000011"_s);
    HolderGroupTab* group = window->groupTab();
    EXPECT_FALSE(group->listsOpen()) << "the lists open with their tab";
    window->tabs()->setCurrentWidget(group);
    ASSERT_TRUE(group->listsOpen());
    EXPECT_EQ(shown(group->membersGrid(), u"codecle"_s), QStringList{u"NS000009"_s});
    EXPECT_EQ(shown(group->outsidersGrid(), u"nom"_s), (QStringList{u"Blanc"_s, u"Roux Élise"_s}));

    group->outsidersGrid()->setCurrentRow(1);
    group->addButton()->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM groupesadlink WHERE codecle_groupe = ?"_s, {u"NS000011"_s}), 2);
    EXPECT_EQ(shown(group->membersGrid(), u"nom"_s), (QStringList{u"Roux Élise"_s, u"Roux Mathieu"_s}))
        << "by name, accents aside";
    EXPECT_EQ(shown(group->outsidersGrid(), u"nom"_s), QStringList{u"Blanc"_s});
    EXPECT_EQ(group->outsidersGrid()->currentRow(), 0) << "the cursor stays where it was, or as near as can be";

    group->membersGrid()->setCurrentRow(1);
    group->removeButton()->click();
    EXPECT_EQ(shown(group->membersGrid(), u"codecle"_s), QStringList{u"NS000010"_s});
    EXPECT_EQ(group->membersGrid()->currentRow(), 0);

    // Unticking the box closes the lists.
    qobject_cast<QCheckBox*>(window->field(u"IsGroupeAd"_s))->setChecked(false);
    EXPECT_FALSE(group->listsOpen());
    window->cancelEdits();

    // A holder ticked as a group on his card, not stored yet, is not his own candidate.
    auto plain = card(u"NS000001"_s);
    plain->tabs()->setCurrentWidget(plain->groupTab());
    EXPECT_FALSE(plain->groupTab()->listsOpen());
    qobject_cast<QCheckBox*>(plain->field(u"IsGroupeAd"_s))->setChecked(true);
    ASSERT_TRUE(plain->groupTab()->listsOpen());
    EXPECT_FALSE(shown(plain->groupTab()->outsidersGrid(), u"codecle"_s).contains(u"NS000001"_s));
    EXPECT_FALSE(shown(plain->groupTab()->outsidersGrid(), u"codecle"_s).contains(u"NS000012"_s));
    plain->cancelEdits();
}

TEST_P(RightsHolderWindowsTest, GroupOfWorksTakesTheFirstFreeName)
{
    holder(u"NS000001"_s, u"MARTIN"_s);
    share(u"0000000001"_s, u"Un"_s, u"NS000001"_s, u"A"_s);
    share(u"0000000001"_s, u"Un"_s, u"NS000001"_s, u"C"_s);
    share(u"0000000002"_s, u"Deux"_s, u"NS000001"_s);
    db().exec(u"INSERT INTO groupes (nom) VALUES (?)"_s, {u"MARTIN"_s});
    db().exec(u"INSERT INTO groupes (nom) VALUES (?)"_s, {u"MARTIN (2)"_s});
    TFListeAD list(db(), prompter);
    list.rechercher();
    list.grid()->setCurrentRow(0);
    list.action(u"Créer un groupe d'oeuvres"_s)->trigger();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform), QStringList{u"Groupe MARTIN (3) créé !"_s});
    const int id = db().scalar(u"SELECT id FROM groupes WHERE nom = ?"_s, {u"MARTIN (3)"_s}).toInt();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oegroupes WHERE idgr = ?"_s, {id}), 2) << "each work once";
}

TEST_P(RightsHolderWindowsTest, DuplicateReportGroupsTheRowsOfEachKey)
{
    holder(u"NS000005"_s, u"Copie A"_s);
    holder(u"NS000005"_s, u"Copie B"_s);
    holder(u"NS000006"_s, u"Seul"_s);
    TFListeAD list(db(), prompter);
    std::optional<Report> printed;
    list.setReportViewer([&printed](const Report& report) { printed = report; });
    list.action(u"Chercher d'éventuels doublons"_s)->trigger();
    ASSERT_TRUE(printed);
    const QList<QStringList> pages = ReportRenderer::pageTexts(*printed);
    ASSERT_EQ(pages.size(), 1);
    const QStringList& page = pages.first();
    EXPECT_EQ(page.count(u"Liste des ayants droit en doublon"_s), 1);
    EXPECT_EQ(page.count(u"NS000005"_s), 1) << "the key once over its rows";
    EXPECT_TRUE(page.contains(u"Copie A"_s));
    EXPECT_TRUE(page.contains(u"Copie B"_s));
    EXPECT_FALSE(page.contains(u"Seul"_s));
    EXPECT_TRUE(page.contains(u"Page 1"_s));
}

TEST_P(RightsHolderWindowsTest, DirectoryExportAndLaterCommands)
{
    db().exec(u"INSERT INTO ad (codecle, nom, adr1) VALUES (?, ?, ?)"_s,
              {u"NS000001"_s, u"Dupont"_s, u"1 rue Haute"_s});
    QTemporaryDir directory;
    TFListeAD list(db(), prompter);
    list.setExportDirectory(directory.path());
    list.action(u"Exporter l'annuaire"_s)->trigger();
    const QStringList told = prompter.texts(ScriptedPrompter::Kind::Inform);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith(u"Export terminé : "_s));
    const QString path = told.first().mid(QString(u"Export terminé : "_s).size());
    EXPECT_TRUE(QFileInfo::exists(path)) << qPrintable(path);
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(u"Annuaire ayants droit au "_s));

    // Every action of the list's menus is bound now.
    for (const QString& bound : {u"Attribuer un reversement sur toutes les oeuvres"_s,
                                 u"Calcul de rentabilité nette"_s, u"Calcul de rentabilité pondérée"_s}) {
        ASSERT_TRUE(list.action(bound)) << qPrintable(bound);
        EXPECT_TRUE(list.action(bound)->isEnabled()) << qPrintable(bound);
    }
}

TEST_P(RightsHolderWindowsTest, KeyChangeOpensOnTheSelectedKey)
{
    holder(u"NS000007"_s, u"Dupont"_s);
    TFListeAD list(db(), prompter);
    list.rechercher();
    list.grid()->setCurrentRow(0);
    QString proposed;
    QTimer::singleShot(0, [&proposed] {
        if (auto* window = qobject_cast<TFChangeCodeCle*>(QApplication::activeModalWidget())) {
            proposed = window->currentField()->text();
            window->reject();
        }
    });
    list.action(u"Changer le code clé"_s)->trigger();
    EXPECT_EQ(proposed, u"NS000007"_s);
}

LIRADO_ON_EVERY_ENGINE(RightsHolderWindowsTest);
