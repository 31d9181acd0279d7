// The account tools of the batch program: the balance of a period as CSV and
// the two calculators.
#include "cli/CliFixture.h"

namespace {

// Each test starts from a database built by the program's own create-db command; a failure there
// stops the test.
class CliAccountTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
    }
};

} // namespace

TEST_P(CliAccountTest, BalanceOfAPeriodIsPrintedAsCsv)
{
    // The period covers distributions 669 to 670 and the first half of 2025.
    db().exec(u"INSERT INTO periodes (repartmin, repartmax, datemin, datemax, libelle, annee, seamarepartir) "
              u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
              {669, 670, QDate(2025, 1, 1), QDate(2025, 6, 30), u"1er semestre 2025"_s, 2025, 0.0});
    const int period = db().scalar(u"SELECT MAX(id_periode) FROM periodes"_s).toInt();
    // Only the two rights holders inserted here are listed.
    db().exec(u"DELETE FROM ad"_s);
    db().exec(u"INSERT INTO ad (codecle, nom) VALUES (?, ?)"_s, {u"NS000002"_s, u"Martin, Paul"_s});
    db().exec(u"INSERT INTO ad (codecle, nom) VALUES (?, ?)"_s, {u"NS000001"_s, u"Dupont"_s});
    // Dupont's credit is 100 and fees 10, giving credits of 100 − 10 = 90; the 40 payment dated
    // March 2025 falls inside the period as debits; his 50 % of the 200 in rights adds 100, so the
    // balance is 90 + 100 − 40 = 150.
    db().exec(u"INSERT INTO comptes (codecle, societe, lastbrut, frais) VALUES (?, ?, ?, ?)"_s,
              {u"NS000001"_s, 1, 100.0, 10.0});
    db().exec(u"INSERT INTO tmpdroits (cocv, typedroits, montant) VALUES (?, ?, ?)"_s, {u"W1"_s, 1, 200.0});
    db().exec(u"INSERT INTO tmpquoteparts (cocv, codecle, typedroits, qp) VALUES (?, ?, ?, ?)"_s,
              {u"W1"_s, u"NS000001"_s, 1, 50.0});
    db().exec(u"INSERT INTO reglements (codecle, datemvt, montantbrut) VALUES (?, ?, ?)"_s,
              {u"NS000001"_s, QDate(2025, 3, 1), 40.0});

    const CliRun balance = run({u"balance"_s, u"--period"_s, QString::number(period)});
    ASSERT_EQ(balance.exitCode, 0) << qPrintable(balance.err);
    // Dupont is listed first although inserted second, and "Martin, Paul" is quoted because it
    // contains a comma.
    EXPECT_EQ(balance.out, u"nom,codecle,credit,credits,debits,solde,ventes,partseam\n"
                           u"Dupont,NS000001,100.00,90.00,40.00,150.00,0.00,0.00\n"
                           u"\"Martin, Paul\",NS000002,0.00,0.00,0.00,0.00,0.00,0.00\n"_s);

    // An unknown period gives exit code 1; a missing or non-numeric period gives 2.
    const CliRun unknown = run({u"balance"_s, u"--period"_s, QString::number(period + 1)});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(u"Aucune période"_s)) << qPrintable(unknown.err);
    EXPECT_EQ(run({u"balance"_s}).exitCode, 2);
    EXPECT_EQ(run({u"balance"_s, u"--period"_s, u"x"_s}).exitCode, 2);
}

TEST_P(CliAccountTest, NetGrossUsesTheSettingsOfTheDatabase)
{
    // The database's settings are changed before the run and the result is expected to follow
    // them.
    db().exec(u"UPDATE config SET decagessa = 0, deccsgi = 0, deccsgni = 0, decrds = 0"_s);
    const CliRun result = run({u"net-gross"_s, u"100,8"_s});
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
    EXPECT_EQ(result.out, u"brut=100\nnet=101.6064\n"_s);
    EXPECT_EQ(run({u"net-gross"_s, u"cent"_s}).exitCode, 2);
    EXPECT_EQ(run({u"net-gross"_s}).exitCode, 2);
    // Read as numbers by the conversion, but no amount.
    for (const QString& notAnAmount : {u"inf"_s, u"-inf"_s, u"nan"_s, u"1e999"_s}) {
        const CliRun refused = run({u"net-gross"_s, notAnAmount});
        EXPECT_EQ(refused.exitCode, 2) << qPrintable(notAnAmount);
        EXPECT_EQ(refused.err, u"Erreur : Le montant à convertir n'est pas un nombre : "_s + notAnAmount + u'\n');
        EXPECT_TRUE(refused.out.isEmpty()) << qPrintable(refused.out);
    }
}

TEST_P(CliAccountTest, RepartPeriodGivesTheQuarter)
{
    const CliRun quarter = run({u"repart-period"_s, u"580"_s});
    ASSERT_EQ(quarter.exitCode, 0) << qPrintable(quarter.err);
    EXPECT_EQ(quarter.out, u"periode=04/2002\ndebut=01/10/2002\nfin=31/12/2002\n"_s);
    // Distribution 120 gives "Anté." with 30/12/1899 as both start and end.
    EXPECT_EQ(run({u"repart-period"_s, u"120"_s}).out, u"periode=Anté.\ndebut=30/12/1899\nfin=30/12/1899\n"_s);
    // Distribution 1000 and a non-numeric argument are both refused with exit code 2.
    EXPECT_EQ(run({u"repart-period"_s, u"1000"_s}).exitCode, 2);
    EXPECT_EQ(run({u"repart-period"_s, u"abc"_s}).exitCode, 2);
}

// Instantiates the tests above once per database engine.
LIRADO_ON_EVERY_ENGINE(CliAccountTest);
