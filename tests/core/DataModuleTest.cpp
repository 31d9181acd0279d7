/*
 * Tests TDM's startup through DMCreate, using a fake server locator, a scripted prompter and a
 * recording startup UI over a temporary executable directory. The parameters decide the path.
 * "local" goes to the embedded database under DATA/, "DB=" names an alias, and "srv=" names the
 * server tried first. With no parameter a network search runs, and the choice window appears only
 * for two or more answering servers. When nothing opens, the user is asked once for a directory
 * before two error messages end the startup.
 */
#include "core/DataModule.h"
#include "core/schema/NewDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kNoServer = u"Aucun serveur Nexus trouvé sur le réseau et impossible de démarrer le serveur interne"_s;

// Servers as the tests want them: none answers unless told, and every
// attempt to open a database is recorded.
class FakeLocator final : public ServerLocator {
public:
    std::unique_ptr<Database> openRemote(const ServerCandidate& server, const QString& alias) override
    {
        // Each attempt is recorded as handle/alias before its outcome is decided, so failed
        // attempts are visible too.
        attempts << server.handle() + u'/' + alias;
        // Only handles listed in reachable succeed, each opening a SQLite file, so a remote
        // database here is a local file.
        if (reachable.contains(server.handle()))
            return Database::openSqlite(reachable.value(server.handle()));
        throw DatabaseError(u"connexion refusée"_s, QString());
    }
    // Records the preferred host and counts searches. The planned candidates are returned as they
    // are.
    QList<ServerCandidate> search(const QString& preferredHost) override
    {
        searchedHost = preferredHost;
        ++searches;
        return answering;
    }

    QStringList attempts;
    QList<ServerCandidate> answering;
    QMap<QString, QString> reachable; // server handle -> database file
    QString searchedHost;
    int searches = 0;
};

// An executable directory with an embedded database under DATA/.
class DataModuleTest : public ::testing::Test {
protected:
    QString exeDir() const { return m_dir.path() + u'/'; }

    // Creates a full schema in <exeDir>/<subdirectory>/AD.nx1 and returns that path. The file
    // serves as the embedded database or as a server's database.
    QString makeDatabase(const QString& subdirectory)
    {
        const QString directory = exeDir() + subdirectory;
        QDir().mkpath(directory);
        auto db = Database::openSqlite(directory + u"AD.nx1"_s);
        SilentProgress progress;
        NewDatabase(*db, progress).create();
        return directory + u"AD.nx1"_s;
    }

    QTemporaryDir m_dir;
    ScriptedPrompter prompter;
    RecordingStartupUi ui;
    FakeLocator locator;
};

} // namespace

TEST_F(DataModuleTest, LocalWithoutDatabaseAsksOnceThenEndsWithTwoMessages)
{
    TDM dm(ui, prompter, locator, exeDir());
    // With no database anywhere, DMCreate returns false after exactly one directory question.
    EXPECT_FALSE(dm.DMCreate({u"local"_s}));

    const QStringList asked = prompter.texts(ScriptedPrompter::Kind::AskText);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), u"Base de données Lirado non trouvée\nEntrez le chemin de votre base de données ici :\n"_s
                                 + exeDir() + u"DATA/"_s);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              (QStringList{u"Base de données Lirado introuvable."_s, kNoServer}));
    EXPECT_TRUE(locator.attempts.isEmpty()) << "local never looks for a server";
    // Three progress steps only. Unlike the alias test, no broadcast search is shown.
    EXPECT_EQ(ui.steps, (QStringList{u"Lecture des paramètres"_s, u"Recherche du serveur [Auto]"_s,
                                     u"Recherche du serveur [Internal]"_s}));
    EXPECT_FALSE(dm.isConnected());
}

TEST_F(DataModuleTest, AliasNamesTheDirectoryBesideTheProgramWhenNoServerAnswers)
{
    TDM dm(ui, prompter, locator, exeDir());
    EXPECT_FALSE(dm.DMCreate({u"DB=Compta"_s}));

    // Without srv the handle is the bare prefix T followed by the alias. It is tried once, then
    // one search runs.
    EXPECT_EQ(locator.attempts, QStringList{u"T/Compta"_s}) << "one attempt on the default transport";
    EXPECT_EQ(locator.searches, 1);
    const QStringList asked = prompter.texts(ScriptedPrompter::Kind::AskText);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(u"Base de données Compta non trouvée\n"_s));
    EXPECT_TRUE(asked.first().endsWith(exeDir() + u"Compta/"_s));
    EXPECT_TRUE(ui.steps.contains(u"Recherche du serveur [Broadcast]"_s));
}

TEST_F(DataModuleTest, OpensTheEmbeddedDatabaseAndReadsTheSettings)
{
    makeDatabase(u"DATA/"_s);
    TDM dm(ui, prompter, locator, exeDir());
    ASSERT_TRUE(dm.DMCreate({u"local"_s, u"ram=16"_s}));

    EXPECT_TRUE(dm.isInternal());
    EXPECT_TRUE(dm.upgradeSucceeded());
    EXPECT_TRUE(ui.finished) << "the progress window closes";
    EXPECT_EQ(dm.databaseDirectory(), exeDir() + u"DATA/"_s);
    // The settings read on success include 20 right types. The one at index 2 is checked by its
    // code.
    ASSERT_EQ(dm.tTypeDroits().size(), 20);
    EXPECT_EQ(dm.tTypeDroits().at(2).code, u"PHO"_s);
    EXPECT_TRUE(prompter.entries().isEmpty());
    dm.DataModuleDestroy();
    EXPECT_FALSE(dm.isConnected());
}

TEST_F(DataModuleTest, TypedDirectoryReplacesTheProposedOne)
{
    makeDatabase(u"ailleurs/"_s);
    prompter.planText(exeDir() + u"ailleurs"_s); // typed without the final separator
    TDM dm(ui, prompter, locator, exeDir());
    ASSERT_TRUE(dm.DMCreate({u"local"_s}));
    EXPECT_EQ(dm.databaseDirectory(), exeDir() + u"ailleurs/"_s);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).isEmpty());
}

TEST_F(DataModuleTest, ServerParameterAppliesToTheFirstAttempt)
{
    const QString file = makeDatabase(u"serveur/"_s);
    locator.reachable.insert(u"Tmachine:5433"_s, file);
    TDM dm(ui, prompter, locator, exeDir());
    // An explicit server answering on the first try means no search is run at all.
    ASSERT_TRUE(dm.DMCreate({u"srv=machine:5433"_s}));
    EXPECT_EQ(locator.attempts, QStringList{u"Tmachine:5433/Lirado"_s});
    EXPECT_FALSE(dm.isInternal());
    EXPECT_EQ(dm.serverName(), u"machine:5433"_s);
    EXPECT_EQ(locator.searches, 0);
}

TEST_F(DataModuleTest, ServerChoiceWindowOnlyWithTwoServersOrMore)
{
    const QString file = makeDatabase(u"serveur/"_s);
    const ServerCandidate tcp{u"127.0.0.1"_s, ServerCandidate::tcpProtocol()};
    const ServerCandidate pipe{u"/var/run/postgresql"_s, ServerCandidate::localSocketProtocol()};

    {
        locator.answering = {pipe};
        locator.reachable = {{pipe.handle(), file}};
        TDM dm(ui, prompter, locator, exeDir());
        // A single answering server is taken without showing the choice window.
        ASSERT_TRUE(dm.DMCreate({}));
        EXPECT_EQ(ui.choiceWindowShown, 0);
        EXPECT_EQ(dm.serverName(), pipe.name);
    }
    {
        locator.answering = {tcp, pipe};
        // Index 1 picks the second candidate, the local-socket server.
        ui.chosenServer = 1;
        TDM dm(ui, prompter, locator, exeDir());
        ASSERT_TRUE(dm.DMCreate({}));
        EXPECT_EQ(ui.choiceWindowShown, 1);
        EXPECT_EQ(dm.serverName(), pipe.name);
    }
    {
        // "Annuler" in the choice: no server, so the embedded database.
        ui.chosenServer = -1;
        // DATA/ now holds a database, so falling back after the cancelled choice succeeds.
        makeDatabase(u"DATA/"_s);
        TDM dm(ui, prompter, locator, exeDir());
        ASSERT_TRUE(dm.DMCreate({}));
        EXPECT_TRUE(dm.isInternal());
    }
}
