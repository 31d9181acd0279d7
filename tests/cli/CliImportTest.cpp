// Statement imports through the batch program, on a generated statement.
#include "cli/CliFixture.h"
#include "distributions/StatementGenerator.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class CliImportTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        GeneratorOptions options;
        options.distributionNumber = 669;
        options.records = 400;
        options.worksCount = 60;
        QFile file(files.filePath(u"feuillet.dg"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(writeGeneralRightsFile(file, options));
    }
    QString statement() const { return files.filePath(u"feuillet.dg"_s); }
    double lines(const QString& table)
    {
        return db().scalar(u"SELECT COUNT(*) FROM "_s + table).toDouble();
    }

    QTemporaryDir files;
};

} // namespace

TEST_P(CliImportTest, ImportsOnceAndAddsNothingTheSecondTime)
{
    const CliRun first = run({u"import-dg"_s, u"--repart"_s, u"669"_s, statement()});
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.err);
    EXPECT_TRUE(first.out.contains(u"Lignes lues : 400\n"_s)) << qPrintable(first.out);
    EXPECT_TRUE(first.out.endsWith(u"Import terminé\n"_s));
    EXPECT_EQ(lines(u"repartdg"_s), 400);
    const double matched = lines(u"repartdgmatched"_s);
    const double works = lines(u"oeu"_s);
    EXPECT_GT(works, 0);

    // Without --yes the question about a statement already imported is
    // answered no: nothing is read again.
    const CliRun refused = run({u"import-dg"_s, u"--repart"_s, u"669"_s, statement()});
    EXPECT_NE(refused.exitCode, 0);
    const CliRun again = run({u"import-dg"_s, u"--repart"_s, u"669"_s, u"--yes"_s, statement()});
    ASSERT_EQ(again.exitCode, 0) << qPrintable(again.err);
    EXPECT_TRUE(again.out.contains(u"Nouvelles oeuvres (à documenter) : 0\n"_s)) << qPrintable(again.out);
    EXPECT_EQ(lines(u"repartdg"_s), 400);
    EXPECT_EQ(lines(u"repartdgmatched"_s), matched);
    EXPECT_EQ(lines(u"oeu"_s), works);
}

TEST_P(CliImportTest, BadNumberOrMissingFileIsRefused)
{
    EXPECT_EQ(run({u"import-dg"_s, u"--repart"_s, u"701"_s, statement()}).exitCode, 1);
    EXPECT_EQ(run({u"import-dg"_s, u"--repart"_s, u"669"_s}).exitCode, 2);
    EXPECT_EQ(lines(u"repartdg"_s), 0);
}

TEST_P(CliImportTest, PhonoStatementImportsItsLinesAndDiscs)
{
    GeneratorOptions options;
    options.distributionNumber = 669;
    options.records = 300;
    options.worksCount = 40;
    QFile file(files.filePath(u"feuillet.ph"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writePhonoFile(file, options));
    file.close();

    const CliRun imported = run({u"import-phono"_s, u"--repart"_s, u"669"_s, file.fileName()});
    ASSERT_EQ(imported.exitCode, 0) << qPrintable(imported.err);
    EXPECT_TRUE(imported.out.contains(u"Lignes lues : 300\n"_s)) << qPrintable(imported.out);
    EXPECT_EQ(lines(u"repartphono"_s), 300);
    EXPECT_GT(lines(u"disques"_s), 0);
}

LIRADO_ON_EVERY_ENGINE(CliImportTest);
