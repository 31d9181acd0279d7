// The HRF2 declaration export through the batch program.
#include "cli/CliFixture.h"
#include "../sacem/Hrf2Fixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace hrf2test;

namespace {

class CliHrf2ExportTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        const qint64 sender = holder(db(), u"LIRADO"_s, u"42"_s);
        lirado = company(db(), u"LIRADO"_s, sender);
        const qint64 publisher = holder(db(), u"EDITIONS"_s, u"7"_s);
        contract(db(), u"12345"_s, u"7"_s, u"EDITIONS"_s);
        match(db(), publisher, u"12345"_s);
        for (const auto& [title, collected] : {std::pair{u"Bravo"_s, 100.0}, std::pair{u"alpha"_s, 90.5}}) {
            const qint64 id = work(db(), {title, lirado});
            share(db(), id, publisher, {u"E"_s, collected, collected, 100, 100});
        }
    }

    QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir files;
    qint64 lirado = 0;
};

} // namespace

TEST_P(CliHrf2ExportTest, SimulatesExportsListsAndInvalidates)
{
    const CliRun simulation = run({u"hrf2-simulate"_s});
    ASSERT_EQ(simulation.exitCode, 0) << qPrintable(simulation.err);
    EXPECT_EQ(simulation.out, u"idoe,nomoe,cotageoe,codecontrat,etat,totmcoll,totpcoll,totpowned,totmowned\n"
                              u"2,alpha,COTalph,C1,% Invalide,100,90.5,90.5,100\n"_s);

    const QString path = files.filePath(u"Hrf2Sacem.txt"_s);
    const QString id = QString::number(lirado);
    const CliRun exported =
        run({u"hrf2-export"_s, u"--company"_s, id, u"--date"_s, u"2026-03-09"_s, u"--max"_s, u"5"_s, path});
    ASSERT_EQ(exported.exitCode, 0) << qPrintable(exported.err);
    EXPECT_EQ(exported.out, u"Export N°1 terminé et validé le 09/03/2026, 2 oeuvre(s)\n"
                            u"idoe,nomoe,cotageoe,codecontrat,etat,totmcoll,totpcoll\n"
                            u"2,alpha,COTalph,C1,\"% invalide, fiche exportée.\",100,90.5\n"_s);
    const QByteArray file = contents(path);
    EXPECT_EQ(file.size(), 122 * 10);
    EXPECT_TRUE(file.startsWith("00000000000000000000HRF2LIRADO"));

    // The file is there now: without --yes it is kept.
    const CliRun again = run({u"hrf2-export"_s, u"--company"_s, id, path});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(contents(path), file);

    EXPECT_EQ(run({u"hrf2-exports"_s}).out, u"numexport,valide,dateexport,observations\n1,1,2026-03-09,\n"_s);
    EXPECT_EQ(run({u"hrf2-export-works"_s, u"1"_s}).out,
              u"cotage,titre,nomfichier,codecontrat,observations\nCOTalph,alpha,,C1,\nCOTBrav,Bravo,,C1,\n"_s);

    const CliRun refused = run({u"hrf2-invalidate"_s, u"1"_s});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(u"Toutes les oeuvres de l'export1 deviendront réexportables"_s));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM extoe WHERE numexport = 1"_s).toInt(), 2);
    const CliRun invalidated = run({u"hrf2-invalidate"_s, u"1"_s, u"--yes"_s});
    ASSERT_EQ(invalidated.exitCode, 0) << qPrintable(invalidated.err);
    EXPECT_EQ(invalidated.out, u"Export N°1 invalidé : 2 oeuvre(s) redeviennent exportables\n"_s);
    EXPECT_EQ(run({u"hrf2-exports"_s}).out, u"numexport,valide,dateexport,observations\n1,0,2026-03-09,\n"_s);

    const QString reportPath = files.filePath(u"rapport.csv"_s);
    const CliRun second = run({u"hrf2-export"_s, u"--company"_s, id, u"--date"_s, u"2026-03-10"_s, u"--max"_s, u"1"_s,
                               u"--report"_s, reportPath, u"--yes"_s, path});
    ASSERT_EQ(second.exitCode, 0) << qPrintable(second.err);
    EXPECT_EQ(second.out, u"Export N°2 terminé et validé le 10/03/2026, 1 oeuvre(s)\n"_s);
    EXPECT_EQ(contents(reportPath), "idoe,nomoe,cotageoe,codecontrat,etat,totmcoll,totpcoll\n"
                                    "2,alpha,COTalph,C1,\"% invalide, fiche export\xC3\xA9" "e.\",100,90.5\n");
}

TEST_P(CliHrf2ExportTest, RefusesBadOptionsAndStopsWithAFrenchMessage)
{
    const QString path = files.filePath(u"x.txt"_s);
    EXPECT_EQ(run({u"hrf2-export"_s, u"--company"_s, u"1"_s, u"--import"_s, u"1 OR 1=1"_s, path}).exitCode, 2);
    EXPECT_EQ(run({u"hrf2-export"_s, u"--company"_s, u"1"_s, u"--date"_s, u"09/03/2026"_s, path}).exitCode, 2);
    EXPECT_EQ(run({u"hrf2-simulate"_s, u"--import"_s, u"x"_s}).exitCode, 2);
    EXPECT_EQ(run({u"hrf2-export-works"_s}).exitCode, 2);

    const CliRun missing = run({u"hrf2-export-works"_s, u"9"_s});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(u"L'export N°9 n'existe pas."_s));

    const CliRun nothing = run({u"hrf2-export"_s, u"--company"_s, QString::number(lirado), u"--import"_s, u"3"_s, path});
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_TRUE(nothing.err.contains(u"Aucune nouvelle oeuvre à exporter, export impossible."_s));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM hrfexports"_s).toInt(), 0);
}

LIRADO_ON_EVERY_ENGINE(CliHrf2ExportTest);
