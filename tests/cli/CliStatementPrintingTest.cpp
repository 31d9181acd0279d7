// The printed statements of the batch program, called in the test's own
// process on a scratch database: "statements" for every holder of the last
// estimate, and the PDF of "statement --pdf".
#include "cli/CliStatementPrinting.h"
#include "statements/StatementFixture.h"
#include "statements/StatementPrintFixture.h"
#include "statements/StatementWindowPreferences.h"

#include <QDir>
#include <QFile>

namespace {

class CliStatementPrintingTest : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        if (IsSkipped())
            return;
        work(u"W1"_s, u"LA CHANSON"_s);
        holder(u"NS000001"_s, u"DUPONT Jean"_s);
        holder(u"NS000002"_s, u"MARTIN Paul"_s);
        share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 60);
        share(u"W1"_s, u"NS000002"_s, u"QPDep"_s, 40);
        dg(u"W1"_s, 1000);
        db().exec(u"INSERT INTO periodes (repartmin, repartmax, libelle) VALUES (?, ?, ?)"_s,
                  {669, 669, u"1er semestre 2025"_s});
        db().exec(u"INSERT INTO Tiers (idsociete, code, nom) VALUES (?, ?, ?)"_s, {company, u"UK"_s, u"Partner"_s});
        tiers = QString::number(db().lastInsertId(u"Tiers"_s, u"id"_s));
        ASSERT_TRUE(calculate());
        // What "compute" keeps for the statements printed after it.
        statementwindowpreferences::setRange(CalculationRange{669, 669, {}, {}});
    }

    // The parameters that open the scratch database, as a user types them.
    QStringList connection() const
    {
        if (GetParam() == SqlEngine::Sqlite)
            return {u"dir="_s + scratch->directory()};
        const PostgresTarget target = PostgresTarget::fromConnectionString(qEnvironmentVariable("LIRADO_TEST_PG"));
        return {u"srv="_s + target.host + u':' + QString::number(target.port), u"db="_s + target.databaseName};
    }

    // Runs the command as the batch program would; its output goes to `out`.
    int statements(const QStringList& arguments)
    {
        QByteArray previousUser = qgetenv("PGUSER");
        QByteArray previousOptions = qgetenv("PGOPTIONS");
        if (GetParam() == SqlEngine::Postgres) {
            const PostgresTarget target =
                PostgresTarget::fromConnectionString(qEnvironmentVariable("LIRADO_TEST_PG"));
            qputenv("PGUSER", target.userName.toLocal8Bit());
            qputenv("PGOPTIONS", (u"-c search_path="_s + scratch->schema()).toLocal8Bit());
        }
        const QStringList parameters = connection();
        output.clear();
        QTextStream stream(&output);
        cli::Context context{StartupParameters::parse(parameters), parameters, QDir::currentPath() + u'/', arguments,
                             stream};
        const int code = cli::writeStatementsCommand(context);
        stream.flush();
        qputenv("PGUSER", previousUser);
        qputenv("PGOPTIONS", previousOptions);
        return code;
    }

    QString tiers;
    QString output;
    QTemporaryDir folder;
};

} // namespace

TEST_P(CliStatementPrintingTest, StatementsWritesEveryHolderOfTheCompanyInTheChosenFormats)
{
    const QString c = QString::number(company);
    ASSERT_EQ(statements({u"--company"_s, c, u"--dir"_s, folder.path(), u"--format"_s, u"pdf,royalty,xlsx,csv"_s,
                          u"--tiers"_s, tiers}),
              0);
    QStringList expected;
    for (const QString& holder : {u"DUPONT Jean_NS000001"_s, u"MARTIN Paul_NS000002"_s}) {
        const QString base = QDir::toNativeSeparators(folder.filePath(u"Editions Tivane_"_s + holder + u"_669_669"_s));
        expected << base + u".pdf"_s << base + u".txt"_s << base + u"_xls.xlsx"_s << base + u"_csv.txt"_s;
    }
    EXPECT_EQ(output.split(u'\n', Qt::SkipEmptyParts), expected);
    for (const QString& file : expected)
        EXPECT_TRUE(QFile::exists(file)) << qPrintable(file);
    const QString page = statementprint::pdfPageText(expected.at(4), 1);
    for (const QString& text : {u"MARTIN Paul"_s, u"1er semestre 2025"_s, u"400,00 €"_s})
        EXPECT_TRUE(page.contains(text)) << qPrintable(text) << "\n" << qPrintable(page);

    // PDF when no format is named.
    QTemporaryDir pdfOnly;
    ASSERT_EQ(statements({u"--company"_s, c, u"--dir"_s, pdfOnly.path()}), 0);
    EXPECT_EQ(QDir(pdfOnly.path()).entryList(QDir::Files),
              (QStringList{u"Editions Tivane_DUPONT Jean_NS000001_669_669.pdf"_s,
                           u"Editions Tivane_MARTIN Paul_NS000002_669_669.pdf"_s}));
}

TEST_P(CliStatementPrintingTest, StatementsRefusesWhatItCannotDo)
{
    const QString c = QString::number(company);
    struct Case {
        QStringList arguments;
        int code;
    };
    const Case cases[] = {
        {{u"--dir"_s, folder.path()}, 2},
        {{u"--company"_s, c}, 2},
        {{u"--company"_s, c, u"--dir"_s, folder.path(), u"--format"_s, u"pdf,rtf"_s}, 2},
        {{u"--company"_s, c, u"--dir"_s, folder.path(), u"--format"_s, u"royalty"_s}, 2},
        {{u"--company"_s, c, u"--dir"_s, folder.path(), u"--holder"_s, u"NS000001"_s}, 2},
        {{u"--company"_s, c, u"--dir"_s, folder.filePath(u"absent"_s)}, 1},
        {{u"--company"_s, u"99"_s, u"--dir"_s, folder.path()}, 1},
        {{u"--company"_s, c, u"--dir"_s, folder.path(), u"--format"_s, u"royalty"_s, u"--tiers"_s, u"404"_s}, 1},
    };
    for (const Case& k : cases)
        EXPECT_EQ(statements(k.arguments), k.code) << qPrintable(k.arguments.join(u' '));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_P(CliStatementPrintingTest, StatementPdfPrintsTheComputedStatement)
{
    StatementCalculator calculator(db(), prompter, progress);
    StatementRequest request;
    request.company = company;
    request.holder = {u"NS000001"_s, false};
    request.range = statementwindowpreferences::range();
    const auto statement = calculator.statement(request);
    ASSERT_TRUE(statement);
    const QString pdf = folder.filePath(u"decompte.pdf"_s);
    ASSERT_EQ(cli::writeStatementPdf(db(), prompter, calculator, request, *statement, pdf), 0)
        << qPrintable(prompter.allTexts().join(u'\n'));
    const QString page = statementprint::pdfPageText(pdf, 1);
    for (const QString& text : {u"DUPONT Jean"_s, u"DECOMPTE DE ROYALTIES"_s, u"1er semestre 2025"_s,
                                u"LA CHANSON (DUPONT/MARTIN) - W1"_s, u"600,00 €"_s, u"Total brut"_s})
        EXPECT_TRUE(page.contains(text)) << qPrintable(text) << "\n" << qPrintable(page);

    EXPECT_EQ(cli::writeStatementPdf(db(), prompter, calculator, request, *statement,
                                     folder.filePath(u"absent/decompte.pdf"_s)),
              1);
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Error).last().startsWith(u"Impossible d'écrire le fichier "_s));
}

LIRADO_ON_EVERY_ENGINE(CliStatementPrintingTest);
