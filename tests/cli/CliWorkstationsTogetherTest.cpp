// Several workstations on one database at the same time, each a process of
// the batch program: imports run one after the other, calculations leave
// one calculation, and starts that upgrade together all open.
#include "cli/CliFixture.h"
#include "core/OperationLock.h"
#include "distributions/ImportBatch.h"
#include "distributions/StatementGenerator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace {

// Everything an import writes, in an order that does not depend on which
// import ran first: the sums and their lines, the works, the groups.
const QStringList kImportSnapshot{
    u"SELECT COCV, RepartOrigine, Rubrique, TypeRepart, CodeAD, IndicatifOrdre, CodeFilm, "
    "CAST(ROUND(CAST(MontantDEP * 100 AS NUMERIC), 0) AS INTEGER), "
    "CAST(ROUND(CAST(MontantDRM * 100 AS NUMERIC), 0) AS INTEGER), "
    "CASE WHEN Cumul THEN 1 ELSE 0 END, (SELECT COUNT(*) FROM RepartDG d WHERE d.DGId = m.Id) "
    "FROM RepartDGmatched m ORDER BY COCV, RepartOrigine, Rubrique, TypeRepart, CodeAD, IndicatifOrdre, CodeFilm"_s,
    u"SELECT COUNT(*), COUNT(DISTINCT SignNomFic), SUM(SignNumLigne) FROM RepartDG"_s,
    u"SELECT Cocv, COUNT(*) FROM OEU GROUP BY Cocv ORDER BY Cocv"_s,
    u"SELECT COUNT(*) FROM OeGroupes"_s,
    u"SELECT nom FROM Groupes ORDER BY nom"_s,
    u"SELECT CodeFilm, COUNT(*) FROM Films GROUP BY CodeFilm ORDER BY CodeFilm"_s,
    u"SELECT COUNT(*) FROM FOEU"_s,
    u"SELECT scode FROM Rubriques WHERE scode IS NOT NULL ORDER BY scode"_s,
};

// The four work tables of "Calculer !".
const QStringList kWorkTables{u"tmpdroits"_s, u"tmpoeuvres"_s, u"tmpquoteparts"_s, u"tmpprecomptes"_s};

// Fixture whose tests each start from a database made by the batch program's own create-db, then
// launch further batch processes against it or against separate scratch databases.
class CliWorkstationsTogetherTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        // When the base setup has skipped the test, for instance because its engine is not
        // available, nothing is created and the test body is not run.
        if (IsSkipped())
            return;
        // ASSERT inside SetUp stops the test at once, so no test runs on a database that create-db
        // failed to build.
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
    }

    // The batch program on the scratch database of the test (or another one), not started.
    void prepare(QProcess& process, const QStringList& command, ScratchDatabase* target = nullptr) const
    {
        // A null target means the test's own scratch database; the tests pass another one when
        // they need a reference or demo database beside it.
        ScratchDatabase& on = target ? *target : *scratch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QStringList arguments;
        // SQLite databases are chosen by directory; Postgres ones by the server, port and database
        // read from the LIRADO_TEST_PG connection string, with the user name and password passed
        // through the environment rather than as arguments.
        if (GetParam() == SqlEngine::Sqlite) {
            arguments << u"dir="_s + on.directory();
        } else {
            const PostgresTarget pg = PostgresTarget::fromConnectionString(qEnvironmentVariable("LIRADO_TEST_PG"));
            arguments << u"srv="_s + pg.host + u':' + QString::number(pg.port) << u"db="_s + pg.databaseName;
            if (!pg.userName.isEmpty())
                env.insert(u"PGUSER"_s, pg.userName);
            if (!pg.password.isEmpty())
                env.insert(u"PGPASSWORD"_s, pg.password);
            // Setting search_path through PGOPTIONS makes every unqualified table the process
            // touches resolve in the scratch schema, so several tests can share one Postgres
            // database.
            env.insert(u"PGOPTIONS"_s, u"-c search_path="_s + on.schema());
        }
        process.setProcessEnvironment(env);
        process.setProgram(QString::fromUtf8(LIRADO_CLI_PATH));
        // The connection arguments come first and the command with its options after them.
        process.setArguments(arguments + command);
    }

    static CliRun finish(QProcess& process)
    {
        // Waits at most 300000 ms, five minutes; the exit code and both outputs are then read
        // whatever the wait returned.
        process.waitForFinished(300000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Runs every command at the same time, each in its own process.
    QList<CliRun> together(const QList<QStringList>& commands, ScratchDatabase* target = nullptr) const
    {
        // QProcess is a QObject and cannot be copied or moved, so each one is held through a
        // unique_ptr that stays valid while the vector grows.
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const QStringList& command : commands) {
            processes.push_back(std::make_unique<QProcess>());
            prepare(*processes.back(), command, target);
        }
        // Every process is prepared before any starts, so the starts follow one another as closely
        // as possible; the results are then collected in command order, so runs[i] belongs to
        // commands[i].
        for (auto& process : processes)
            process->start();
        QList<CliRun> runs;
        for (auto& process : processes)
            runs << finish(*process);
        return runs;
    }

    // Writes a generated general-rights statement for distribution 669 into the temporary
    // directory and returns its path. EXPECT is used rather than ASSERT because gtest's ASSERT
    // macros only work in functions returning void.
    QString statement(const QString& name, qint64 records)
    {
        GeneratorOptions options;
        options.distributionNumber = 669;
        options.records = records;
        options.worksCount = 300;
        options.repeatedKeyPercent = 20;
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(writeGeneralRightsFile(file, options));
        return path;
    }

    // Each result row becomes its values joined with '|', and each query is closed by a "--" line,
    // so rows of one query cannot be read as rows of the next. Comparing two snapshots compares
    // order too, which is why every query in kImportSnapshot either sorts or aggregates.
    static QStringList snapshot(Database& database, const QStringList& queries)
    {
        QStringList rows;
        for (const QString& sql : queries) {
            QSqlQuery q = database.select(sql);
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                rows << values.join(u'|');
            }
            rows << u"--"_s;
        }
        return rows;
    }

    // Holds the generated statement files; the directory is removed when the fixture is destroyed.
    QTemporaryDir files;
};

} // namespace

// Two distributions of one catalogue, every work and every summing key in
// both, imported from two workstations at once.
TEST_P(CliWorkstationsTogetherTest, TwoImportsStartedTogetherEndAsIfRunOneAfterTheOther)
{
    // The number of records per statement depends on the engine: 6000 on SQLite, 2500 on Postgres.
    const qint64 records = GetParam() == SqlEngine::Sqlite ? 6000 : 2500;
    const QString first = statement(u"f669a.dg"_s, records);
    const QString second = statement(u"f669b.dg"_s, records);
    const QStringList importFirst{u"import-dg"_s, u"--repart"_s, u"669"_s, first};
    const QStringList importSecond{u"import-dg"_s, u"--repart"_s, u"669"_s, second};

    // Reference database: the same two imports are run one after the other on it, and its snapshot
    // is what the simultaneous run must reproduce.
    ScratchDatabase oneAfterTheOther(GetParam());
    // together() with a single command starts one process and waits for it, so this loop runs the
    // imports strictly in sequence.
    ASSERT_EQ(together({{u"create-db"_s}}, &oneAfterTheOther).first().exitCode, 0);
    for (const QStringList& command : {importFirst, importSecond}) {
        const CliRun alone = together({command}, &oneAfterTheOther).first();
        ASSERT_EQ(alone.exitCode, 0) << qPrintable(alone.err);
    }
    const QStringList expected = snapshot(oneAfterTheOther.db(), kImportSnapshot);

    // Both imports are started at once on the test's own database, which SetUp has already
    // created.
    const QList<CliRun> runs = together({importFirst, importSecond});
    for (const CliRun& r : runs) {
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_TRUE(r.out.endsWith(u"Import terminé\n"_s)) << qPrintable(r.out);
    }
    EXPECT_EQ(snapshot(db(), kImportSnapshot), expected);
}

TEST_P(CliWorkstationsTogetherTest, AnImportWaitsForTheOneRunningOrGivesUpWhenTold)
{
    const QString file = statement(u"f669.dg"_s, 50);
    // The test holds the import lock itself, as an import on another workstation would; tryTake
    // gives a null pointer when the lock cannot be taken.
    std::unique_ptr<OperationLock> elsewhere = OperationLock::tryTake(db(), importbatch::importLockName());
    ASSERT_TRUE(elsewhere);

    // With --no-wait the import gives up at once: exit code 1, the two messages on standard error,
    // and nothing written, so Groupes stays empty.
    const CliRun gaveUp = run({u"import-dg"_s, u"--repart"_s, u"669"_s, u"--no-wait"_s, file});
    EXPECT_EQ(gaveUp.exitCode, 1);
    EXPECT_TRUE(gaveUp.err.contains(u"Un import de feuillet est déjà en cours sur cette base"_s))
        << qPrintable(gaveUp.err);
    EXPECT_TRUE(gaveUp.err.contains(u"Relancez cet import quand l'autre sera terminé."_s)) << qPrintable(gaveUp.err);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Groupes"_s).toInt(), 0);

    QProcess waiting;
    prepare(waiting, {u"import-dg"_s, u"--repart"_s, u"669"_s, file});
    waiting.start();
    QString err;
    QElapsedTimer waited;
    waited.start();
    // Standard error is polled every 200 ms for up to 60 s and accumulated, because the waiting
    // message may arrive in several pieces.
    while (!err.contains(u"Attente de la fin de cet import"_s) && waited.elapsed() < 60000) {
        waiting.waitForReadyRead(200);
        err += QString::fromUtf8(waiting.readAllStandardError());
    }
    ASSERT_TRUE(err.contains(u"Attente de la fin de cet import"_s)) << qPrintable(err);
    // Half a second after the message the process must still be running with RepartDG still empty,
    // showing that it waits rather than imports.
    QThread::msleep(500);
    EXPECT_EQ(waiting.state(), QProcess::Running);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM RepartDG"_s).toInt(), 0);

    // Releasing the lock lets the waiting import go on; its 50 records must then all be read and
    // stored.
    elsewhere.reset();
    const CliRun done = finish(waiting);
    // err is added to the message because readAllStandardError has already consumed that part of
    // the output during polling.
    EXPECT_EQ(done.exitCode, 0) << qPrintable(err + done.err);
    EXPECT_TRUE(done.out.contains(u"Lignes lues : 50\n"_s)) << qPrintable(done.out);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM RepartDG"_s).toInt(), 50);
}

TEST_P(CliWorkstationsTogetherTest, CalculationsStartedTogetherLeaveExactlyOne)
{
    // The calculation runs on a separate database created with --demo, over distributions 669 to
    // 670.
    ScratchDatabase demo(GetParam());
    ASSERT_EQ(together({{u"create-db"_s, u"--demo"_s}}, &demo).first().exitCode, 0);
    const QStringList compute{u"compute"_s, u"--from"_s, u"669"_s, u"--to"_s, u"670"_s};
    ASSERT_EQ(together({compute}, &demo).first().exitCode, 0);
    // Row counts of the four work tables after one calculation alone are the reference that every
    // concurrent round must match.
    const QStringList alone = snapshot(demo.db(), [] {
        QStringList counts;
        for (const QString& table : kWorkTables)
            counts << u"SELECT COUNT(*) FROM "_s + table;
        return counts;
    }());
    // alone.first() is the row count of tmpdroits; a non-zero value keeps the later comparisons
    // from passing trivially on empty tables.
    ASSERT_NE(alone.first(), u"0"_s);

    // Several rounds: the calculations must meet in the middle at least once.
    for (int round = 0; round < 3; ++round) {
        // Three calculations at once must each succeed and together leave the same counts as one
        // alone, neither doubled rows nor emptied tables.
        const QList<CliRun> runs = together({compute, compute, compute}, &demo);
        for (const CliRun& r : runs)
            ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        QStringList counts;
        for (const QString& table : kWorkTables)
            counts << u"SELECT COUNT(*) FROM "_s + table;
        EXPECT_EQ(snapshot(demo.db(), counts), alone) << "round " << round;
    }
}

// Starts that find something to upgrade (a server function, a column) all do
// it, one after the other, and all open.
TEST_P(CliWorkstationsTogetherTest, FourWorkstationsStartingTogetherAllOpen)
{
    // Each round removes what a start-up upgrade restores: the pointsvirgules function on Postgres
    // only, and the LastBrut column of Comptes on every engine. Four "tables" commands are then
    // started together.
    for (int round = 0; round < 3; ++round) {
        if (GetParam() == SqlEngine::Postgres)
            db().exec(u"DROP FUNCTION pointsvirgules(VARCHAR)"_s);
        db().exec(u"ALTER TABLE Comptes DROP COLUMN LastBrut"_s);
        const QStringList tables{u"tables"_s};
        const QList<CliRun> runs = together({tables, tables, tables, tables});
        for (const CliRun& r : runs) {
            EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
            // Each start must open the database and print the table listing, which begins with the
            // header "table,lignes".
            EXPECT_TRUE(r.out.startsWith(u"table,lignes\n"_s)) << qPrintable(r.out);
        }
        // After the round, LastBrut is expected back with no value set in any row, and
        // pointsvirgules must turn '1.5' into '1,5'.
        EXPECT_EQ(db().scalar(u"SELECT COUNT(LastBrut) FROM Comptes"_s).toInt(), 0);
        EXPECT_EQ(db().scalar(u"SELECT pointsvirgules('1.5')"_s).toString(), u"1,5"_s);
    }
}

// Instantiates the suite once for each SQL engine, which GetParam() then returns in the tests.
LIRADO_ON_EVERY_ENGINE(CliWorkstationsTogetherTest);
