// The SACEM catalogue import through the batch program.
#include "catalogue/Cat1Records.h"
#include "cli/CliFixture.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

using namespace cat1test;

namespace {

class CliCatalogueImportTest : public CliTest {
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

const QList<QByteArray> kRecords = {
    typed("00"),
    work(u"1000000001"_s, u"TITRE"_s),
    share(u"CA"_s, u"AUTEUR"_s, u"000011"_s),
    share(u"E"_s, u"EDITEUR"_s, u"000022"_s),
    typed("99"),
};

} // namespace

TEST_P(CliCatalogueImportTest, PrintsTheKindTheCountersTheGroupAndTheState)
{
    const QString path = write(u"CATALOG"_s, kRecords.join(QByteArray()));
    const CliRun first = run({u"import-cat"_s, u"--company"_s, u"1"_s, path});
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.err);
    const QString group = u"ImportCatSacem_"_s + QDate::currentDate().toString(u"dd-MM-yyyy"_s) + u"CATALOG"_s;
    EXPECT_EQ(first.out, u"Type de fichier : Disquette\nAyants droit : 2\nOeuvres : 1\nLiens : 2\nLignes lues : 5\n"
                         u"Enregistrements ignorés : 0\nGroupe : "_s
                             + group + u"\nImport terminé\n"_s);
    EXPECT_EQ(db().scalar(u"SELECT Societe FROM OEU"_s).toInt(), 1);

    const CliRun second =
        run({u"import-cat"_s, u"--no-new-works"_s, write(u"modem"_s, joined(kRecords, "\n"))});
    ASSERT_EQ(second.exitCode, 0) << qPrintable(second.err);
    EXPECT_TRUE(second.out.startsWith(u"Type de fichier : Modem\nAyants droit : 0\nOeuvres : 0\nLiens : 2\n"_s))
        << qPrintable(second.out);
    EXPECT_FALSE(second.out.contains(u"Groupe"_s));
}

TEST_P(CliCatalogueImportTest, AnUnknownGroupIsCreatedOnlyWithYes)
{
    const QString path = write(u"CATALOG"_s, joined(kRecords));
    const CliRun refused = run({u"import-cat"_s, u"--group"_s, u"Nouveautés"_s, path});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OEU"_s).toInt(), 0);

    const CliRun accepted = run({u"import-cat"_s, u"--group"_s, u"Nouveautés"_s, u"--yes"_s, path});
    ASSERT_EQ(accepted.exitCode, 0) << qPrintable(accepted.err);
    EXPECT_TRUE(accepted.out.contains(u"Groupe : Nouveautés\n"_s));
}

TEST_P(CliCatalogueImportTest, MissingAndHrf2FilesFail)
{
    const CliRun missing = run({u"import-cat"_s, files.filePath(u"absent"_s)});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains(u"introuvable"_s));

    QByteArray header = blank();
    put(header, 21, u"HRF2"_s);
    const CliRun hrf2 = run({u"import-cat"_s, write(u"hrf2"_s, joined({header}))});
    EXPECT_NE(hrf2.exitCode, 0);
    EXPECT_TRUE(hrf2.err.contains(u"Importer un catalogue SACEM au format HRF2"_s)) << qPrintable(hrf2.err);
}

LIRADO_ON_EVERY_ENGINE(CliCatalogueImportTest);
