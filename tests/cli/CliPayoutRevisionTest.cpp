// "Attribuer un reversement" through the batch program.
#include "cli/CliFixture.h"

namespace {

class CliPayoutRevisionTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        db().exec(u"INSERT INTO AD (CodeCle, Nom) VALUES ('NS000001', 'EDITIONS BLEUES')"_s);
        db().exec(u"INSERT INTO OEU (Cocv, TitreLong) VALUES ('W1', 'PREMIERE'), ('W2', 'SECONDE')"_s);
        db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, QPDep, QPDivers) VALUES ('W1', 'NS000001', 'E', 5, 5)"_s);
    }
};

} // namespace

TEST_P(CliPayoutRevisionTest, PrintsTheLogAndWritesOnlyWithYes)
{
    const QStringList command{u"assign-rates"_s, u"--holder"_s, u"NS000001"_s, u"--rates"_s,
                              u"QPDep=50,QPDivers=25"_s, u"--untick"_s, u"QPDivers"_s};
    const CliRun refused = run(command);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OAd"_s).toInt(), 1);

    const CliRun done = run(command + QStringList{u"--yes"_s});
    ASSERT_EQ(done.exitCode, 0) << qPrintable(done.err);
    EXPECT_EQ(done.out,
              u"Reversement ajouté pour l'oeuvre SECONDE (W2) à l'ayant droit EDITIONS BLEUES (NS000001)\n"
              u"Reversement modifié pour l'oeuvre PREMIERE (W1) à l'ayant droit EDITIONS BLEUES (NS000001)\n"_s);
    EXPECT_EQ(db().scalar(u"SELECT QPDep FROM OAd WHERE Cocv = 'W1'"_s).toDouble(), 50);
    EXPECT_EQ(db().scalar(u"SELECT QPDivers FROM OAd WHERE Cocv = 'W1'"_s).toDouble(), 5);
    EXPECT_EQ(db().scalar(u"SELECT QPDivers FROM OAd WHERE Cocv = 'W2'"_s).toDouble(), 25);
}

TEST_P(CliPayoutRevisionTest, BadRatesUnknownHoldersAndGroupsAreRefused)
{
    EXPECT_EQ(run({u"assign-rates"_s, u"--holder"_s, u"NS000001"_s, u"--rates"_s, u"QPNul=5"_s}).exitCode, 2);
    EXPECT_NE(run({u"assign-rates"_s, u"--holder"_s, u"NS000001"_s, u"--rates"_s, u"QPDep=101"_s, u"--yes"_s})
                  .exitCode,
              0);
    EXPECT_NE(run({u"assign-rates"_s, u"--holder"_s, u"NS999999"_s, u"--rates"_s, u"QPDep=1"_s, u"--yes"_s}).exitCode,
              0);
    const CliRun noGroup = run({u"assign-rates"_s, u"--holder"_s, u"NS000001"_s, u"--group"_s, u"Absent"_s,
                                u"--rates"_s, u"QPDep=1"_s, u"--yes"_s});
    EXPECT_NE(noGroup.exitCode, 0);
    EXPECT_TRUE(noGroup.err.contains(u"Attribution annulée."_s)) << qPrintable(noGroup.err);
    EXPECT_EQ(db().scalar(u"SELECT QPDep FROM OAd WHERE Cocv = 'W1'"_s).toDouble(), 5);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OAd"_s).toInt(), 1);
}

LIRADO_ON_EVERY_ENGINE(CliPayoutRevisionTest);
