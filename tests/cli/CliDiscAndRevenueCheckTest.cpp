// Supports, disc groups, films, revenue checks and profitability through the
// batch program: headers, figures with full precision, refusals.
#include "cli/CliFixture.h"

namespace {

class CliDiscAndRevenueCheckTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        db().exec(u"INSERT INTO oeu (cocv, titrelong, societe, natsacem) VALUES ('1000000001', 'Automne', 1, 'FR'), "
                  u"('1000000002', 'Bal, musette', 1, 'GB')"_s);
        db().exec(u"INSERT INTO ad (codecle, nom) VALUES ('NS000001', 'Dupont')"_s);
        db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qpdep, qpdrm, qpphono, qpdepsacem) VALUES "
                  u"('1000000001', 'NS000001', 'A', 33.3, 33.3, 50, 50), ('1000000001', 'NS000001', 'E', 0, 0, 0, 0)"_s);
        db().exec(u"INSERT INTO disques (nom, artiste, refprefixe, refsuffixe, ean) VALUES "
                  u"('Premier', 'Duo', 'ABC1234567', NULL, '3700000000001'), ('Second', 'Duo', 'ABD%', 'X', NULL)"_s);
        for (const auto& [number, qte, amount] :
             {std::tuple{600, 1000, 12.25}, std::tuple{601, 800, 9.5}, std::tuple{601, 800, 0.125}})
            db().exec(u"INSERT INTO repartphono (numrepart, repartorigine, cocv, titreoeuvre, refprefixe, refsuffixe, "
                      u"adapayer, adorigine, qte, qp, montant, signnomfic, signnumligne) "
                      u"VALUES (?, ?, '1000000001', 'AUTOMNE', 'ABC1234567', '', 'SA000001', '000000000', ?, 12.5, "
                      u"?, 'P', ?)"_s,
                      {number, number, qte, amount, ++m_line});
        db().exec(u"INSERT INTO repartdg (numrepart, cocv, titreoeuvre, montantdep, montantdrm, signnomfic, "
                  u"signnumligne) VALUES (600, '1000000001', 'AUTOMNE', 0.25, 0.5, 'F', 1), "
                  u"(600, '1000000009', 'PERDUE', 1, 0, 'F', 2)"_s);
        db().exec(u"INSERT INTO films (codefilm, titre, marqueur1) VALUES ('FILM1', 'Le film', 'cannes'), "
                  u"('FILM2', 'Autre', 'venise')"_s);
        db().exec(u"INSERT INTO foeu (codefilm, cocv) VALUES ('FILM1', '1000000001')"_s);
        db().exec(u"INSERT INTO repartdgmatched (cocv, titreoeuvre, codead, adorigine, qpdep, montantdep, montantdrm, "
                  u"rubrique, repartorigine, indicatifordre, codefilm) VALUES "
                  u"('1000000001', 'AUTOMNE', 'SA000001', '000000000', 33.333, 10.5, 0, '0600', 600, '20', 'FILM1'), "
                  u"('1000000001', 'AUTOMNE', 'SA000001', '000000000', 33.333, 2.25, 0, '0610', 601, '21', 'FILM1')"_s);
    }
    int m_line = 0;
};

} // namespace

TEST_P(CliDiscAndRevenueCheckTest, SupportsAreListedLinkedAndDeletedByTheirReference)
{
    EXPECT_EQ(run({u"supports"_s}).out, u"refprefixe,refsuffixe,nom,artiste,ean,oeuvres\n"
                                        u"ABC1234567,,Premier,Duo,3700000000001,0\nABD%,X,Second,Duo,,0\n"_s);
    EXPECT_EQ(run({u"supports"_s, u"--ref"_s, u"d%"_s}).out.count(u'\n'), 2) << "% typed is a plain character";

    const QStringList add{u"support-add-work"_s, u"--prefix"_s, u"ABC1234567"_s, u"--suffix"_s, u""_s,
                          u"--cocv"_s, u"1000000001"_s};
    const CliRun added = run(add);
    ASSERT_EQ(added.exitCode, 0) << qPrintable(added.err);
    EXPECT_EQ(run(add).exitCode, 0);
    EXPECT_TRUE(run({u"supports"_s, u"--ref"_s, u"abc"_s}).out.endsWith(u",1\n"_s));
    EXPECT_EQ(run({u"support-add-work"_s, u"--prefix"_s, u"ZZZ"_s, u"--cocv"_s, u"1000000001"_s}).exitCode, 1);
    EXPECT_EQ(run({u"support-add-work"_s, u"--prefix"_s, u"ABC1234567"_s}).exitCode, 2);

    const CliRun hits = run({u"support-hit-parade"_s});
    EXPECT_EQ(hits.out, u"refprefixe,refsuffixe,nom,artiste,oeuvres,qte\n"
                        u"ABC1234567,,Premier,Duo,1,2600\nABD%,X,Second,Duo,0,\n"_s);

    const CliRun asked = run({u"delete-support"_s, u"--prefix"_s, u"ABC1234567"_s});
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_TRUE(asked.err.contains(u"Supprimer ce disque et les liens vers les oeuvres ?"_s)) << qPrintable(asked.err);
    const CliRun deleted = run({u"delete-support"_s, u"--prefix"_s, u"ABC1234567"_s, u"--suffix"_s, u""_s, u"--yes"_s});
    ASSERT_EQ(deleted.exitCode, 0) << qPrintable(deleted.err);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM doeu"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM disques"_s).toInt(), 1);
}

TEST_P(CliDiscAndRevenueCheckTest, TheDiscCheckPrintsDetailStatesAndErrors)
{
    ASSERT_EQ(run({u"support-add-work"_s, u"--prefix"_s, u"ABC1234567"_s, u"--cocv"_s, u"1000000001"_s}).exitCode, 0);
    const CliRun check = run({u"check-disc"_s, u"--prefix"_s, u"ABC1234567"_s, u"--suffix"_s, u""_s, u"--from"_s,
                              u"600"_s, u"--to"_s, u"601"_s});
    ASSERT_EQ(check.exitCode, 0) << qPrintable(check.err);
    EXPECT_EQ(check.out,
              u"titrelong,cocv,reference,adapayer,qp,qte,montant,local,repartorigine,typerepart,numrepart\n"
              u"Automne,1000000001,ABC1234567,SA000001,12.5,1000,12.25,*Local*,600,0,600\n"
              u"Automne,1000000001,ABC1234567,SA000001,12.5,800,9.5,*Local*,601,0,601\n"
              u"Automne,1000000001,ABC1234567,SA000001,12.5,800,0.125,*Local*,601,0,601\n"
              u"\ncocv,adapayer,etat\n1000000001,SA000001,BAD\nErreur:1000000001\nErreur:1000000001\n"_s)
        << "each line that contradicts the first quantity is reported";

    EXPECT_EQ(run({u"check-disc"_s, u"--prefix"_s, u"ABC1234567"_s, u"--from"_s, u"six"_s, u"--to"_s, u"601"_s})
                  .exitCode,
              2);
    EXPECT_EQ(run({u"check-disc-group"_s, u"--group"_s, u"99"_s, u"--from"_s, u"600"_s, u"--to"_s, u"601"_s})
                  .exitCode,
              1);
    EXPECT_EQ(run({u"disc-groups"_s}).out, u"id,nom,interprete,label,reference\n"_s);
}

TEST_P(CliDiscAndRevenueCheckTest, FilmsAndTheirChecks)
{
    EXPECT_EQ(run({u"films"_s, u"--reject"_s, u"VENISE"_s}).out, u"codefilm,titre,marqueur\nFILM1,Le film,cannes\n"_s);
    const CliRun film = run({u"check-film"_s, u"--film"_s, u"FILM1"_s, u"--from"_s, u"600"_s, u"--to"_s, u"601"_s});
    ASSERT_EQ(film.exitCode, 0) << qPrintable(film.err);
    EXPECT_EQ(film.out, u"cocv,titre,qp,typead,beneficiaire,salles,horssalles\n"
                        u"1000000001,Automne,33.333,*Local*,SA000001,10.5,2.25\n\n"
                        u"cocv,titre,typead,beneficiaire,qp,salles,horssalles,repartorigine,rubrique\n"
                        u"1000000001,Automne,*Local*,SA000001,33.333,10.5,0,600,0600\n"
                        u"1000000001,Automne,*Local*,SA000001,33.333,0,2.25,601,0610\n\n"
                        u"cocv,beneficiaire,etat\n1000000001,SA000001,GOOD\n"_s);
    const CliRun work = run({u"check-work"_s, u"--cocv"_s, u"1000000001"_s, u"--origin"_s, u"601"_s});
    ASSERT_EQ(work.exitCode, 0) << qPrintable(work.err);
    EXPECT_TRUE(work.out.startsWith(u"cocv,titre,salles,horssalles,qp\n1000000001,Automne,0,2.25,33.333\n\n"_s))
        << qPrintable(work.out);
    EXPECT_EQ(run({u"check-work"_s, u"--cocv"_s, u"1000000099"_s}).exitCode, 1);
}

TEST_P(CliDiscAndRevenueCheckTest, RevenueListsLostWorksAndProfitability)
{
    const CliRun revenue = run({u"works-by-revenue"_s, u"--company"_s, u"1"_s, u"--from"_s, u"600"_s, u"--to"_s,
                                u"601"_s, u"--origin"_s, u"local"_s});
    ASSERT_EQ(revenue.exitCode, 0) << qPrintable(revenue.err);
    EXPECT_EQ(revenue.out, u"cocv,titre,concerts,diffusion,cinema,television,phono\n"
                           u"1000000001,Automne,0,0,10.5,0,21.875\n"_s);
    EXPECT_EQ(run({u"works-by-revenue"_s, u"--company"_s, u"1"_s, u"--from"_s, u"600"_s, u"--to"_s, u"601"_s,
                   u"--origin"_s, u"mars"_s})
                  .exitCode,
              2);

    EXPECT_EQ(run({u"lost-works"_s, u"--from"_s, u"600"_s, u"--to"_s, u"600"_s}).out, u"cocv,titre\n1000000009,PERDUE\n"_s);
    EXPECT_EQ(run({u"lost-works"_s, u"--from"_s, u"600"_s, u"--to"_s, u"600"_s, u"--create"_s}).exitCode, 1);
    const CliRun created = run({u"lost-works"_s, u"--from"_s, u"600"_s, u"--to"_s, u"600"_s, u"--create"_s, u"--yes"_s});
    ASSERT_EQ(created.exitCode, 0) << qPrintable(created.err);
    EXPECT_TRUE(created.out.endsWith(u"Oeuvres créées : 1\n"_s)) << qPrintable(created.out);
    EXPECT_EQ(run({u"lost-works"_s, u"--from"_s, u"600"_s, u"--to"_s, u"600"_s, u"--create"_s, u"--yes"_s}).out,
              u"cocv,titre\nOeuvres créées : 0\n"_s);

    const CliRun net = run({u"holder-profitability"_s, u"--holder"_s, u"NS000001"_s});
    ASSERT_EQ(net.exitCode, 0) << qPrintable(net.err);
    // Collected once although the holder has two shares: 0.25 + 0.5 + 21.875.
    EXPECT_TRUE(net.out.startsWith(u"cocv,titre,collecte,reverse,net\n1000000001,Automne,22.625,"_s))
        << qPrintable(net.out);
    const CliRun weighted = run({u"holder-profitability"_s, u"--holder"_s, u"NS000001"_s, u"--weighted"_s});
    ASSERT_EQ(weighted.exitCode, 0) << qPrintable(weighted.err);
    EXPECT_TRUE(weighted.out.startsWith(u"cocv,titre,dep,tauxdep,drm,tauxdrm,phono,tauxphono,total\n"
                                        u"1000000001,Automne,0.25,100,0,0,0,0,0.25\n"_s))
        << qPrintable(weighted.out);
    EXPECT_EQ(run({u"holder-profitability"_s, u"--holder"_s, u"NS999999"_s}).exitCode, 1);
    EXPECT_EQ(run({u"holder-profitability"_s}).exitCode, 2);
}

LIRADO_ON_EVERY_ENGINE(CliDiscAndRevenueCheckTest);
