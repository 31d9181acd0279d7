// Files that hold no statement, given to the imports of the batch program: a
// French message, exit code 1, and nothing written; a file cut inside its last
// record says so.
#include "cli/CliFixture.h"
#include "distributions/StatementGenerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct Statement {
    QString command;    // import-dg or import-phono
    QString linesTable; // where its records go
    bool (*write)(QIODevice&, const GeneratorOptions&);
};

const Statement kStatements[] = {
    {u"import-dg"_s, u"RepartDG"_s, writeGeneralRightsFile},
    {u"import-phono"_s, u"RepartPhono"_s, writePhonoFile},
};

class CliBadStatementFilesTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
    }

    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    qint64 rows(const QString& table) { return db().scalar(u"SELECT COUNT(*) FROM "_s + table).toLongLong(); }

    QTemporaryDir files;
};

} // namespace

TEST_P(CliBadStatementFilesTest, EachBadFileHasItsMessageAndWritesNothing)
{
    ASSERT_TRUE(QDir(files.path()).mkdir(u"dossier.dg"_s));
    struct Case {
        QString path;
        QString message; // on stderr
    };
    const QList<Case> cases{
        {files.filePath(u"dossier.dg"_s), u"est un dossier, pas un fichier de feuillet."_s},
        {files.filePath(u"absent.dg"_s), u"introuvable"_s},
        {file(u"vide.dg"_s, {}), u"ne contient aucun enregistrement."_s},
        {file(u"court.dg"_s, QByteArray(700, '0')), u"ne contient aucun enregistrement complet."_s},
        {file(u"nuls.dg"_s, QByteArray(12000, '\0')), u"n'est pas un feuillet (enregistrement n° 1)."_s},
        {file(u"ligne.dg"_s, QByteArray(10 * 1024 * 1024, 'x') + "\n"),
         u"ont 10485760 caractères, alors que le feuillet de la répartition 669 en compte 1200."_s},
    };
    for (const Statement& statement : kStatements) {
        for (const Case& c : cases) {
            const CliRun refused = run({statement.command, u"--repart"_s, u"669"_s, c.path});
            EXPECT_EQ(refused.exitCode, 1) << qPrintable(statement.command + u' ' + c.path);
            EXPECT_TRUE(refused.err.contains(c.message)) << qPrintable(refused.err);
            EXPECT_FALSE(refused.out.contains(u"Import terminé"_s)) << qPrintable(refused.out);
            for (const QString& table : {statement.linesTable, u"RepartDGmatched"_s, u"OEU"_s, u"Groupes"_s})
                EXPECT_EQ(rows(table), 0) << qPrintable(table + u' ' + c.path);
        }
    }
}

TEST_P(CliBadStatementFilesTest, ARecordCutShortAtTheEndIsReportedWithExitCodeOne)
{
    for (const Statement& statement : kStatements) {
        GeneratorOptions options;
        options.distributionNumber = 669;
        options.records = 20;
        QFile out(files.filePath(statement.command + u".txt"_s));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(statement.write(out, options));
        out.write(QByteArray(300, '1'));
        out.close();

        const CliRun imported = run({statement.command, u"--repart"_s, u"669"_s, out.fileName()});
        EXPECT_EQ(imported.exitCode, 1) << qPrintable(imported.err);
        EXPECT_TRUE(imported.out.contains(u"Lignes lues : 20\n"_s)) << qPrintable(imported.out);
        EXPECT_TRUE(imported.err.contains(u"Le dernier enregistrement du fichier (n° 21) est incomplet : 300 "
                                          "caractères au lieu de 1200. Il n'a pas été importé."_s))
            << qPrintable(imported.err);
        EXPECT_EQ(rows(statement.linesTable), 20);
    }
}

LIRADO_ON_EVERY_ENGINE(CliBadStatementFilesTest);
