// The batch program as a script would use it, on every configured engine.
#include "cli/CliFixture.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;


TEST_P(CliTest, CreatesADatabaseAndAnswersQueriesInCsv)
{
    const CliRun created = run({u"create-db"_s, u"--demo"_s});
    ASSERT_EQ(created.exitCode, 0) << qPrintable(created.err);

    const CliRun query = run({u"sql"_s, u"SELECT id, code, Titre FROM TypeDroits WHERE id IN (3, 5) ORDER BY id"_s});
    ASSERT_EQ(query.exitCode, 0) << qPrintable(query.err);
    EXPECT_EQ(query.out.toLower(), u"id,code,titre\n3,pho,droits phono\n5,etr,droits étranger\n"_s);

    const CliRun update = run({u"sql"_s, u"UPDATE Config SET DecSeuil = 20"_s});
    ASSERT_EQ(update.exitCode, 0) << qPrintable(update.err);
    EXPECT_EQ(update.out, u"1 ligne(s) modifiée(s)\n"_s);

    const CliRun tables = run({u"tables"_s});
    ASSERT_EQ(tables.exitCode, 0) << qPrintable(tables.err);
    EXPECT_TRUE(tables.out.startsWith(u"table,lignes\n"_s));
    EXPECT_TRUE(tables.out.contains(u"typedroits,20\n"_s, Qt::CaseInsensitive)) << qPrintable(tables.out);
    // A table made by hand whose name must be quoted is counted too.
    ASSERT_EQ(run({u"sql"_s, u"CREATE TABLE \"Notes de Marie\" (texte VARCHAR(20))"_s}).exitCode, 0);
    const CliRun handMade = run({u"tables"_s});
    ASSERT_EQ(handMade.exitCode, 0) << qPrintable(handMade.err);
    EXPECT_TRUE(handMade.out.contains(u"Notes de Marie,0\n"_s)) << qPrintable(handMade.out);
    EXPECT_GT(run({u"sql"_s, u"SELECT COUNT(*) FROM OEU"_s}).out.section(u'\n', 1, 1).toInt(), 0);

    // The demo comes with imported statements that pay the demo's own works.
    const CliRun paid = run({u"sql"_s, u"SELECT (SELECT COUNT(*) FROM RepartDG), (SELECT COUNT(*) FROM RepartPhono), "
                                       u"(SELECT COUNT(DISTINCT r.COCV) FROM RepartDG r JOIN OAd s ON s.Cocv = r.COCV)"_s});
    ASSERT_EQ(paid.exitCode, 0) << qPrintable(paid.err);
    const QStringList counts = paid.out.section(u'\n', 1, 1).split(u',');
    ASSERT_EQ(counts.size(), 3) << qPrintable(paid.out);
    EXPECT_EQ(counts.at(0).toInt(), 300);
    EXPECT_EQ(counts.at(1).toInt(), 300);
    EXPECT_GT(counts.at(2).toInt(), 10) << "most demo works earn something";

    // The demo's holders name societies of the holder card's list.
    const CliRun unlisted = run({u"sql"_s, u"SELECT COUNT(*) FROM AD WHERE SocieteDE NOT IN ('SACE', 'SABA', 'MCPS') "
                                           u"OR SocieteDR NOT IN ('SACE', 'SABA', 'MCPS')"_s});
    EXPECT_EQ(unlisted.out.section(u'\n', 1, 1), u"0"_s) << qPrintable(unlisted.out);
}

TEST_P(CliTest, UpgradeOfACurrentDatabaseExecutesNoSchemaChange)
{
    ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
    const CliRun upgrade = run({u"upgrade"_s});
    ASSERT_EQ(upgrade.exitCode, 0) << qPrintable(upgrade.err);
    for (const QString& line : upgrade.out.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.contains(u"pointsvirgules"_s)) << qPrintable(line);
}

TEST_P(CliTest, FailuresAreFrenchMessagesAndANonZeroExit)
{
    ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
    const CliRun again = run({u"create-db"_s});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(u"contient déjà un catalogue"_s)) << qPrintable(again.err);

    const CliRun bad = run({u"sql"_s, u"SELECT * FROM TableAbsente"_s});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.startsWith(u"Erreur : "_s)) << qPrintable(bad.err);
    EXPECT_TRUE(bad.err.contains(u"SELECT * FROM TableAbsente"_s));

    const CliRun unknown = run({u"inventer"_s});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(u"Commande inconnue"_s));
}

TEST_P(CliTest, NormalizeFillsEmptyPercentagesOnce)
{
    ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
    ASSERT_EQ(run({u"sql"_s, u"INSERT INTO OAd (Cocv, CodeCle, QPDep) VALUES ('C1', 'NS000001', 50)"_s}).exitCode, 0);

    const CliRun first = run({u"normalize"_s});
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.err);
    EXPECT_EQ(first.out, u"Normalisation terminée : 19 valeur(s) mise(s) à 0\n"_s);
    EXPECT_EQ(run({u"sql"_s, u"SELECT QPDep, QPEtDrm, QPAutre5 FROM OAd"_s}).out.section(u'\n', 1, 1),
              u"50,0,0"_s);

    const CliRun second = run({u"normalize"_s});
    ASSERT_EQ(second.exitCode, 0) << qPrintable(second.err);
    EXPECT_EQ(second.out, u"Normalisation terminée : 0 valeur(s) mise(s) à 0\n"_s);
}

TEST_P(CliTest, ChangeKeyAndChangeCocvRenameEverywhereOrRefuse)
{
    ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
    for (const QString& sql : {u"INSERT INTO AD (CodeCle) VALUES ('O''Neil')"_s,
                               u"INSERT INTO AD (CodeCle) VALUES ('NS000002')"_s,
                               u"INSERT INTO OAd (Cocv, CodeCle) VALUES ('C1', 'O''Neil')"_s,
                               u"INSERT INTO Comptes (Codecle) VALUES ('O''Neil')"_s,
                               u"INSERT INTO OEU (Cocv) VALUES ('C1')"_s, u"INSERT INTO OEU (Cocv) VALUES ('C2')"_s,
                               u"INSERT INTO RepartDG (COCV) VALUES ('C1')"_s})
        ASSERT_EQ(run({u"sql"_s, sql}).exitCode, 0) << qPrintable(sql);

    const CliRun key = run({u"change-key"_s, u"--to"_s, u"NS000009"_s, u"--from"_s, u"O'Neil"_s});
    ASSERT_EQ(key.exitCode, 0) << qPrintable(key.err);
    EXPECT_EQ(key.out, u"Remplacement effectué\n"_s);
    EXPECT_EQ(run({u"sql"_s, u"SELECT (SELECT COUNT(*) FROM AD WHERE CodeCle = 'NS000009') "
                             u"+ (SELECT COUNT(*) FROM OAd WHERE CodeCle = 'NS000009') "
                             u"+ (SELECT COUNT(*) FROM Comptes WHERE Codecle = 'NS000009') AS n"_s})
                  .out,
              u"n\n3\n"_s);

    const CliRun taken = run({u"change-key"_s, u"--from"_s, u"NS000009"_s, u"--to"_s, u"NS000002"_s});
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_EQ(taken.err, u"Erreur : Ce code clé existe déjà !\n"_s);

    const CliRun empty = run({u"change-cocv"_s, u"--from"_s, QString(), u"--to"_s, u"C9"_s});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.err, u"Erreur : Les deux champs doivent être remplis !\n"_s);

    const CliRun cocvTaken = run({u"change-cocv"_s, u"--from"_s, u"C1"_s, u"--to"_s, u"C2"_s});
    EXPECT_EQ(cocvTaken.exitCode, 1);
    EXPECT_EQ(cocvTaken.err, u"Erreur : Ce code oeuvre existe déjà !\n"_s);

    const CliRun unknown = run({u"change-key"_s, u"--from"_s, u"NS000404"_s, u"--to"_s, u"NS000010"_s});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, u"Erreur : Le code clé NS000404 n'existe pas !\n"_s);
    const CliRun tooWide = run({u"change-cocv"_s, u"--from"_s, u"C1"_s, u"--to"_s, u"12345678901"_s});
    EXPECT_EQ(tooWide.exitCode, 1);
    EXPECT_EQ(tooWide.err, u"Erreur : Le nouveau code oeuvre ne peut pas dépasser 10 caractères !\n"_s);

    const CliRun cocv = run({u"change-cocv"_s, u"--from"_s, u"C1"_s, u"--to"_s, u"C9"_s});
    ASSERT_EQ(cocv.exitCode, 0) << qPrintable(cocv.err);
    EXPECT_EQ(run({u"sql"_s, u"SELECT o.Cocv, a.Cocv, r.COCV FROM OEU o, OAd a, RepartDG r WHERE o.Cocv <> 'C2'"_s})
                  .out.section(u'\n', 1, 1),
              u"C9,C9,C1"_s);
}

TEST_P(CliTest, MaintenanceCommandsRejectWrongArguments)
{
    const QList<QStringList> wrong{
        {u"change-key"_s},
        {u"change-key"_s, u"--from"_s, u"A"_s},
        {u"change-key"_s, u"--from"_s, u"A"_s, u"--to"_s},
        {u"change-key"_s, u"--from"_s, u"A"_s, u"--from"_s, u"B"_s},
        {u"change-cocv"_s, u"--from"_s, u"A"_s, u"--vers"_s, u"B"_s},
        {u"change-cocv"_s, u"A"_s, u"B"_s},
        {u"normalize"_s, u"--tout"_s},
    };
    for (const QStringList& command : wrong) {
        const CliRun result = run(command);
        EXPECT_EQ(result.exitCode, 2) << qPrintable(command.join(u' '));
        EXPECT_TRUE(result.err.startsWith(u"Erreur : La commande "_s)) << qPrintable(result.err);
    }
}

LIRADO_ON_EVERY_ENGINE(CliTest);

TEST(CliWithoutDatabase, MissingDirectoryEndsWithTheStartUpMessages)
{
    QProcess process;
    process.start(QString::fromUtf8(LIRADO_CLI_PATH),
                  {u"dir=/nonexistent/lirado/"_s, u"sql"_s, u"SELECT 1"_s});
    process.waitForFinished(60000);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(err.contains(u"Base de données Lirado introuvable."_s)) << qPrintable(err);
    EXPECT_TRUE(err.contains(u"Aucun serveur Nexus trouvé sur le réseau"_s)) << qPrintable(err);
}
