// What a statement reads besides its lines: the account, the credits of the
// period, the photocopy share, the holder's flags and the company.
#include "statements/PhotocopyShare.h"
#include "statements/StatementFixture.h"

#include <tuple>

namespace {

// Each test starts from work W1, in which holder NS000001 holds 50% of the DEP, and a 200 DEP line
// that has already been calculated. The gross total of the statement is therefore 100.
class StatementFooterTest : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        if (IsSkipped())
            return;
        work(u"W1"_s, u"LA CHANSON"_s);
        holder(u"NS000001"_s, u"DUPONT Jean"_s);
        share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 50);
        dg(u"W1"_s, 200);
        ASSERT_TRUE(calculate());
    }
    void credit(const QString& code, const QDate& date, double amount, const QString& label)
    {
        db().exec(u"INSERT INTO CreditsEx (codecle, Societe, datecredit, montant, libelle) VALUES (?, ?, ?, ?, ?)"_s,
                  {code, company, date, amount, label});
    }
    // The first half of 2005, with both of its ends counted as the sales dates of distribution
    // 669.
    const CalculationRange firstHalf{669, 669, QDate(2005, 1, 1), QDate(2005, 6, 30)};
};

} // namespace

TEST_P(StatementFooterTest, CreditsOfThePeriodCountFromTheFirstSalesDateToTheLastIncluded)
{
    credit(u"NS000001"_s, QDate(2005, 1, 1), 1, u"Avance"_s);
    credit(u"NS000001"_s, QDate(2005, 6, 30), 2, u"Prime"_s);
    credit(u"NS000001"_s, QDate(2005, 7, 1), 4, u"Trop tard"_s);
    credit(u"NS000001"_s, QDate(2005, 3, 1), 8, u"Régularisation 2002"_s);
    credit(u"NS000001"_s, QDate(2005, 3, 1), 16, u"Régularisation 2003"_s);
    credit(u"NS000002"_s, QDate(2005, 3, 1), 32, u"Un autre"_s);
    db().exec(u"INSERT INTO Comptes (Codecle, Societe, Credit, Acompte, Frais, LibelleFrais) "
              "VALUES (?, ?, ?, ?, ?, ?)"_s,
              {u"NS000001"_s, company, 10.0, 3.0, 2.0, u"Frais de port"_s});

    // Only the credits of 1 January and 30 June count: both ends are included and 1 July is not.
    // The two Régularisation credits of 1 March are not among the credits either, and NS000002's
    // credit belongs to another holder. This gives creditsex 3.
    const auto s = statement(u"NS000001"_s, {}, false, firstHalf);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->credits.size(), 2);
    EXPECT_EQ(s->credits.at(0).libelle, u"Avance"_s);
    EXPECT_DOUBLE_EQ(s->totals.creditsex, 3);
    EXPECT_DOUBLE_EQ(s->totals.totbrut, 100);
    // tot1 = gross 100 + account credit 10 - advance 3 - charges 2 + period credits 3 = 108.
    EXPECT_DOUBLE_EQ(s->totals.tot1, 100 + 10 - 3 - 2 + 3);
    EXPECT_EQ(s->account.libellefrais, u"Frais de port"_s);

    // Without sales dates no credit counts.
    const auto undated = statement(u"NS000001"_s);
    ASSERT_TRUE(undated);
    EXPECT_TRUE(undated->credits.isEmpty());
    EXPECT_DOUBLE_EQ(undated->totals.tot1, 100 + 10 - 3 - 2);
}

TEST_P(StatementFooterTest, HolderFlagsAndConfigRatesShapeTheTotals)
{
    // With AGESSA at 1% and CSG at 5,1% of 95%, the new 2000 line gives a gross of 1000. That
    // makes AGESSA 10,00 and CSG 1000 × 0,95 × 0,051 = 48,45.
    db().exec(u"UPDATE Config SET DecAgessa = ?, DecAssCsgI = ?, DecCSGI = ?, DecSeuil = ?"_s, {1.0, 95.0, 5.1, 50.0});
    db().exec(u"DELETE FROM RepartDG"_s);
    dg(u"W1"_s, 2000);
    ASSERT_TRUE(calculate());

    auto s = statement(u"NS000001"_s);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->totals.agessa, 10.00);
    EXPECT_DOUBLE_EQ(s->totals.csgi, 48.45);
    EXPECT_TRUE(s->totals.chargesShown);

    // A deceased holder owes no AGESSA, but the charges are still shown.
    db().exec(u"UPDATE AD SET Decede = TRUE WHERE CodeCle = ?"_s, {u"NS000001"_s});
    s = statement(u"NS000001"_s);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->holder.deceased);
    EXPECT_DOUBLE_EQ(s->totals.agessa, 0);
    EXPECT_TRUE(s->totals.chargesShown);

    // For a foreign holder no charges are shown, and the net equals the gross of 1000.
    db().exec(u"UPDATE AD SET Decede = FALSE, Etranger = TRUE WHERE CodeCle = ?"_s, {u"NS000001"_s});
    s = statement(u"NS000001"_s);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->totals.chargesShown);
    EXPECT_DOUBLE_EQ(s->totals.net, 1000);
}

TEST_P(StatementFooterTest, AGroupReadsTheAccountAndCreditsOfItsOwnCode)
{
    holder(u"NS000009"_s, u"GROUPE DUPONT"_s, u"IsGroupeAd"_s);
    groupOf(u"NS000009"_s, {u"NS000001"_s});
    credit(u"NS000009"_s, QDate(2005, 2, 1), 5, u"Avance du groupe"_s);
    credit(u"NS000001"_s, QDate(2005, 2, 1), 7, u"Avance du membre"_s);
    db().exec(u"INSERT INTO Comptes (Codecle, Societe, Credit) VALUES (?, ?, ?)"_s, {u"NS000009"_s, company, 20.0});
    db().exec(u"UPDATE AD SET Etranger = TRUE WHERE CodeCle = ?"_s, {u"NS000009"_s});

    // The group's statement takes the member's line, but the account credit and period credit come
    // from the group's own code. This gives 100 + 20 + 5: the member's credit of 7 does not count.
    // The foreign flag is also read from the group.
    const auto s = statement(u"NS000009"_s, {}, true, firstHalf);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lines.size(), 1);
    EXPECT_DOUBLE_EQ(s->totals.tot1, 100 + 20 + 5);
    EXPECT_TRUE(s->holder.foreign);
    EXPECT_FALSE(s->totals.chargesShown);
}

TEST_P(StatementFooterTest, AMissingCompanyIsReportedAndTheStatementGoesOn)
{
    db().exec(u"DELETE FROM Societes"_s);
    const auto s = statement(u"NS000001"_s);
    ASSERT_TRUE(s);
    // The missing company is reported once with "soc not found". The statement still carries the
    // requested company id and its totals.
    EXPECT_EQ(prompter.allTexts(), QStringList{u"soc not found"_s});
    EXPECT_EQ(s->company.id, company);
    EXPECT_DOUBLE_EQ(s->totals.totbrut, 100);

    // An unknown holder gives no statement and exactly one error text.
    EXPECT_FALSE(statement(u"NS404404"_s));
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
}

TEST_P(StatementFooterTest, PhotocopyRightsAreSharedByTheSheetMusicSharesOfTheSales)
{
    holder(u"NS000002"_s, u"MARTIN Paul"_s);
    holder(u"NS000003"_s, u"EDITIONS MAISON"_s, u"GereParLirado"_s);
    share(u"W1"_s, u"NS000001"_s, u"QPPartitions"_s, 30);
    share(u"W1"_s, u"NS000002"_s, u"QPPartitions"_s, 20);
    share(u"W1"_s, u"NS000003"_s, u"QPPartitions"_s, 50); // managed by the program: no share
    db().exec(u"INSERT INTO Produits (cocv) VALUES (?)"_s, {u"W1"_s});
    const qint64 product = db().lastInsertId(u"Produits"_s, u"id"_s);
    for (const auto& [date, type, amount] : {std::tuple{QDate(2005, 2, 1), 1, 600.0},
                                             std::tuple{QDate(2005, 3, 1), 1, 400.0},
                                             std::tuple{QDate(2005, 3, 1), 2, 999.0},
                                             std::tuple{QDate(2005, 7, 1), 1, 999.0}})
        db().exec(u"INSERT INTO Mvts (datemvt, IdProduit, TypeMvt, MontantTot) VALUES (?, ?, ?, ?)"_s,
                  {date, product, type, amount});

    // Only type 1 movements inside the period count: 600 + 400 = 1000, and half of it makes a
    // total of 500. The other holders get their sheet-music percentage of that total: 30% gives
    // 150 and 20% gives 100. The holder flagged GereParLirado gets nothing, and its 50% is not
    // passed to the others.
    const PhotocopyShare share =
        PhotocopyShare::compute(db(), PhotocopyPeriod{250, QDate(2005, 1, 1), QDate(2005, 6, 30)});
    EXPECT_DOUBLE_EQ(share.total, 1000 * 50 / 100.0);
    EXPECT_DOUBLE_EQ(share.rate, 0.5);
    EXPECT_DOUBLE_EQ(share.amountOf(u"NS000001"_s), 150);
    EXPECT_DOUBLE_EQ(share.amountOf(u"NS000002"_s), 100);
    EXPECT_DOUBLE_EQ(share.amountOf(u"NS000003"_s), 0);

    StatementCalculator calculator(db(), prompter, progress);
    StatementRequest request;
    request.company = company;
    request.holder = {u"NS000001"_s, false};
    request.options.commercialMovements = true;
    // The photocopy share is only read when it is passed in and commercial movements are asked
    // for. It adds 150 to the gross 100.
    request.photocopy = &share;
    const auto s = calculator.statement(request);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->totals.seam, 150);
    EXPECT_DOUBLE_EQ(s->totals.tot1, 100 + 150);
}

LIRADO_ON_EVERY_ENGINE(StatementFooterTest);
