// The revenue analyses through the batch program: the rows the services give
// in the test process, written as CSV; the PDF and the workbook on request;
// refused arguments.
#include "cli/CliFixture.h"
#include "cli/CliSupport.h"
#include "reports/AnalysisFixture.h"
#include "reports/HitParade.h"
#include "reports/OriginAnalysis.h"
#include "reports/RevenueByWork.h"
#include "reports/RightsByAccount.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class CliAnalysisTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        AnalysisFixture::fill(db());
    }
};

QString csv(const QList<QStringList>& rows)
{
    QString out;
    for (const QStringList& row : rows)
        out += row.join(u',') + u'\n';
    return out;
}

bool isPdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

} // namespace

TEST_P(CliAnalysisTest, HitParadeGivesTheServiceRows)
{
    analysis::Selection s;
    s.first = 669;
    s.last = 672;
    s.scope = analysis::WorkScope::Account;
    s.account = u"000002"_s;
    s.type = analysis::RightsType::Heading;
    s.heading = u"0891"_s;
    s.origin = analysis::Origin::France;
    QList<QStringList> expected{{u"rang"_s, u"titre"_s, u"cocv"_s, u"montant"_s, u"qte"_s, u"montantoeuvre"_s,
                                 u"tauxgestion"_s}};
    const QList<hitparade::Row> rows = hitparade::compute(db(), s, hitparade::Sort::Title);
    ASSERT_EQ(rows.size(), 1);
    for (const hitparade::Row& r : rows)
        expected.append({QString::number(r.rang), r.titre, r.cocv, cli::fullPrecision(r.montant),
                         QString::number(r.qte), cli::fullPrecision(r.montantOeuvre),
                         cli::fullPrecision(r.tauxGestion)});

    const QTemporaryDir dir;
    const QString pdf = dir.filePath(u"hit.pdf"_s);
    const QString xlsx = dir.filePath(u"hit.xlsx"_s);
    const QStringList command{u"hit-parade"_s, u"--from"_s,   u"669"_s,   u"--to"_s,   u"672"_s,
                              u"--account"_s,  u"000002"_s,   u"--type"_s, u"7"_s,     u"--heading"_s,
                              u"0891"_s,       u"--origin"_s, u"1"_s,     u"--sort"_s, u"1"_s};
    const CliRun r = run(command + QStringList{u"--pdf"_s, pdf, u"--xlsx"_s, xlsx});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, csv(expected));
    EXPECT_EQ(r.out.section(u'\n', 1, 1), u"1,AUBADE SACEM,W2,3,10,14,50"_s);
    EXPECT_TRUE(isPdf(pdf));
    EXPECT_TRUE(r.err.contains(u"Fichier "_s + xlsx + u" créé"_s)) << qPrintable(r.err);

    // The workbook is there already: the batch program does not replace it.
    QFile::resize(xlsx, 10);
    const CliRun again = run(command + QStringList{u"--xlsx"_s, xlsx});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(u"Remplacer le fichier existant ? -> Non"_s)) << qPrintable(again.err);
    EXPECT_EQ(QFileInfo(xlsx).size(), 10);
}

TEST_P(CliAnalysisTest, RevenueAndOriginAnalysisGiveTheServiceRows)
{
    QList<QStringList> revenueRows{{u"cocv"_s, u"titre"_s, u"auteurs"_s, u"repart"_s, u"periode"_s, u"dep"_s,
                                    u"drm"_s, u"phono"_s, u"dd"_s, u"total"_s, u"qte"_s}};
    for (const revenue::Row& r : revenue::compute(db(), {revenue::Selection::Kind::Company, 1}))
        revenueRows.append({r.cocv, r.titre, r.auteurs, QString::number(r.repart), r.periode,
                            cli::fullPrecision(r.dep), cli::fullPrecision(r.drm), cli::fullPrecision(r.phono),
                            cli::fullPrecision(r.dd), cli::fullPrecision(r.total()), QString::number(r.qte)});
    const QTemporaryDir dir;
    const CliRun revenue = run({u"revenue"_s, u"--company"_s, u"1"_s, u"--pdf"_s, dir.filePath(u"r.pdf"_s)});
    ASSERT_EQ(revenue.exitCode, 0) << qPrintable(revenue.err);
    EXPECT_EQ(revenue.out, csv(revenueRows));
    EXPECT_EQ(revenue.out.section(u'\n', 1, 1), u"W2,AUBADE,DUPONT / MARTIN,670,02/2025,0,0,3,0,3,10"_s);
    EXPECT_TRUE(isPdf(dir.filePath(u"r.pdf"_s)));

    QList<QStringList> originRows{{u"cocv"_s, u"titre"_s, u"periode"_s, u"france"_s, u"etranger"_s, u"total"_s,
                                   u"pctfrance"_s, u"pctetranger"_s}};
    for (const originanalysis::Row& r : originanalysis::compute(db(), 669, 673, 7))
        originRows.append({r.cocv, r.titre, r.periode(), cli::fullPrecision(r.france),
                           cli::fullPrecision(r.etranger), cli::fullPrecision(r.total()),
                           cli::fullPrecision(r.pctFrance()), cli::fullPrecision(r.pctEtranger())});
    const CliRun origin = run({u"origin-analysis"_s, u"--from"_s, u"669"_s, u"--to"_s, u"673"_s, u"--group"_s,
                               u"7"_s, u"--pdf"_s, dir.filePath(u"o.pdf"_s)});
    ASSERT_EQ(origin.exitCode, 0) << qPrintable(origin.err);
    EXPECT_EQ(origin.out, csv(originRows));
    EXPECT_EQ(origin.out.section(u'\n', 1, 1), u"W2,AUBADE,670-671,3,0,3,100,0"_s);
    EXPECT_TRUE(isPdf(dir.filePath(u"o.pdf"_s)));
}

TEST_P(CliAnalysisTest, RightsByAccountGivesTheServiceRows)
{
    rightsbyaccount::Options o;
    o.selection.first = 669;
    o.selection.last = 672;
    o.selection.scope = analysis::WorkScope::Company;
    o.selection.id = 1;
    o.period = rightsbyaccount::PeriodKind::Real;
    o.corrections = rightsbyaccount::Corrections::None;
    QList<QStringList> expected{{u"code"_s, u"nom"_s, u"montant"_s}};
    for (const rightsbyaccount::Row& r : rightsbyaccount::compute(db(), o))
        expected.append({r.code, r.nom, cli::fullPrecision(r.montant)});
    const QTemporaryDir dir;
    const QString xlsx = dir.filePath(u"comptes.xlsx"_s);
    const CliRun r = run({u"rights-by-account"_s, u"--from"_s, u"669"_s, u"--to"_s, u"672"_s, u"--company"_s,
                          u"1"_s, u"--real-period"_s, u"--corrections"_s, u"none"_s, u"--xlsx"_s, xlsx});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, csv(expected));
    EXPECT_EQ(r.out, u"code,nom,montant\nSA000001,DUPONT Jean,30\nSA000002,MARTIN Paul,6\n"_s);
    EXPECT_TRUE(QFile::exists(xlsx));
}

TEST_P(CliAnalysisTest, RefusedArguments)
{
    const QList<QStringList> refused{
        {u"hit-parade"_s, u"--from"_s, u"669"_s},
        {u"hit-parade"_s, u"--from"_s, u"669"_s, u"--to"_s, u"672"_s, u"--type"_s, u"8"_s},
        {u"hit-parade"_s, u"--from"_s, u"669"_s, u"--to"_s, u"672"_s, u"--company"_s, u"1"_s, u"--group"_s, u"7"_s},
        {u"hit-parade"_s, u"--from"_s, u"669"_s, u"--to"_s, u"672"_s, u"--sort"_s, u"3"_s},
        {u"hit-parade"_s, u"--from"_s, u"669"_s, u"--to"_s, u"672"_s, u"--type"_s, u"7"_s},
        {u"revenue"_s},
        {u"revenue"_s, u"--all"_s, u"--company"_s, u"1"_s},
        {u"origin-analysis"_s, u"--from"_s, u"669"_s, u"--to"_s, u"672"_s, u"--group"_s, u"x"_s},
        {u"rights-by-account"_s, u"--from"_s, u"669"_s, u"--to"_s, u"672"_s, u"--corrections"_s, u"some"_s},
    };
    for (const QStringList& arguments : refused) {
        const CliRun r = run(arguments);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(arguments.join(u' '));
        EXPECT_TRUE(r.out.isEmpty()) << qPrintable(arguments.join(u' '));
    }
    EXPECT_TRUE(run(refused.at(4)).err.contains(u"Vous devez choisir une rubrique"_s));
}

LIRADO_ON_EVERY_ENGINE(CliAnalysisTest);
