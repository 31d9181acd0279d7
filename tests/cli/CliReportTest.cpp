// The analyses through the batch program: the same rows as the windows, the
// printed listing on request, and refused arguments.
#include "cli/CliFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class CliReportTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        db().exec(u"INSERT INTO societes (id, nom) VALUES (4, 'Éditions D')"_s);
        db().exec(u"INSERT INTO oeu (cocv, titrelong, societe) VALUES ('W1', 'BALLADE, OPUS 2', 4), "
                  u"('W2', 'AUBADE', 4)"_s);
        db().exec(u"INSERT INTO repartdg (numrepart, cocv, montantdep, montantdrm) VALUES (670, 'W1', 0.1, 0.2)"_s);
        db().exec(u"INSERT INTO repartphono (numrepart, cocv, montant) VALUES (670, 'W1', 1.05)"_s);
    }
};

} // namespace

TEST_P(CliReportTest, WorkProfitabilityPrintsItsRowsAndItsListing)
{
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(u"rentabilite.pdf"_s);
    const CliRun r = run({u"work-profitability"_s, u"--from"_s, u"669"_s, u"--to"_s, u"999"_s, u"--company"_s,
                          u"4"_s, u"--pdf"_s, pdf});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, u"cocv,titre,dep,drm,phono,total\n"
                     u"W2,AUBADE,0,0,0,0\n"
                     u"W1,\"BALLADE, OPUS 2\",0.1,0.2,1.05,1.35\n"_s);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST_P(CliReportTest, WorkProfitabilityRefusesAnIncompleteSelection)
{
    for (const QStringList& arguments :
         {QStringList{u"--from"_s, u"669"_s, u"--to"_s, u"999"_s},
          QStringList{u"--from"_s, u"669"_s, u"--to"_s, u"999"_s, u"--company"_s, u"4"_s, u"--group"_s, u"1"_s},
          QStringList{u"--from"_s, u"x"_s, u"--to"_s, u"999"_s, u"--group"_s, u"1"_s}}) {
        const CliRun r = run(QStringList{u"work-profitability"_s} + arguments);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(arguments.join(u' '));
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(u"--company ID, soit --group ID"_s)) << qPrintable(r.err);
    }
}

TEST_P(CliReportTest, CatalogueChecksPrintTheirRows)
{
    const CliRun without = run({u"works-without-rights"_s});
    ASSERT_EQ(without.exitCode, 0) << qPrintable(without.err);
    EXPECT_EQ(without.out, u"cocv,titre\nW2,AUBADE\n"_s);

    db().exec(u"INSERT INTO repartdg (numrepart, cocv, codead, montantdep, montantdrm) "
              u"VALUES (670, '0000000000', '000123456', 2.5, 0.5)"_s);
    const CliRun proportional = run({u"proportional"_s, u"--from"_s, u"670"_s, u"--to"_s, u"670"_s});
    ASSERT_EQ(proportional.exitCode, 0) << qPrintable(proportional.err);
    EXPECT_EQ(proportional.out, u"code,nom,dep,drm,phono,total\nSA123456,,2.5,0.5,0,3\n"_s);
    EXPECT_EQ(run({u"proportional"_s, u"--from"_s, u"670"_s}).exitCode, 2);
}

TEST_P(CliReportTest, DepDrmCheckPrintsTheMatchedLines)
{
    db().exec(u"UPDATE config SET drmmini = 10, coeffdepdrm = 2, erreurdepdrm = 0.5"_s);
    db().exec(u"INSERT INTO repartdgmatched (cocv, titreoeuvre, repartorigine, rubrique, codead, nomadorigine, "
              u"montantdep, qpdep, montantdrm, qpdrm, cumul) "
              u"VALUES ('W1', 'BALLADE', 670, '9999', '000111111', 'SACEM', 0.005, 50, 50, 50, ?)"_s,
              {true});
    const CliRun r = run({u"dep-drm-check"_s, u"--kind"_s, u"drm-only"_s});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, u"cocv,titre,repartorigine,codead,nomadorigine,rubrique,rubnom,montantdep,qpdep,montantdrm,"
                     u"qpdrm,cumul\nW1,BALLADE,670,000111111,SACEM,9999,,0.005,50,50,50,1\n"_s);
    EXPECT_EQ(run({u"dep-drm-check"_s, u"--kind"_s, u"ratio"_s}).out,
              u"cocv,titre,repartorigine,codead,nomadorigine,rubrique,rubnom,montantdep,qpdep,montantdrm,"
              u"qpdrm,cumul\n"_s);
    EXPECT_EQ(run({u"dep-drm-check"_s, u"--kind"_s, u"tout"_s}).exitCode, 2);
}

LIRADO_ON_EVERY_ENGINE(CliReportTest);
