// The reintegration of SACEM's return through the batch program.
#include "cli/CliFixture.h"
#include "sacem/Hrf2ReturnRecords.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class CliHrf2ReturnTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir files;
};

} // namespace

TEST_P(CliHrf2ReturnTest, PrintsTheReportTheGroupAndTheCountThenListsTheReturnedWorks)
{
    const QVariant numImport = db().insertReturningId(u"INSERT INTO ExtImports (Valide, idExpediteur) VALUES (?, ?)"_s,
                                                      {true, 3}, u"ExtImports"_s, u"NumImport"_s);
    const qint64 sent = db().insertReturningId(
        u"INSERT INTO ExtOE (idsociete, Cotage, Titre, NumImport, NumExport) VALUES (1, 'C-1', 'Valse, lente', ?, 2)"_s,
        {numImport}, u"ExtOE"_s, u"id"_s);
    hrf2test::ReturnFile file(u"20261201"_s);
    file.work(sent, u"T000000001"_s, u"Valse, lente"_s).party(u"C"_s, u"COMPOSITEUR"_s, u"12"_s, 100, 100);
    const QString path = write(u"retour.txt"_s, file.bytes());

    const CliRun first = run({u"hrf2-return"_s, u"--now"_s, u"2026-12-13T09:30:00"_s, path});
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.err);
    EXPECT_EQ(first.out, u"numligne,msg,titre,cocv\n"
                         u"1,Oeuvre ajoutée,Valse  lente,T000000001\n"
                         u"2,L'AD n°HR000001 a été ajouté,Valse  lente,T000000001\n"
                         u"Groupe : ImportHRF2-13-12-2026 09:30:00\n"
                         u"1 oeuvres intégrées \n"_s);

    const QString reportPath = files.filePath(u"rapport.csv"_s);
    const CliRun second = run({u"hrf2-return"_s, u"--report"_s, reportPath, u"--now"_s, u"2026-12-13T09:30:00"_s, path});
    ASSERT_EQ(second.exitCode, 0) << qPrintable(second.err);
    EXPECT_EQ(second.out, u"Groupe : ImportHRF2-13-12-2026 09:30:00\n1 oeuvres intégrées \n"_s);
    QFile report(reportPath);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(report.readAll()),
              u"numligne,msg,titre,cocv\n1,Oeuvre mise à jour,Valse  lente,T000000001\n"_s);

    const CliRun listed = run({u"hrf2-returned"_s});
    ASSERT_EQ(listed.exitCode, 0) << qPrintable(listed.err);
    EXPECT_EQ(listed.out, u"id,cotage,codesacem,titre,dateretoursacem,numimport,numexport\n"_s
                              + QString::number(sent) + u",C-1,T000000001,\"Valse, lente\",2026-12-13 09:30:00,"_s
                              + numImport.toString() + u",2\n"_s);
}

TEST_P(CliHrf2ReturnTest, RefusesBadUsageAndBadFiles)
{
    const QString notHrf2 = write(u"cat1.txt"_s, "00000000000000000000CAT1\r\n");
    struct Case {
        QStringList arguments;
        int exitCode;
        QString error;
    };
    const Case cases[] = {
        {{u"hrf2-return"_s}, 2, u"attend le fichier"_s},
        {{u"hrf2-return"_s, u"--now"_s, u"13/12/2026"_s, notHrf2}, 2, u"AAAA-MM-JJTHH:MM:SS"_s},
        {{u"hrf2-return"_s, u"--yes"_s, notHrf2}, 2, u"Argument inattendu"_s},
        {{u"hrf2-return"_s, notHrf2}, 1, u"Ce fichier n'est pas au format HRF2, import annulé"_s},
        {{u"hrf2-return"_s, files.filePath(u"absent"_s)}, 1, u"introuvable"_s},
        {{u"hrf2-returned"_s, u"--all"_s}, 2, u"aucun argument"_s},
    };
    for (const Case& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << qPrintable(c.arguments.join(u' '));
        EXPECT_TRUE(result.err.contains(c.error)) << qPrintable(result.err);
        EXPECT_TRUE(result.out.isEmpty()) << qPrintable(result.out);
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Groupes"_s).toInt(), 0);
}

LIRADO_ON_EVERY_ENGINE(CliHrf2ReturnTest);
