// The main window as a user meets it: its menus and tool bar, the commands
// that open windows, the placements it keeps and its status bar, on an
// embedded database made for the test.

#include "app/Subsystems.h"
#include "core/DataModule.h"
#include "core/Preferences.h"
#include "core/maintenance/HrfHelpDocument.h"
#include "core/report/ReportRenderer.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/CommandRegistry.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/MainCommands.h"
#include "core/ui/RecordCard.h"
#include "core/ui/TFMain.h"
#include "core/ui/WindowPlacement.h"
#include "support/NoServer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTableView>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Before anything reads QSettings: the tests write their placements under
// the test location, never into the user's own preferences.
const bool kSettingsIsolated = [] {
    // The lambda runs while the program's statics are initialised, so test mode is on before
    // main() and before any fixture or QSettings object exists.
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// The user's own preferences file, as it would be without the test mode.
QString userConfigDirectory()
{
    // An unset or empty XDG_CONFIG_HOME falls back to ".config" under the home directory, the same
    // rule QSettings follows on such systems.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    return xdg.isEmpty() ? QDir::homePath() + u"/.config"_s : xdg;
}

// True only when the initialiser has run, QSettings names a file, and that file is not under the
// user's config directory. SetUp asserts this before calling Preferences::removeAll, so a failed
// check stops the test before it can wipe real preferences.
bool settingsAreIsolated()
{
    // A QSettings built with the same organisation and application names as Preferences reports
    // the file those preferences would go to.
    const QString file = QSettings(Preferences::organisation(), Preferences::application()).fileName();
    return kSettingsIsolated && !file.isEmpty() && !file.startsWith(userConfigDirectory());
}

// Stand-ins for the list windows of the catalogue.
class RightsHolderList : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    // Each construction bumps the static counter, which lets a test tell an open list brought
    // forward from a new one.
    RightsHolderList()
    {
        ++created;
        // "ListeAD" is the key whose Left, Top, Width, Height and State values the placement tests
        // write and then read back.
        WindowPlacement::keep(this, u"ListeAD"_s);
    }
    // The kind "AD" matches the kind given to EditedCard, which is how closing such a card reaches
    // this list's refresh().
    QString listKind() const override { return u"AD"_s; }
    void refresh() override { ++refreshes; }

    // Static, so the count survives the windows themselves; SetUp sets it back to zero after
    // building the main window, so each test counts only its own lists.
    static inline int created = 0;
    // Counted per window, one for each refresh() call.
    int refreshes = 0;
};

class WorkList : public QWidget {
    Q_OBJECT

public:
    // The table view is parented to this widget, so Qt deletes it with the window; the window
    // gives itself no size, which is what the sizing test needs.
    WorkList() { new QTableView(this); }
};

// A window that gives itself a size in its constructor.
class SizedWindow : public QWidget {
    Q_OBJECT

public:
    // The size is set before the window is handed to the window manager; the sizing test expects
    // exactly 360 by 420 afterwards.
    SizedWindow() { resize(360, 420); }
};

// A card of a rights holder that is being edited.
class EditedCard : public RecordCard {
    Q_OBJECT

public:
    // markEdited() makes every card start with unsaved changes, so closing it always goes through
    // closeQuestion() and the prompter's planned answer.
    explicit EditedCard(Prompter& prompter)
        : RecordCard(prompter, u"AD"_s)
    {
        markEdited();
    }
    int saves = 0;

protected:
    // This is the text the prompter records as an Ask; the quit test expects it once per attempt
    // to quit.
    QString closeQuestion() const override { return u"Enregistrer la fiche ?"_s; }
    // Reports success so a close answered Yes goes on, and the count shows how many times saving
    // ran.
    bool save() override
    {
        ++saves;
        return true;
    }
    void discard() override {}
};

class MainWindowTest : public ::testing::Test {
protected:
    // Order matters: the isolation check comes first, then preferences are cleared, then a fresh
    // SQLite database is created, then the data module connects to it, and the main window is
    // built last because it takes the data module.
    void SetUp() override
    {
        ASSERT_TRUE(settingsAreIsolated()) << "preferences would be written to the user's own file";
        Preferences::removeAll();
        // The trailing slash lets the database file name be appended directly.
        const QString directory = m_dir.path() + u"/base/"_s;
        QDir().mkpath(directory);
        {
            // The handle and progress object live only in this block, so the file is closed before
            // the data module opens the same directory.
            auto db = Database::openSqlite(directory + TDM::databaseFileName());
            SilentProgress progress;
            NewDatabase(*db, progress).create();
        }
        m_dm = std::make_unique<TDM>(m_ui, prompter, m_locator, m_dir.path() + u'/');
        // The connection is given as the kind "local" plus a "dir=" parameter naming the base
        // directory. A failed ASSERT ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(m_dm->DMCreate({u"local"_s, u"dir="_s + directory}));
        reopenMain();
        // Reset after the main window exists, so any list window it made is not counted.
        RightsHolderList::created = 0;
    }

    // A new main window on the same database, as at the next start.
    void reopenMain()
    {
        // The old window is destroyed before the new one is made, so it can store its placement
        // first, as a program that closes before the next start would.
        main.reset();
        main = subsystems::makeMainWindow(*m_dm, prompter);
    }

    void TearDown() override
    {
        // The main window holds a reference to the data module. m_dm is declared after main, so it
        // would be destroyed first; resetting main here avoids that.
        main.reset();
        // m_dm is null when SetUp stopped before creating it.
        if (m_dm)
            m_dm->DataModuleDestroy();
        // Windows closed during the test write placements, so preferences are cleared again to
        // keep them out of the next test.
        Preferences::removeAll();
    }

    QAction* action(const QString& name) const { return main->command(name); }

    // "Menu" or "Menu/Submenu" for an action of the menu bar.
    QString placeOf(const QAction* target) const
    {
        for (QAction* top : main->menuBar()->actions()) {
            QMenu* menu = top->menu();
            for (QAction* entry : menu->actions()) {
                if (entry == target)
                    return menu->title();
                if (entry->menu() && entry->menu()->actions().contains(target))
                    return menu->title() + u'/' + entry->menu()->title();
            }
        }
        // An empty string stands for an action found on no menu of the bar.
        return {};
    }

    // This is the window manager's list; a closed frame drops out of it, which is how the tests
    // count closings.
    QList<QWidget*> openWindows() const { return main->windows().windows(); }

    TDM& dm() { return *m_dm; }

    // The prompter records every message by kind and hands out planned answers in turn; it is
    // public so the tests can plan answers and read the records.
    ScriptedPrompter prompter;
    std::unique_ptr<TFMain> main;

private:
    // QTemporaryDir removes its directory when destroyed. Being declared first, it is destroyed
    // last, after the data module.
    QTemporaryDir m_dir;
    RecordingStartupUi m_ui;
    NoServer m_locator;
    std::unique_ptr<TDM> m_dm;
};

} // namespace

// A table of sample commands. The leading spaces in some captions are part of the expected text.
// An empty shortcut means the command has none.
TEST_F(MainWindowTest, RepresentativeCommandsHaveTheirCaptionShortcutAndMenu)
{
    struct Row {
        QString name;
        QString caption;
        QString shortcut;
        QString place;
    };
    const QList<Row> rows{
        {u"aListeAD"_s, u"Liste des ayants droit"_s, {}, u"&Base de données"_s},
        {u"aListingCatalogueAD"_s, u"   Catalogue d'un ayant droit"_s, {}, u"&Base de données"_s},
        {u"aListeOeu"_s, u"Liste des &oeuvres"_s, u"Ctrl+O"_s, u"&Base de données"_s},
        {u"aGroupesOeuvres"_s, u"   Groupes d'oeuvres"_s, u"Ctrl+G"_s, u"&Base de données"_s},
        {u"aCreerCodesCorOe"_s, u"   Créer des codes de correspondance Oeuvres <-> Tiers"_s, {},
         u"&Base de données"_s},
        {u"aListeDIS"_s, u"Liste des &supports"_s, u"Ctrl+D"_s, u"&Base de données"_s},
        {u"aListeFILM"_s, u"Liste des &films"_s, u"Ctrl+F"_s, u"&Base de données"_s},
        {u"aHRF2ExtAd"_s, u"Liste des ayants droit"_s, {}, u"HRF2"_s},
        {u"AHRF2help"_s, u"Aide"_s, {}, u"HRF2"_s},
        {u"aCumulRepart"_s, u"Cumul des montants bruts sur une/des répartition(s)"_s, {}, u"Répartitions"_s},
        {u"ClotureRururez"_s, u"Cloture Rururez"_s, {}, u"Gestion commerciale"_s},
        {u"aDroitsDirects"_s, u"Saisie des droits &directs"_s, u"Ctrl+T"_s, u"&Gestion des droits"_s},
        {u"aImprimerDecomptes"_s, u"&Imprimer les décomptes"_s, u"Ctrl+I"_s, u"&Décomptes"_s},
        {u"aCloturerSemestre"_s, u"Clôturer le semestre"_s, {}, u"&Décomptes"_s},
        {u"aListingFormats"_s, u"Liste des formats"_s, {}, u"&Listings"_s},
        {u"aReinitRegistry"_s, u"Réinitialiser les préférences personnelles"_s, {}, u"&Utilitaires"_s},
        {u"AFrancsEurosAnt"_s, u"Francs -> Euros sur antériorités"_s, {}, u"&Utilitaires"_s},
        {u"aCwrSocietes"_s, u"Sociétés destinataires CWR"_s, {}, u"&Utilitaires"_s},
        {u"aIdentifiantsInvalides"_s, u"Identifiants invalides"_s, {}, u"&Utilitaires"_s},
        {u"aCleanupDisques"_s, u"Nettoyer le fichier des disques"_s, {}, u"&Utilitaires/DANGER"_s},
        {u"aQuitter"_s, u"&Quitter"_s, u"Alt+X"_s, u"&Système"_s},
        {u"aInformationFichiers"_s, u"&Information fichiers"_s, {}, u"&Aide"_s},
        {u"aAPropos"_s, u"A propos..."_s, {}, u"&Aide"_s},
    };
    for (const Row& row : rows) {
        // SCOPED_TRACE labels each failure with the command it came from.
        SCOPED_TRACE(row.name.toStdString());
        QAction* command = action(row.name);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->objectName(), row.name);
        EXPECT_EQ(command->text(), row.caption);
        // PortableText gives the same spelling on every platform, e.g. "Ctrl+O" even on macOS.
        EXPECT_EQ(command->shortcut().toString(QKeySequence::PortableText), row.shortcut);
        EXPECT_EQ(placeOf(command), row.place);
    }
    EXPECT_EQ(action(u"aConfiguration"_s)->statusTip(), u"Régler les paramètres d'utilisation du Lirado"_s);
    EXPECT_EQ(action(u"aQuitter"_s)->statusTip(), u"Quitter le programme"_s);
}

// Walks the menu bar, collecting the menu titles in order and counting the placed entries. A
// submenu entry counts its own actions and any other entry counts as one.
TEST_F(MainWindowTest, MenuBarHoldsTheMenusInOrderAndEveryCommandOnce)
{
    QStringList titles;
    int placed = 0;
    for (QAction* top : main->menuBar()->actions()) {
        titles << top->menu()->title();
        // The window menu is rebuilt from the open windows, so its entries are left out of the
        // count.
        if (top->menu()->objectName() == u"MenuFenetre"_s)
            continue; // the open windows, no command of the map
        for (QAction* entry : top->menu()->actions())
            placed += entry->menu() ? int(entry->menu()->actions().size()) : 1;
    }
    EXPECT_EQ(titles, (QStringList{u"&Base de données"_s, u"HRF2"_s, u"Répartitions"_s, u"Gestion commerciale"_s,
                                   u"&Gestion des droits"_s, u"&Décomptes"_s, u"&Listings"_s, u"&Utilitaires"_s,
                                   u"&Système"_s, u"&Fenêtre"_s, u"&Aide"_s}));
    // The count must equal the size of the command map, and the next check pins that size at 81,
    // so no command is left out or placed twice.
    EXPECT_EQ(placed, MainCommands::all().size());
    EXPECT_EQ(MainCommands::all().size(), 81);

    // Index 7 is "&Utilitaires" in the order just checked, and DANGER is its last entry.
    QMenu* utilities = main->menuBar()->actions().at(7)->menu();
    QMenu* danger = utilities->actions().constLast()->menu();
    ASSERT_NE(danger, nullptr);
    EXPECT_EQ(danger->title(), u"DANGER"_s);
    QStringList dangerNames;
    for (QAction* entry : danger->actions())
        dangerNames << entry->objectName();
    EXPECT_EQ(dangerNames, (QStringList{u"aConvertFromLirado3"_s, u"aQuickSql"_s, u"aCleanupDisques"_s,
                                        u"aViderFichiers"_s}));
}

TEST_F(MainWindowTest, ToolBarGroupsItsCommandsBetweenSeparators)
{
    // Separators become "|", so the grouping of the buttons is part of the compared list.
    QStringList buttons;
    for (QAction* entry : main->toolBar()->actions())
        buttons << (entry->isSeparator() ? u"|"_s : entry->objectName());
    EXPECT_EQ(buttons, (QStringList{u"aListeAD"_s, u"aListeOeu"_s, u"aGroupesOeuvres"_s, u"aListeDIS"_s,
                                    u"aListeFILM"_s, u"|"_s, u"aImprimerDecomptes"_s, u"|"_s, u"aConfiguration"_s,
                                    u"|"_s, u"aQuitter"_s, u"|"_s, u"aInformationFichiers"_s}));
}

// A command is expected to be enabled when it has no operation, when it is one of the four the
// main window runs itself, or when a subsystem has bound it. Every other command must stay
// disabled.
TEST_F(MainWindowTest, CommandsWithoutTheirWindowStayDisabledUntilBound)
{
    const QStringList ownOperations{u"aReinitRegistry"_s, u"aCleanupDisques"_s, u"AHRF2help"_s, u"aQuitter"_s};
    for (const CommandEntry& entry : MainCommands::all()) {
        SCOPED_TRACE(entry.name.toStdString());
        QAction* command = action(entry.name);
        ASSERT_NE(command, nullptr);
        const bool enabled = entry.mode == CommandMode::NoOperation || ownOperations.contains(entry.name)
            || main->commands().isBound(entry.name);
        EXPECT_EQ(command->isEnabled(), enabled);
    }
    // These six must be enabled in the fully built main window.
    for (const QString& name : {u"aConfiguration"_s, u"aQuickSql"_s, u"aViderFichiers"_s, u"aInformationFichiers"_s,
                                u"aNormaliserFiches"_s, u"aAPropos"_s})
        EXPECT_TRUE(action(name)->isEnabled()) << qPrintable(name);

    // A main window given no subsystem: their commands wait for a binding.
    main.reset();
    // An empty binder list builds a main window with no subsystem, so aExportCatShip starts
    // disabled and only bindCommand can enable it.
    main = std::make_unique<TFMain>(dm(), prompter, QList<CommandBinder>{});
    EXPECT_FALSE(action(u"aExportCatShip"_s)->isEnabled());
    int opened = 0;
    // bindCommand returns true for a known command, enables its action and runs the lambda on
    // trigger; for an unknown name it returns false.
    EXPECT_TRUE(main->bindCommand(u"aExportCatShip"_s, [&opened] { ++opened; }));
    EXPECT_TRUE(action(u"aExportCatShip"_s)->isEnabled());
    action(u"aExportCatShip"_s)->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(main->bindCommand(u"aInconnue"_s, [] {}));

    // The commands with no operation do nothing, quietly.
    action(u"aRappelsContratsDePreference"_s)->trigger();
    // Neither trigger records a message or opens a window.
    action(u"aListingFormats"_s)->trigger();
    EXPECT_TRUE(prompter.entries().isEmpty());
    EXPECT_TRUE(openWindows().isEmpty());
}

// showListWindow reuses an open window of the same type and activates it rather than making
// another; once that window is closed it makes a new one.
TEST_F(MainWindowTest, ListWindowOpenedAgainIsBroughtForward)
{
    main->show();
    // These bindings replace the commands' operations with the test's own list windows.
    main->bindCommand(u"aListeAD"_s, [this] { main->windows().showListWindow<RightsHolderList>(); });
    main->bindCommand(u"aListeOeu"_s, [this] { main->windows().showListWindow<WorkList>(); });

    action(u"aListeAD"_s)->trigger();
    action(u"aListeOeu"_s)->trigger();
    ASSERT_EQ(openWindows().size(), 2);
    // The window opened last is the active one.
    EXPECT_NE(qobject_cast<WorkList*>(main->mdiArea()->activeSubWindow()->widget()), nullptr);

    action(u"aListeAD"_s)->trigger();

    // The counter is still one, so the second trigger brought the existing list forward instead of
    // making a new one.
    EXPECT_EQ(RightsHolderList::created, 1);
    EXPECT_EQ(openWindows().size(), 2);
    EXPECT_NE(qobject_cast<RightsHolderList*>(main->mdiArea()->activeSubWindow()->widget()), nullptr);

    // Once closed, the next command opens a new one.
    main->mdiArea()->activeSubWindow()->close();
    // Closing the active frame takes it out of the manager's list.
    EXPECT_EQ(openWindows().size(), 1);
    action(u"aListeAD"_s)->trigger();
    EXPECT_EQ(RightsHolderList::created, 2);
}

TEST_F(MainWindowTest, WindowMenuListsTheOpenWindowsAndBringsOneForward)
{
    main->show();
    QMenu* windowsMenu = main->findChild<QMenu*>(u"MenuFenetre"_s);
    ASSERT_NE(windowsMenu, nullptr);
    // Emitting aboutToShow makes the menu rebuild its entries, as it would before opening. Checked
    // entries get " *", which marks the active window, and separators are skipped.
    const auto entries = [&] {
        Q_EMIT windowsMenu->aboutToShow();
        QStringList texts;
        for (QAction* entry : windowsMenu->actions())
            if (!entry->isSeparator())
                texts << entry->text() + (entry->isChecked() ? u" *"_s : QString());
        return texts;
    };
    // With no window open only the three fixed entries are present.
    EXPECT_EQ(entries(), (QStringList{u"&Cascade"_s, u"&Mosaïque"_s, u"&Fermer toutes les fenêtres"_s}));
    // Cascade is disabled while no window is open.
    EXPECT_FALSE(windowsMenu->actions().constFirst()->isEnabled());

    auto* holders = main->windows().showListWindow<RightsHolderList>();
    holders->setWindowTitle(u"Liste des ayants droit"_s);
    auto* works = main->windows().showListWindow<WorkList>();
    works->setWindowTitle(u"Liste des oeuvres"_s);
    EXPECT_EQ(entries(), (QStringList{u"&Cascade"_s, u"&Mosaïque"_s, u"&Fermer toutes les fenêtres"_s,
                                      u"&1 Liste des ayants droit"_s, u"&2 Liste des oeuvres *"_s}));

    // The index counts the separator that entries() skips: three fixed entries, then a separator,
    // then the first window at index 4.
    windowsMenu->actions().at(4)->trigger(); // "&1 Liste des ayants droit"
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), holders);
    windowsMenu->actions().at(2)->trigger(); // "&Fermer toutes les fenêtres"
    EXPECT_TRUE(openWindows().isEmpty());
}

// The about window is expected inside the MDI area. A click on its picture must remove both the
// window and its frame while the main window stays visible.
TEST_F(MainWindowTest, AboutClosesOnAClickOnItsPictureAndTheFrameStays)
{
    main->show();
    action(u"aAPropos"_s)->trigger();
    QMdiSubWindow* frame = main->mdiArea()->activeSubWindow();
    ASSERT_NE(frame, nullptr) << "the about window opens inside the main window";
    QWidget* about = frame->widget();
    EXPECT_EQ(about->windowTitle(), u"A propos du Lirado 7"_s);

    QWidget* picture = nullptr;
    // The picture is the child with a pointing-hand cursor; if several have one, the last one
    // found wins.
    for (QWidget* child : about->findChildren<QWidget*>())
        if (child->cursor().shape() == Qt::PointingHandCursor)
            picture = child;
    ASSERT_NE(picture, nullptr);
    // Press and release are sent at the picture's centre in local and global coordinates, as a
    // real click would be.
    const QPointF centre = QRectF(picture->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, picture->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, picture->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &release);
    // Processing events lets any queued closing or deletion run before the checks.
    QApplication::processEvents();

    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty()) << "the about window and its frame are gone";
    EXPECT_TRUE(main->isVisible());
}

// The settings window is modal, so trigger() blocks in its event loop. The zero timer fires inside
// that loop, finds the modal window, records its title, changes the stored rate and closes the
// window. If no modal window is found, the title stays empty and the first expectation fails.
TEST_F(MainWindowTest, ConfigurationIsModalAndItsRatesAreReadAgainWhenItCloses)
{
    main->show();
    QString title;
    QTimer::singleShot(0, [&] {
        QWidget* settings = QApplication::activeModalWidget();
        if (!settings)
            return;
        title = settings->windowTitle();
        // As if the rate had been changed in the window.
        dm().Dblirado().exec(u"UPDATE config SET decseuil = ?"_s, {1234.5});
        settings->close();
    });
    action(u"aConfiguration"_s)->trigger();

    EXPECT_FALSE(title.isEmpty()) << "the settings window was not shown modally";
    EXPECT_DOUBLE_EQ(dm().fCFG().DecSeuil, 1234.5);
    // A modal window is not an MDI window, so the list stays empty.
    EXPECT_TRUE(openWindows().isEmpty());
}

// Unlike showListWindow, showNewWindow makes a new window on every call.
TEST_F(MainWindowTest, NewWindowCommandOpensOneMoreEachTime)
{
    main->bindCommand(u"aInformationFichiers"_s, [this] { main->windows().showNewWindow<WorkList>(); });
    action(u"aInformationFichiers"_s)->trigger();
    action(u"aInformationFichiers"_s)->trigger();
    EXPECT_EQ(openWindows().size(), 2);
}

// The DatabaseError thrown by a command must be reported as one error, its message and statement
// separated by a blank line, and the main window must carry on.
TEST_F(MainWindowTest, AWindowThatCannotOpenItsQueryReportsTheErrorAndTheFrameGoesOn)
{
    main->bindCommand(u"aListeAD"_s, [] { throw DatabaseError(u"table inconnue"_s, u"SELECT * FROM x"_s); });
    action(u"aListeAD"_s)->trigger();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"table inconnue\n\nSELECT * FROM x"_s});
}

// accept() saves the edited card once and closes it. The open list of kind "AD" refreshes once,
// WorkList has no refresh to call, and only the two lists stay open.
TEST_F(MainWindowTest, ClosingACardRefreshesTheOpenListOfItsKind)
{
    auto* list = main->windows().showListWindow<RightsHolderList>();
    main->windows().showListWindow<WorkList>();
    auto* card = new EditedCard(prompter);
    main->windows().addWindow(card);

    card->accept();

    EXPECT_EQ(card->saves, 1);
    EXPECT_EQ(list->refreshes, 1);
    EXPECT_EQ(openWindows().size(), 2) << "the card's frame closes with it";
}

// A placement is stored as five values under the window's key. The grid columns under
// "ListeAD/grille" show that a reset also removes groups other than placements.
TEST_F(MainWindowTest, StoredPlacementIsRestoredAndResetRemovesIt)
{
    main->show();
    Preferences::setValue(u"ListeAD"_s, u"Left"_s, 30);
    Preferences::setValue(u"ListeAD"_s, u"Top"_s, 40);
    Preferences::setValue(u"ListeAD"_s, u"Width"_s, 320);
    Preferences::setValue(u"ListeAD"_s, u"Height"_s, 210);
    Preferences::setValue(u"ListeAD"_s, u"State"_s, u"Normal"_s);
    Preferences::setValue(u"ListeAD/grille"_s, u"Colonnes"_s, u"codecle;nom"_s);

    auto* list = main->windows().showListWindow<RightsHolderList>();
    // The placement applies to the MDI frame, the list's parent widget, not to the list itself.
    QWidget* frame = list->parentWidget();
    EXPECT_EQ(frame->geometry(), QRect(30, 40, 320, 210));

    // Moved by the user, closed: the new place is kept.
    frame->setGeometry(50, 60, 400, 250);
    // Closing the frame writes its current geometry back to the preferences.
    frame->close();
    EXPECT_EQ(Preferences::value(u"ListeAD"_s, u"Left"_s).toInt(), 50);
    EXPECT_EQ(Preferences::value(u"ListeAD"_s, u"Width"_s).toInt(), 400);

    // Reset while a list is open: every preference goes, and the open list
    // does not write its placement back when it closes.
    list = main->windows().showListWindow<RightsHolderList>();
    // Reopened, the list takes the place kept at the last close.
    EXPECT_EQ(list->parentWidget()->geometry(), QRect(50, 60, 400, 250));
    // Asked first: No keeps everything.
    prompter.planAnswer(Answer::No);
    // With No planned, the reset changes nothing: the placement and the grid columns stay.
    action(u"aReinitRegistry"_s)->trigger();
    EXPECT_TRUE(WindowPlacement::isStored(u"ListeAD"_s));
    EXPECT_TRUE(Preferences::value(u"ListeAD/grille"_s, u"Colonnes"_s).isValid());
    prompter.planAnswer(Answer::Yes);
    // With Yes planned, every preference is removed and the user is told.
    action(u"aReinitRegistry"_s)->trigger();
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Inform)
                    .contains(u"Les préférences personnelles ont été réinitialisées."_s));
    EXPECT_FALSE(WindowPlacement::isStored(u"ListeAD"_s));
    EXPECT_FALSE(Preferences::value(u"ListeAD/grille"_s, u"Colonnes"_s).isValid());
    // The list was open during the reset, yet closing it must not store its placement again.
    list->parentWidget()->close();
    EXPECT_FALSE(WindowPlacement::isStored(u"ListeAD"_s));

    // The next opening takes the built-in place, and remembers again.
    list = main->windows().showListWindow<RightsHolderList>();
    // With nothing stored, the list opens at a default place that differs from the one kept
    // earlier.
    EXPECT_NE(list->parentWidget()->geometry(), QRect(50, 60, 400, 250));
    list->parentWidget()->close();
    EXPECT_TRUE(WindowPlacement::isStored(u"ListeAD"_s));
}

TEST_F(MainWindowTest, AWindowOpensAtTheSizeItChoseElseLargeEnoughToWorkIn)
{
    main->show();
    // Processing events lets the shown window lay out, so the viewport size is final before it is
    // read.
    QApplication::processEvents();
    const QSize area = main->mdiArea()->viewport()->size();

    // A list that says nothing of its size is not shrunk to its size hint.
    auto* list = main->windows().showNewWindow<WorkList>();
    // The frame must be at least half and at most all of the viewport in each dimension.
    const QSize opened = list->parentWidget()->size();
    EXPECT_GE(opened.width(), area.width() / 2);
    EXPECT_GE(opened.height(), area.height() / 2);
    EXPECT_LE(opened.width(), area.width());
    EXPECT_LE(opened.height(), area.height());

    // A small form keeps the size it asks for.
    auto* form = main->windows().showNewWindow<QLineEdit>();
    EXPECT_LT(form->parentWidget()->width(), area.width() / 2);

    // A window that sized itself when it was made keeps that size.
    auto* sized = main->windows().showNewWindow<SizedWindow>();
    EXPECT_EQ(sized->size(), QSize(360, 420));

    // One window maximised leaves the next ones at their own size.
    sized->parentWidget()->showMaximized();
    auto* next = main->windows().showNewWindow<WorkList>();
    EXPECT_FALSE(next->parentWidget()->isMaximized());
    sized->parentWidget()->showNormal();

    // However the area cascades them, new windows stay whole within it.
    for (int i = 0; i < 12; ++i) {
        auto* another = main->windows().showNewWindow<SizedWindow>();
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(another->parentWidget()->geometry())) << i;
    }
}

TEST_F(MainWindowTest, ARestoredWindowLiesWholeWithinTheWorkspace)
{
    main->show();
    QApplication::processEvents();
    const QRect area(QPoint(0, 0), main->mdiArea()->viewport()->size());
    // At least 400 pixels wide ensures the 320-wide cases fit, so their size can be checked
    // unchanged.
    ASSERT_GE(area.width(), 400);
    struct Case {
        QRect stored;
        const char* what;
    };
    // Two rectangles lie off the area and one is larger than it; each must be brought wholly
    // inside the viewport.
    const Case cases[] = {
        {QRect(5000, 5000, 320, 210), "past the bottom right"},
        {QRect(-900, -40, 320, 210), "past the top left"},
        {QRect(10, 10, area.width() + 300, area.height() + 300), "larger than the area"},
    };
    for (const Case& c : cases) {
        Preferences::setValue(u"ListeAD"_s, u"Left"_s, c.stored.left());
        Preferences::setValue(u"ListeAD"_s, u"Top"_s, c.stored.top());
        Preferences::setValue(u"ListeAD"_s, u"Width"_s, c.stored.width());
        Preferences::setValue(u"ListeAD"_s, u"Height"_s, c.stored.height());
        Preferences::setValue(u"ListeAD"_s, u"State"_s, u"Normal"_s);
        auto* list = main->windows().showListWindow<RightsHolderList>();
        const QRect frame = list->parentWidget()->geometry();
        EXPECT_TRUE(area.contains(frame)) << c.what;
        // The size is expected to be kept only when the stored width fits. For example, 320 by 210
        // stored at (5000, 5000) moves inside but stays 320 by 210, while the too-large case is
        // only checked for containment.
        if (c.stored.width() <= area.width()) {
            EXPECT_EQ(frame.size(), c.stored.size()) << c.what;
        }
        // Closing stores the adjusted placement, which the next case overwrites before it opens
        // the list.
        list->parentWidget()->close();
    }
}

// With no stored placement the main window opens maximised, and closing it stores the state
// "Maximized".
TEST_F(MainWindowTest, MainWindowOpensMaximisedUntilAPlacementIsStored)
{
    main->show();
    EXPECT_TRUE(main->isMaximized());
    main->close();
    EXPECT_EQ(Preferences::value(u"MainWindow"_s, u"State"_s).toString(), u"Maximized"_s);

    Preferences::setValue(u"MainWindow"_s, u"Left"_s, 20);
    Preferences::setValue(u"MainWindow"_s, u"Top"_s, 30);
    Preferences::setValue(u"MainWindow"_s, u"Width"_s, 700);
    Preferences::setValue(u"MainWindow"_s, u"Height"_s, 500);
    Preferences::setValue(u"MainWindow"_s, u"State"_s, u"Normal"_s);
    // A new main window reads the placement stored just above.
    reopenMain();
    // As the desktop program shows it.
    main->showMaximized();
    // Although shown with showMaximized, the stored Normal state and its 700 by 500 size win.
    EXPECT_FALSE(main->isMaximized());
    EXPECT_EQ(main->size(), QSize(700, 500));

    // Stored on a larger screen than this one: it fits this one.
    const QSize screen = main->screen()->availableGeometry().size();
    main->close();
    // The stored size is larger than the screen by 400 and 300 pixels; it must be cut down to fit.
    Preferences::setValue(u"MainWindow"_s, u"Width"_s, screen.width() + 400);
    Preferences::setValue(u"MainWindow"_s, u"Height"_s, screen.height() + 300);
    reopenMain();
    main->showMaximized();
    EXPECT_LE(main->width(), screen.width());
    EXPECT_LE(main->height(), screen.height());
}

TEST_F(MainWindowTest, StatusBarShowsTheEmbeddedEngineAndTheHintUnderTheMouse)
{
    main->show();
    // Five panels: the first is not checked, then the version, the engine name, "Interne", and the
    // hint panel, which shows "LIRADO" when there is no hint.
    const QStringList panels = main->statusPanelTexts();
    ASSERT_EQ(panels.size(), 5);
    EXPECT_EQ(panels.at(1), u"7.73"_s);
    EXPECT_TRUE(panels.at(2).startsWith(u"SQLite"_s));
    EXPECT_EQ(panels.at(3), u"Interne"_s);
    EXPECT_EQ(panels.at(4), u"LIRADO"_s);
    EXPECT_EQ(main->windowTitle(), u"Le Lirado - Version 7.73 [ Lirado ] "_s);

    // A status-tip event, like the one Qt sends when the mouse is over an action, puts the tip in
    // the hint panel; an empty tip puts "LIRADO" back.
    QStatusTipEvent hint(action(u"aConfiguration"_s)->statusTip());
    QApplication::sendEvent(main.get(), &hint);
    EXPECT_EQ(main->statusPanelTexts().at(4), u"Régler les paramètres d'utilisation du Lirado"_s);
    QStatusTipEvent gone{QString()};
    QApplication::sendEvent(main.get(), &gone);
    EXPECT_EQ(main->statusPanelTexts().at(4), u"LIRADO"_s);
}

TEST_F(MainWindowTest, DoubleClickOnTheVersionPanelOpensAbout)
{
    int opened = 0;
    // Binding aAPropos replaces its operation, so the double-click is counted instead of opening
    // the about window.
    main->bindCommand(u"aAPropos"_s, [&opened] { ++opened; });
    QWidget* versionPanel = nullptr;
    // The panel is the parent of the label that shows the version, and the double-click is sent to
    // that panel.
    for (QLabel* label : main->statusBar()->findChildren<QLabel*>()) {
        if (label->text() == u"7.73"_s)
            versionPanel = label->parentWidget();
    }
    ASSERT_NE(versionPanel, nullptr);
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), versionPanel->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(versionPanel, &click);
    EXPECT_EQ(opened, 1);
}

// With Cancel planned, quitting leaves the main window and the card open. With Yes, the card is
// saved and the main window closes. Each attempt asks the card's question once, so it is recorded
// twice.
TEST_F(MainWindowTest, QuitterClosesTheFrameUnlessACardIsKeptOpen)
{
    main->show();
    auto* card = new EditedCard(prompter);
    main->windows().addWindow(card);

    prompter.planAnswer(Answer::Cancel);
    action(u"aQuitter"_s)->trigger();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(openWindows().size(), 1);

    prompter.planAnswer(Answer::Yes);
    action(u"aQuitter"_s)->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(card->saves, 1);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              (QStringList{u"Enregistrer la fiche ?"_s, u"Enregistrer la fiche ?"_s}));
}

TEST_F(MainWindowTest, DiscCleanupAnsweredNoLeavesTheSupports)
{
    // The answer No must stop the cleanup after its single question, without any error.
    prompter.planAnswer(Answer::No);
    action(u"aCleanupDisques"_s)->trigger();
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).size(), 1);
    // The question's first line ends in CR LF.
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).constFirst().startsWith(
        u"Cette procédure va supprimer :\r\n"_s));
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty());
}

// The help preview is modal, so the zero timer records its title and closes it while trigger() is
// still blocked.
TEST_F(MainWindowTest, HelpOfTheDeclarationExportIsPreviewedOnOnePage)
{
    QString previewTitle;
    QTimer::singleShot(0, [&previewTitle] {
        if (QWidget* preview = QApplication::activeModalWidget()) {
            previewTitle = preview->windowTitle();
            preview->close();
        }
    });
    action(u"AHRF2help"_s)->trigger();
    EXPECT_EQ(previewTitle, u"FICHIER D'AIDE"_s);

    // The help report is rendered again to page texts, apart from the preview, and must fit on one
    // page.
    const QList<QStringList> pages = ReportRenderer::pageTexts(HrfHelpDocument::report());
    ASSERT_EQ(pages.size(), 1);
    const QStringList& texts = pages.constFirst();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.constFirst(), u"FICHIER D'AIDE"_s);
    QStringList headings;
    for (const QString& text : texts) {
        // A heading is one digit followed by ". ". For example, "3. Gestion des oeuvres" has '3'
        // and then ". ", while a heading such as "10. x" would not match.
        if (text.size() > 2 && text.at(0).isDigit() && text.mid(1, 2) == u". "_s)
            headings << text;
    }
    EXPECT_EQ(headings, (QStringList{u"1. Import des contrats SACEM - CGP1"_s,
                                     u"2. Import du catalogue du sous-éditeur"_s,
                                     u"3. Gestion des éditeurs originaux"_s, u"4. Gestion des oeuvres"_s,
                                     u"5. Gestion des ayants droit d'une oeuvre"_s, u"6. Simulation et export"_s,
                                     u"7. Gestion des exports précédents"_s}));
    // Joining the texts with spaces lets the sentence match even when it is split across several
    // texts.
    EXPECT_TRUE(texts.join(u' ').contains(u"Les oeuvres ayant des numéros de cotage identiques sont remplacées."_s));
}

#include "MainWindowTest.moc"
