// The catalogue listings, the SEAM listing and the private-copy analysis
// through the batch program: their CSV rows, the printed listing, the
// refused arguments.
#include "cli/CliFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class CliReportListingsTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        db().exec(u"INSERT INTO societes (id, nom) VALUES (4, 'Éditions D')"_s);
        db().exec(u"INSERT INTO oeu (cocv, cotage, titrelong, interprete, societe) VALUES "
                  u"('W1', 'B2', 'BALLADE, OPUS 2', 'ZAZ', 4), ('W2', NULL, 'aubade', NULL, 4)"_s);
        db().exec(u"INSERT INTO ad (codecle, nom) VALUES ('SA1', 'DUPONT'), ('SA2', 'ÉDITIONS X')"_s);
        db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qpdep, qpdepsacem, qppartitions) VALUES "
                  u"('W1', 'SA1', 'A', 50, 25, 40), ('W1', 'SA1', 'C', 10, 5, 10), ('W1', 'SA2', 'E', 40, 20, 50)"_s);
    }
    static bool isPdf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    }
};

} // namespace

TEST_P(CliReportListingsTest, CatalogueOfWorksWithOrWithoutItsShares)
{
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(u"catalogue.pdf"_s);
    const CliRun bare = run({u"catalogue-works"_s, u"--company"_s, u"4"_s, u"--sort"_s, u"titre"_s, u"--pdf"_s, pdf});
    ASSERT_EQ(bare.exitCode, 0) << qPrintable(bare.err);
    EXPECT_EQ(bare.out, u"cocv,titre,interprete,cotage\nW2,aubade,,\nW1,\"BALLADE, OPUS 2\",ZAZ,B2\n"_s);
    EXPECT_TRUE(isPdf(pdf));

    const CliRun shares = run({u"catalogue-works"_s, u"--company"_s, u"4"_s, u"--holders"_s, u"--sacem"_s});
    ASSERT_EQ(shares.exitCode, 0) << qPrintable(shares.err);
    EXPECT_EQ(shares.out, u"cocv,titre,interprete,cotage,codecle,nom,categorie,qpdepsacem,qpdrmsacem,qpphonosacem\n"
                          u"W1,\"BALLADE, OPUS 2\",ZAZ,B2,SA1,DUPONT,A,25,0,0\n"
                          u"W1,\"BALLADE, OPUS 2\",ZAZ,B2,SA1,DUPONT,C,5,0,0\n"
                          u"W1,\"BALLADE, OPUS 2\",ZAZ,B2,SA2,ÉDITIONS X,E,20,0,0\n"
                          u"W2,aubade,,,,,,,,\n"_s);

    for (const QStringList& refused : {QStringList{u"--sort"_s, u"titre"_s},
                                       QStringList{u"--company"_s, u"4"_s, u"--sort"_s, u"auteur"_s},
                                       QStringList{u"--company"_s, u"4"_s, u"--commercial"_s}}) {
        const CliRun r = run(QStringList{u"catalogue-works"_s} + refused);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(refused.join(u' '));
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_P(CliReportListingsTest, CatalogueOfHoldersListsEachWorkOnce)
{
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(u"ayantsdroit.pdf"_s);
    const CliRun r = run({u"catalogue-holders"_s, u"--name"_s, u"du"_s, u"--copublishers"_s, u"--pdf"_s, pdf});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, u"codecle,nom,cocv,titre,cotage,societe\nSA1,DUPONT,W1,\"BALLADE, OPUS 2\",B2,Éditions D\n"_s);
    EXPECT_TRUE(isPdf(pdf));
    EXPECT_EQ(run({u"catalogue-holders"_s, u"--name"_s, u"edi"_s}).out,
              u"codecle,nom,cocv,titre,cotage,societe\nSA2,ÉDITIONS X,W1,\"BALLADE, OPUS 2\",B2,Éditions D\n"_s);
    EXPECT_EQ(run({u"catalogue-holders"_s, u"--name"_s, u"%"_s}).out, u"codecle,nom,cocv,titre,cotage,societe\n"_s);
    EXPECT_EQ(run({u"catalogue-holders"_s, u"--sort"_s, u"cotage"_s}).exitCode, 2);
}

TEST_P(CliReportListingsTest, SeamListingSharesOutThePeriodsAmount)
{
    db().exec(u"INSERT INTO periodes (id_periode, repartmin, repartmax, datemin, datemax, libelle, annee, "
              u"seamarepartir) VALUES (7, 669, 672, ?, ?, 'S1', 2025, 100)"_s,
              {QDate(2025, 1, 1), QDate(2025, 6, 30)});
    db().exec(u"INSERT INTO produits (id, cocv, libelle) VALUES (1, 'W1', 'P1')"_s);
    db().exec(u"INSERT INTO mvts (idproduit, typemvt, datemvt, qt, montanttot) VALUES (1, 1, ?, 1, 200)"_s,
              {QDateTime(QDate(2025, 6, 30), QTime(18, 0))});
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(u"seam.pdf"_s);
    const CliRun r = run({u"seam-listing"_s, u"--period"_s, u"7"_s, u"--pdf"_s, pdf});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // Sales 200: DUPONT 40 + 10 %, ÉDITIONS X 50 %; 100 over 200.
    EXPECT_EQ(r.out, u"codecle,nom,ventes,partseam\nSA1,DUPONT,100,50\nSA2,ÉDITIONS X,100,50\n"_s);
    EXPECT_TRUE(isPdf(pdf));
    EXPECT_EQ(run({u"seam-listing"_s}).exitCode, 2);
    const CliRun unknown = run({u"seam-listing"_s, u"--period"_s, u"8"_s});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(u"Aucune période n'a le numéro 8."_s)) << qPrintable(unknown.err);
}

TEST_P(CliReportListingsTest, PrivateCopyShowsTheMissingAmounts)
{
    db().exec(u"INSERT INTO repartdg (numrepart, repartorigine, cocv, rubrique, montantdep, montantdrm) VALUES "
              u"(581, 580, 'W1', '0100', 10, NULL), (581, 580, 'W1', '0500', 2, 1), (582, 581, 'W2', '0600', 3, 0)"_s);
    db().exec(u"INSERT INTO repartphono (numrepart, cocv, rubrique, montant) VALUES (581, 'W1', '891', 0.5)"_s);
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(u"copie.pdf"_s);
    const QString header = u"cocv,titre,repartorigine,rubrique,classe,dep,drm,cp891,cp892,cp897,manque\n"_s;
    const CliRun missing = run({u"private-copy"_s, u"--from"_s, u"580"_s, u"--to"_s, u"581"_s, u"--pdf"_s, pdf});
    ASSERT_EQ(missing.exitCode, 0) << qPrintable(missing.err);
    EXPECT_EQ(missing.out, header + u"W1,\"BALLADE, OPUS 2\",580,0100,radio,10,0,0.5,,,897\n"
                                    u"W1,\"BALLADE, OPUS 2\",580,0500,uc,2,1,0.5,,,897\n"_s);
    EXPECT_TRUE(isPdf(pdf));
    const CliRun all = run({u"private-copy"_s, u"--from"_s, u"580"_s, u"--to"_s, u"581"_s, u"--all"_s});
    EXPECT_EQ(all.out, missing.out + u"W2,aubade,581,0600,,3,0,,,,\n"_s);
    EXPECT_EQ(run({u"private-copy"_s, u"--from"_s, u"580"_s}).exitCode, 2);
}

LIRADO_ON_EVERY_ENGINE(CliReportListingsTest);
