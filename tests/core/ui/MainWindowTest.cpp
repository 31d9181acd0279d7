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
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Before anything reads QSettings: the tests write their placements under
// the test location, never into the user's own preferences.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// The user's own preferences file, as it would be without the test mode.
QString userConfigDirectory()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    return xdg.isEmpty() ? QDir::homePath() + u"/.config"_s : xdg;
}

bool settingsAreIsolated()
{
    const QString file = QSettings(Preferences::organisation(), Preferences::application()).fileName();
    return kSettingsIsolated && !file.isEmpty() && !file.startsWith(userConfigDirectory());
}

class NoServer final : public ServerLocator {
public:
    std::unique_ptr<Database> openRemote(const ServerCandidate&, const QString&) override
    {
        throw DatabaseError(u"aucun serveur"_s, QString());
    }
    QList<ServerCandidate> search(const QString&) override { return {}; }
};

// Stand-ins for the list windows of the catalogue.
class RightsHolderList : public QWidget, public RefreshableList {
    Q_OBJECT

public:
    RightsHolderList()
    {
        ++created;
        WindowPlacement::keep(this, u"ListeAD"_s);
    }
    QString listKind() const override { return u"AD"_s; }
    void refresh() override { ++refreshes; }

    static inline int created = 0;
    int refreshes = 0;
};

class WorkList : public QWidget {
    Q_OBJECT
};

// A card of a rights holder that is being edited.
class EditedCard : public RecordCard {
    Q_OBJECT

public:
    explicit EditedCard(Prompter& prompter)
        : RecordCard(prompter, u"AD"_s)
    {
        markEdited();
    }
    int saves = 0;

protected:
    QString closeQuestion() const override { return u"Enregistrer la fiche ?"_s; }
    bool save() override
    {
        ++saves;
        return true;
    }
    void discard() override {}
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsAreIsolated()) << "preferences would be written to the user's own file";
        Preferences::removeAll();
        const QString directory = m_dir.path() + u"/base/"_s;
        QDir().mkpath(directory);
        {
            auto db = Database::openSqlite(directory + TDM::databaseFileName());
            SilentProgress progress;
            NewDatabase(*db, progress).create();
        }
        m_dm = std::make_unique<TDM>(m_ui, prompter, m_locator, m_dir.path() + u'/');
        ASSERT_TRUE(m_dm->DMCreate({u"local"_s, u"dir="_s + directory}));
        reopenMain();
        RightsHolderList::created = 0;
    }

    // A new main window on the same database, as at the next start.
    void reopenMain()
    {
        main.reset();
        main = subsystems::makeMainWindow(*m_dm, prompter);
    }

    void TearDown() override
    {
        main.reset();
        if (m_dm)
            m_dm->DataModuleDestroy();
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
        return {};
    }

    QList<QWidget*> openWindows() const { return main->windows().windows(); }

    TDM& dm() { return *m_dm; }

    ScriptedPrompter prompter;
    std::unique_ptr<TFMain> main;

private:
    QTemporaryDir m_dir;
    RecordingStartupUi m_ui;
    NoServer m_locator;
    std::unique_ptr<TDM> m_dm;
};

} // namespace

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
        {u"aCleanupDisques"_s, u"Nettoyer le fichier des disques"_s, {}, u"&Utilitaires/DANGER"_s},
        {u"aQuitter"_s, u"&Quitter"_s, u"Alt+X"_s, u"&Système"_s},
        {u"aInformationFichiers"_s, u"&Information fichiers"_s, {}, u"&Aide"_s},
        {u"aAPropos"_s, u"A propos..."_s, {}, u"&Aide"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        QAction* command = action(row.name);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->objectName(), row.name);
        EXPECT_EQ(command->text(), row.caption);
        EXPECT_EQ(command->shortcut().toString(QKeySequence::PortableText), row.shortcut);
        EXPECT_EQ(placeOf(command), row.place);
    }
    EXPECT_EQ(action(u"aConfiguration"_s)->statusTip(), u"Régler les paramètres d'utilisation du Lirado"_s);
    EXPECT_EQ(action(u"aQuitter"_s)->statusTip(), u"Quitter le programme"_s);
}

TEST_F(MainWindowTest, MenuBarHoldsTheTenMenusInOrderAndEveryCommandOnce)
{
    QStringList titles;
    int placed = 0;
    for (QAction* top : main->menuBar()->actions()) {
        titles << top->menu()->title();
        for (QAction* entry : top->menu()->actions())
            placed += entry->menu() ? int(entry->menu()->actions().size()) : 1;
    }
    EXPECT_EQ(titles, (QStringList{u"&Base de données"_s, u"HRF2"_s, u"Répartitions"_s, u"Gestion commerciale"_s,
                                   u"&Gestion des droits"_s, u"&Décomptes"_s, u"&Listings"_s, u"&Utilitaires"_s,
                                   u"&Système"_s, u"&Aide"_s}));
    EXPECT_EQ(placed, MainCommands::all().size());
    EXPECT_EQ(MainCommands::all().size(), 74);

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
    QStringList buttons;
    for (QAction* entry : main->toolBar()->actions())
        buttons << (entry->isSeparator() ? u"|"_s : entry->objectName());
    EXPECT_EQ(buttons, (QStringList{u"aListeAD"_s, u"aListeOeu"_s, u"aGroupesOeuvres"_s, u"aListeDIS"_s,
                                    u"aListeFILM"_s, u"|"_s, u"aImprimerDecomptes"_s, u"|"_s, u"aConfiguration"_s,
                                    u"|"_s, u"aQuitter"_s, u"|"_s, u"aInformationFichiers"_s}));
}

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
    // The profitability of works belongs to a later piece of work: no window yet.
    EXPECT_FALSE(action(u"aCalculRentabiliteOeuvres"_s)->isEnabled());
    for (const QString& name : {u"aConfiguration"_s, u"aQuickSql"_s, u"aViderFichiers"_s, u"aInformationFichiers"_s,
                                u"aNormaliserFiches"_s, u"aAPropos"_s})
        EXPECT_TRUE(action(name)->isEnabled()) << qPrintable(name);

    int opened = 0;
    EXPECT_TRUE(main->bindCommand(u"aCalculRentabiliteOeuvres"_s, [&opened] { ++opened; }));
    EXPECT_TRUE(action(u"aCalculRentabiliteOeuvres"_s)->isEnabled());
    action(u"aCalculRentabiliteOeuvres"_s)->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(main->bindCommand(u"aInconnue"_s, [] {}));

    // The commands with no operation do nothing, quietly.
    action(u"aRappelsContratsDePreference"_s)->trigger();
    action(u"aListingFormats"_s)->trigger();
    EXPECT_TRUE(prompter.entries().isEmpty());
    EXPECT_TRUE(openWindows().isEmpty());
}

TEST_F(MainWindowTest, ListWindowOpenedAgainIsBroughtForward)
{
    main->show();
    main->bindCommand(u"aListeAD"_s, [this] { main->windows().showListWindow<RightsHolderList>(); });
    main->bindCommand(u"aListeOeu"_s, [this] { main->windows().showListWindow<WorkList>(); });

    action(u"aListeAD"_s)->trigger();
    action(u"aListeOeu"_s)->trigger();
    ASSERT_EQ(openWindows().size(), 2);
    EXPECT_NE(qobject_cast<WorkList*>(main->mdiArea()->activeSubWindow()->widget()), nullptr);

    action(u"aListeAD"_s)->trigger();

    EXPECT_EQ(RightsHolderList::created, 1);
    EXPECT_EQ(openWindows().size(), 2);
    EXPECT_NE(qobject_cast<RightsHolderList*>(main->mdiArea()->activeSubWindow()->widget()), nullptr);

    // Once closed, the next command opens a new one.
    main->mdiArea()->activeSubWindow()->close();
    EXPECT_EQ(openWindows().size(), 1);
    action(u"aListeAD"_s)->trigger();
    EXPECT_EQ(RightsHolderList::created, 2);
}

TEST_F(MainWindowTest, AboutClosesOnAClickOnItsPictureAndTheFrameStays)
{
    main->show();
    action(u"aAPropos"_s)->trigger();
    QMdiSubWindow* frame = main->mdiArea()->activeSubWindow();
    ASSERT_NE(frame, nullptr) << "the about window opens inside the main window";
    QWidget* about = frame->widget();
    EXPECT_EQ(about->windowTitle(), u"A propos du Lirado 7"_s);

    QWidget* picture = nullptr;
    for (QWidget* child : about->findChildren<QWidget*>())
        if (child->cursor().shape() == Qt::PointingHandCursor)
            picture = child;
    ASSERT_NE(picture, nullptr);
    const QPointF centre = QRectF(picture->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, picture->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, picture->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &release);
    QApplication::processEvents();

    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty()) << "the about window and its frame are gone";
    EXPECT_TRUE(main->isVisible());
}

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
    EXPECT_TRUE(openWindows().isEmpty());
}

TEST_F(MainWindowTest, NewWindowCommandOpensOneMoreEachTime)
{
    main->bindCommand(u"aInformationFichiers"_s, [this] { main->windows().showNewWindow<WorkList>(); });
    action(u"aInformationFichiers"_s)->trigger();
    action(u"aInformationFichiers"_s)->trigger();
    EXPECT_EQ(openWindows().size(), 2);
}

TEST_F(MainWindowTest, AWindowThatCannotOpenItsQueryReportsTheErrorAndTheFrameGoesOn)
{
    main->bindCommand(u"aListeAD"_s, [] { throw DatabaseError(u"table inconnue"_s, u"SELECT * FROM x"_s); });
    action(u"aListeAD"_s)->trigger();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"table inconnue\n\nSELECT * FROM x"_s});
}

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
    QWidget* frame = list->parentWidget();
    EXPECT_EQ(frame->geometry(), QRect(30, 40, 320, 210));

    // Moved by the user, closed: the new place is kept.
    frame->setGeometry(50, 60, 400, 250);
    frame->close();
    EXPECT_EQ(Preferences::value(u"ListeAD"_s, u"Left"_s).toInt(), 50);
    EXPECT_EQ(Preferences::value(u"ListeAD"_s, u"Width"_s).toInt(), 400);

    // Reset while a list is open: every preference goes, and the open list
    // does not write its placement back when it closes.
    list = main->windows().showListWindow<RightsHolderList>();
    EXPECT_EQ(list->parentWidget()->geometry(), QRect(50, 60, 400, 250));
    action(u"aReinitRegistry"_s)->trigger();
    EXPECT_FALSE(WindowPlacement::isStored(u"ListeAD"_s));
    EXPECT_FALSE(Preferences::value(u"ListeAD/grille"_s, u"Colonnes"_s).isValid());
    list->parentWidget()->close();
    EXPECT_FALSE(WindowPlacement::isStored(u"ListeAD"_s));

    // The next opening takes the built-in place, and remembers again.
    list = main->windows().showListWindow<RightsHolderList>();
    EXPECT_NE(list->parentWidget()->geometry(), QRect(50, 60, 400, 250));
    list->parentWidget()->close();
    EXPECT_TRUE(WindowPlacement::isStored(u"ListeAD"_s));
}

TEST_F(MainWindowTest, MainWindowOpensMaximisedUntilAPlacementIsStored)
{
    main->show();
    EXPECT_TRUE(main->isMaximized());
    main->close();
    EXPECT_EQ(Preferences::value(u"MainWindow"_s, u"State"_s).toString(), u"Maximized"_s);

    Preferences::setValue(u"MainWindow"_s, u"Left"_s, 20);
    Preferences::setValue(u"MainWindow"_s, u"Top"_s, 30);
    Preferences::setValue(u"MainWindow"_s, u"Width"_s, 900);
    Preferences::setValue(u"MainWindow"_s, u"Height"_s, 600);
    Preferences::setValue(u"MainWindow"_s, u"State"_s, u"Normal"_s);
    reopenMain();
    // As the desktop program shows it.
    main->showMaximized();
    EXPECT_FALSE(main->isMaximized());
    EXPECT_EQ(main->size(), QSize(900, 600));
}

TEST_F(MainWindowTest, StatusBarShowsTheEmbeddedEngineAndTheHintUnderTheMouse)
{
    main->show();
    const QStringList panels = main->statusPanelTexts();
    ASSERT_EQ(panels.size(), 5);
    EXPECT_EQ(panels.at(1), u"7.73"_s);
    EXPECT_TRUE(panels.at(2).startsWith(u"SQLite"_s));
    EXPECT_EQ(panels.at(3), u"Interne"_s);
    EXPECT_EQ(panels.at(4), u"LIRADO"_s);
    EXPECT_EQ(main->windowTitle(), u"Le Lirado - Version 7.73 [ Lirado ] "_s);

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
    main->bindCommand(u"aAPropos"_s, [&opened] { ++opened; });
    QWidget* versionPanel = nullptr;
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
    prompter.planAnswer(Answer::No);
    action(u"aCleanupDisques"_s)->trigger();
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).size(), 1);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).constFirst().startsWith(
        u"Cette procédure va supprimer :\r\n"_s));
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty());
}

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

    const QList<QStringList> pages = ReportRenderer::pageTexts(HrfHelpDocument::report());
    ASSERT_EQ(pages.size(), 1);
    const QStringList& texts = pages.constFirst();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.constFirst(), u"FICHIER D'AIDE"_s);
    QStringList headings;
    for (const QString& text : texts) {
        if (text.size() > 2 && text.at(0).isDigit() && text.mid(1, 2) == u". "_s)
            headings << text;
    }
    EXPECT_EQ(headings, (QStringList{u"1. Import des contrats SACEM - CGP1"_s,
                                     u"2. Import du catalogue du sous-éditeur"_s,
                                     u"3. Gestion des éditeurs originaux"_s, u"4. Gestion des oeuvres"_s,
                                     u"5. Gestion des ayants droit d'une oeuvre"_s, u"6. Simulation et export"_s,
                                     u"7. Gestion des exports précédents"_s}));
    EXPECT_TRUE(texts.join(u' ').contains(u"Les oeuvres ayant des numéros de cotage identiques sont remplacées."_s));
}

#include "MainWindowTest.moc"
