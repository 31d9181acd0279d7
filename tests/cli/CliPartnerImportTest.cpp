// Loading a partner's catalogue through the batch program.
#include "cli/CliFixture.h"
#include "core/Cp1252.h"
#include "partners/PartnerCatalogueLines.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class CliPartnerImportTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        db().exec(u"INSERT INTO tiers (nom, idsociete) VALUES ('Peer, Londres', 1)"_s);
    }
    QString write(const QString& text)
    {
        const QString path = m_dir.filePath(u"catalogue.txt"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(cp1252::encode(text));
        return path;
    }
    CliRun import(const QString& format, const QString& path)
    {
        return run({u"import-catalogue"_s, u"--format"_s, format, u"--sub-publisher"_s, u"00099"_s, u"--tiers"_s,
                    u"1"_s, u"--yes"_s, path});
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_P(CliPartnerImportTest, TheWindowsChecksThenTheReader)
{
    const QString cafe = write(partnerlines::generatedCafeConcerto(3, 1));
    CliRun r = import(u"cafeconcerto"_s, cafe);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.trimmed(), u"Erreur : La table des Contrats Généraux est vide, l'import est impossible"_s);

    db().exec(u"INSERT INTO extcg (code, codecess, nomcess) VALUES ('C1', '00099', 'Sous-éditions Lirado')"_s);
    r = import(u"polka"_s, cafe);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.trimmed(), u"Erreur : Vous devez choisir un type d'import"_s);
    r = import(u"cafeconcerto"_s, m_dir.filePath(u"absent.txt"_s));
    EXPECT_EQ(r.err.trimmed(), u"Erreur : Vous devez choisir un fichier"_s);
    r = import(u"bucks"_s, cafe);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(u"ne semble pas provenir de Bucks music"_s)) << qPrintable(r.err);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM extimports"_s).toInt(), 0) << "a refused file writes nothing";

    r = import(u"cafeconcerto"_s, cafe);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"3 oeuvre(s) importée(s)\n"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM extoe WHERE idsociete = 1"_s).toInt(), 3);

    r = import(u"catship"_s, write(partnerlines::generatedCatalogShipment(4, 1)));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"4 oeuvre(s) importée(s)\n"_s);
    r = import(u"catship"_s, write(partnerlines::generatedCatalogShipment(4, 1)));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.trimmed(), u"Erreur : Vous avez dejà importé ce fichier !"_s);
    EXPECT_EQ(run({u"import-catalogue"_s, u"--format"_s, u"catship"_s}).exitCode, 2);
}

LIRADO_ON_EVERY_ENGINE(CliPartnerImportTest);
