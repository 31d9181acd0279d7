// The catalogue searches of the batch program, which run the windows' searches.
#include "cli/CliFixture.h"

namespace {

class CliCatalogueTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        for (const auto& [key, name, group] : {std::tuple{u"NS000001"_s, u"Dupont"_s, false},
                                               std::tuple{u"NS000002"_s, u"DUPONT SA"_s, false},
                                               std::tuple{u"NS000003"_s, u"Le Dupont"_s, false},
                                               std::tuple{u"NS000004"_s, u"O'Neil, Sean"_s, false},
                                               std::tuple{u"NS000005"_s, u"Éloïse et ses amis"_s, true}})
            db().exec(u"INSERT INTO ad (codecle, nom, isgroupead) VALUES (?, ?, ?)"_s, {key, name, group});
        db().exec(u"INSERT INTO oeu (cocv, titrelong, cotage) VALUES (?, ?, ?)"_s,
                  {u"1000000001"_s, u"L'été indien"_s, u"EL 1001"_s});
    }
};

} // namespace

TEST_P(CliCatalogueTest, HoldersAreListedAsTheListWindowFindsThem)
{
    const CliRun dupont = run({u"holders"_s, u"--name"_s, u"dup*nt"_s});
    ASSERT_EQ(dupont.exitCode, 0) << qPrintable(dupont.err);
    EXPECT_EQ(dupont.out, u"codecle,nom\nNS000001,Dupont\nNS000002,DUPONT SA\n"_s);

    EXPECT_EQ(run({u"holders"_s, u"--name"_s, u"o'n"_s}).out, u"codecle,nom\nNS000004,\"O'Neil, Sean\"\n"_s);
    EXPECT_EQ(run({u"holders"_s, u"--groups"_s}).out, u"codecle,nom\nNS000005,Éloïse et ses amis\n"_s);
    EXPECT_EQ(run({u"holders"_s, u"--key"_s, u"003"_s}).out, u"codecle,nom\nNS000003,Le Dupont\n"_s);
    EXPECT_EQ(run({u"holders"_s, u"--name"_s, u"x' OR '1'='1"_s}).out, u"codecle,nom\n"_s);
    EXPECT_EQ(run({u"holders"_s, u"--surname"_s, u"x"_s}).exitCode, 2);
}

TEST_P(CliCatalogueTest, WorksAreListedWithTheirCompany)
{
    const CliRun found = run({u"works"_s, u"--title"_s, u"l'ÉTÉ"_s});
    ASSERT_EQ(found.exitCode, 0) << qPrintable(found.err);
    EXPECT_EQ(found.out, u"cocv,titrelong,cotage,societe\n1000000001,L'été indien,EL 1001,\n"_s);
    EXPECT_EQ(run({u"works"_s, u"--cotage"_s, u"el 1"_s}).out.count(u'\n'), 2);
    EXPECT_EQ(run({u"works"_s, u"--cocv"_s, u"2"_s}).out, u"cocv,titrelong,cotage,societe\n"_s);
}

LIRADO_ON_EVERY_ENGINE(CliCatalogueTest);
