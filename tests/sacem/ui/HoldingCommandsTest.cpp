// The commands of the "HRF2" menu that open the windows of the holding
// tables, in the whole main window.

#include "app/Subsystems.h"
#include "core/DataModule.h"
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/StartupUi.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/TFMain.h"
#include "sacem/ui/TFExtListeImports.h"
#include "sacem/ui/TFHrf2ExtAd.h"
#include "sacem/ui/TFHrf2Extoe.h"
#include "support/ScratchDatabase.h"
#include "support/NoServer.h"

#include <QAction>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the whole main window over a new SQLite database and triggers the menu commands that open
// the holding-table lists. Each list window opens only once, however often its command fires. The
// list of waiting works forwards its simulation to whatever command the main window has bound
// under that name. This initialiser puts Qt's standard paths into test mode before any test runs.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

class HoldingCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kSettingsIsolated);
        // Preferences are cleared before and after, so no window placement leaks between runs.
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
        main = subsystems::makeMainWindow(*m_dm, prompter);
        main->show();
    }
    void TearDown() override
    {
        // The main window goes before the data module it was built on.
        main.reset();
        if (m_dm)
            m_dm->DataModuleDestroy();
        Preferences::removeAll();
    }
    // Collects every window of type T in the main window's MDI area; the test counts these to show
    // that a command opens its window only once.
    template <class T>
    QList<T*> open() const
    {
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

TEST_F(HoldingCommandsTest, TheMenuOpensEachListOnceAndTheWorksListRunsTheSimulationCommand)
{
    for (const QString& name : {u"aImportsExt"_s, u"aHRF2ListeImports"_s, u"aHRF2ListeOeuvres"_s, u"aHRF2ExtAd"_s})
        EXPECT_TRUE(main->command(name)->isEnabled()) << qPrintable(name);

    main->command(u"aHRF2ListeOeuvres"_s)->trigger();
    main->command(u"aHRF2ListeOeuvres"_s)->trigger();
    main->command(u"aHRF2ListeImports"_s)->trigger();
    main->command(u"aHRF2ExtAd"_s)->trigger();
    // Triggering the works list twice still leaves one window.
    ASSERT_EQ(open<TFHrf2Extoe>().size(), 1);
    EXPECT_EQ(open<TFExtListeImports>().size(), 1);
    EXPECT_EQ(open<TFHrf2ExtAd>().size(), 1);
    EXPECT_EQ(open<TFHrf2Extoe>().first()->windowTitle(), u"Liste des oeuvres en attente"_s);

    // The simulation is another window's: the list runs the main window's command.
    int simulations = 0;
    // A counter bound under the simulation's name shows that the list calls the main window's
    // command rather than its own.
    ASSERT_TRUE(main->bindCommand(u"AHRF2SimulExport"_s, [&simulations] { ++simulations; }));
    open<TFHrf2Extoe>().first()->simulerExport();
    EXPECT_EQ(simulations, 1);
    EXPECT_TRUE(prompter.allTexts().isEmpty());
}
