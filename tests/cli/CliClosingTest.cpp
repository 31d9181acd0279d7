// The half-year closing through the batch program: the list as CSV, and the
// accounts written with --apply, asked again (and refused without --yes) for
// a range already closed.
#include "cli/CliFixture.h"

namespace {

class CliClosingTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        db().exec(u"INSERT INTO Societes (Nom) VALUES (?)"_s, {u"Editions Tivane"_s});
        company = QString::number(db().lastInsertId(u"Societes"_s, u"Id"_s));
        db().exec(u"UPDATE Config SET DecAgessa = 1, DecCSGI = 5.1, DecCSGNI = 2.4, DecRDS = 0.5, DecSeuil = 150"_s);
        earning(u"NS000001"_s, u"DUPONT, Jean"_s, 100);
        earning(u"NS000002"_s, u"MARTIN Paul"_s, 50);
        earning(u"NS000003"_s, u"ZOLA Emile"_s, 1000);
        db().exec(u"INSERT INTO Comptes (Codecle, Societe, Credit, Acompte, Frais) VALUES (?, ?, ?, ?, ?)"_s,
                  {u"NS000002"_s, company.toInt(), 0.0, 80.0, 0.0});
    }
    void earning(const QString& code, const QString& name, double gross)
    {
        const QString cocv = u"W"_s + code;
        db().exec(u"INSERT INTO AD (CodeCle, Nom) VALUES (?, ?)"_s, {code, name});
        db().exec(u"INSERT INTO OEU (Cocv, TitreLong, Societe) VALUES (?, ?, ?)"_s,
                  {cocv, u"OEUVRE"_s, company.toInt()});
        db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, QPDep) VALUES (?, ?, ?, ?)"_s,
                  {cocv, code, u"A"_s, 100.0});
        db().exec(u"INSERT INTO RepartDG (NumRepart, RepartOrigine, COCV, CodeAD, MontantDEP) VALUES (?, ?, ?, ?, ?)"_s,
                  {669, 669, cocv, u"000123456"_s, gross});
    }
    QString accounts()
    {
        QStringList rows;
        QSqlQuery q = db().select(u"SELECT Codecle, Credit, Acompte FROM Comptes ORDER BY Codecle"_s);
        while (q.next())
            rows << q.value(0).toString() + u'=' + QString::number(q.value(1).toDouble(), 'f', 2) + u'/'
                    + QString::number(q.value(2).toDouble(), 'f', 2);
        return rows.join(u' ');
    }

    QString company;
};

} // namespace

TEST_P(CliClosingTest, ListIsPrintedAndWrittenOnlyWithApply)
{
    const CliRun list = run({u"close"_s, u"--from"_s, u"669"_s, u"--to"_s, u"669"_s});
    ASSERT_EQ(list.exitCode, 0) << qPrintable(list.err);
    const QString c = company;
    EXPECT_EQ(list.out, u"socid,soc,codecle,nom,montant,ocredit,oacompte,du,ncredit,nacompte\n"_s
                            + c + u",Editions Tivane,NS000001,\"DUPONT, Jean\",100.00,0.00,0.00,100.00,100.00,0.00\n"_s
                            + c + u",Editions Tivane,NS000002,MARTIN Paul,50.00,0.00,80.00,-30.00,0.00,30.00\n"_s
                            + c + u",Editions Tivane,NS000003,ZOLA Emile,1000.00,0.00,0.00,922.00,0.00,0.00\n"_s);
    EXPECT_EQ(accounts(), u"NS000002=0.00/80.00"_s) << "without --apply nothing is written";

    const CliRun applied = run({u"close"_s, u"--from"_s, u"669"_s, u"--to"_s, u"669"_s, u"--apply"_s});
    ASSERT_EQ(applied.exitCode, 0) << qPrintable(applied.err);
    EXPECT_EQ(applied.out, list.out);
    EXPECT_EQ(accounts(), u"NS000001=100.00/0.00 NS000002=0.00/30.00"_s);

    // Once more: the question gets the safe answer unless --yes.
    const CliRun refused = run({u"close"_s, u"--from"_s, u"669"_s, u"--to"_s, u"669"_s, u"--apply"_s});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(u"Ces répartitions ont déjà été clôturées"_s)) << qPrintable(refused.err);
    EXPECT_TRUE(refused.err.contains(u"Les comptes n'ont pas été mis à jour."_s)) << qPrintable(refused.err);
    EXPECT_EQ(accounts(), u"NS000001=100.00/0.00 NS000002=0.00/30.00"_s);

    const CliRun forced =
        run({u"close"_s, u"--from"_s, u"669"_s, u"--to"_s, u"669"_s, u"--apply"_s, u"--yes"_s});
    ASSERT_EQ(forced.exitCode, 0) << qPrintable(forced.err);
    // The credit of 100 counted again brings the first holder over the threshold.
    EXPECT_EQ(accounts(), u"NS000002=20.00/0.00"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Clotures"_s).toInt(), 2);
}

TEST_P(CliClosingTest, WrongUsageIsTold)
{
    EXPECT_EQ(run({u"close"_s}).exitCode, 2);
    EXPECT_EQ(run({u"close"_s, u"--from"_s, u"x"_s, u"--to"_s, u"669"_s}).exitCode, 2);
    EXPECT_EQ(run({u"close"_s, u"--from"_s, u"669"_s, u"--to"_s, u"669"_s, u"--force"_s}).exitCode, 2);
    const CliRun reversed = run({u"close"_s, u"--from"_s, u"670"_s, u"--to"_s, u"669"_s});
    EXPECT_EQ(reversed.exitCode, 1);
    EXPECT_TRUE(reversed.err.contains(u"La première répartition doit précéder la dernière."_s));
}

LIRADO_ON_EVERY_ENGINE(CliClosingTest);
