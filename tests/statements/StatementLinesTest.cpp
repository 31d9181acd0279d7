// The estimate and stage 2: which lines a rights holder's statement gets, with
// which percentage and amount due.
#include "statements/StatementFixture.h"

namespace {

// Gives every test one work, W1 "LA CHANSON", and two holders. Each test then adds its shares and
// distributions, and must call calculate() before lines() or estimateOf() read anything.
class StatementLinesTest : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        // Returns at once when the base SetUp has skipped the test, so no rows are written for it.
        if (IsSkipped())
            return;
        work(u"W1"_s, u"LA CHANSON"_s);
        holder(u"NS000001"_s, u"DUPONT Jean"_s);
        holder(u"NS000002"_s, u"MARTIN Paul"_s);
    }
    // Keeps the du of each line in the order lines() returned them, so one EXPECT_EQ checks the
    // count, the order and every amount together.
    static QList<double> dues(const QList<StatementLine>& lines)
    {
        QList<double> values;
        for (const StatementLine& l : lines)
            values << l.du;
        return values;
    }
};

} // namespace

TEST_P(StatementLinesTest, TheShareBoundToThePaidHolderGivesItsPercentageButNeedsAnUnboundOne)
{
    // SACEM paid SA123456 on the first line and SA999999 on the second.
    // "Without payee" is an empty payee as well as a null one.
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 30, QString(QLatin1StringView("")));
    // Two lines follow from these rows. The 100 paid to 000123456 falls to the share bound to
    // SA123456: 80 % of 100 = 80. The 10 paid to 000999999 falls to the unbound share: 30 % of 10
    // = 3. The 30 % line is expected first.
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 80, u"SA123456"_s);
    dg(u"W1"_s, 100, 0, u"000123456"_s);
    dg(u"W1"_s, 10, 0, u"000999999"_s);
    ASSERT_TRUE(calculate());

    const auto result = lines(u"NS000001"_s);
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(result.at(0).qp, 30);
    EXPECT_DOUBLE_EQ(result.at(0).du, 3);
    EXPECT_EQ(result.at(1).qp, 80);
    EXPECT_DOUBLE_EQ(result.at(1).du, 80);

    // The estimate takes the bound share alone where SACEM paid its payee,
    // every share elsewhere.
    EXPECT_DOUBLE_EQ(estimateOf(u"NS000001"_s), 80 + 3 + 8);

    // Without the unbound share the holder gets no line at all.
    db().exec(u"DELETE FROM OAd WHERE COALESCE(CodeCle_payee, '') = ''"_s);
    // Recalculates after the delete. With only the bound share left, even the 100 paid to its own
    // payee gives no line.
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(lines(u"NS000001"_s).isEmpty());
}

TEST_P(StatementLinesTest, AShareBoundToThePaidHolderWithNoPercentagePaysNothingOnItsLines)
{
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 30);
    share(u"W1"_s, u"NS000001"_s, u"QPDrm"_s, 40, u"SA123456"_s); // kept for DEP too, at 0 %
    dg(u"W1"_s, 100, 0, u"000123456"_s);
    dg(u"W1"_s, 10, 0, u"000999999"_s);
    // The 100 paid to the bound holder goes to the share that has no QPDep. Only the 10 paid
    // elsewhere gives a due, 30 % of 10 = 3, so there is a single line.
    ASSERT_TRUE(calculate());

    EXPECT_EQ(dues(lines(u"NS000001"_s)), QList<double>{3});
}

TEST_P(StatementLinesTest, DirectRightsHaveNoPayeeSoNoBoundShareTakesThem)
{
    share(u"W1"_s, u"NS000001"_s, u"QPDivers"_s, 40);
    share(u"W1"_s, u"NS000002"_s, u"QPDivers"_s, 60, u"SA123456"_s);
    // Direct rights carry no payee. The estimate therefore splits the 100 between both shares, 40
    // and 60. lines() gives NS000002 nothing, because its only share is bound and no unbound one
    // stands beside it.
    direct(u"W1"_s, u"DIV"_s, 100);
    ASSERT_TRUE(calculate());

    EXPECT_DOUBLE_EQ(estimateOf(u"NS000001"_s), 40);
    EXPECT_DOUBLE_EQ(estimateOf(u"NS000002"_s), 60);
    EXPECT_EQ(dues(lines(u"NS000001"_s)), QList<double>{40});
    EXPECT_TRUE(lines(u"NS000002"_s).isEmpty());
}

TEST_P(StatementLinesTest, APrecompteShareIsPaidOnTheWholeAmountTheOthersOnWhatRemains)
{
    // The trailing true makes NS000001's 10 % share a précompte. It is paid on the whole 100,
    // giving 10. NS000002's 50 % then applies to the 90 left, giving 45.
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 10, {}, true);
    share(u"W1"_s, u"NS000002"_s, u"QPDep"_s, 50);
    dg(u"W1"_s, 100);
    ASSERT_TRUE(calculate());

    const auto first = lines(u"NS000001"_s);
    ASSERT_EQ(first.size(), 1);
    EXPECT_DOUBLE_EQ(first.at(0).montant, 100);
    EXPECT_DOUBLE_EQ(first.at(0).du, 10.00);
    const auto second = lines(u"NS000002"_s);
    ASSERT_EQ(second.size(), 1);
    EXPECT_DOUBLE_EQ(second.at(0).montant, 90);
    EXPECT_DOUBLE_EQ(second.at(0).du, 45.00);
    // The estimate ignores the précompte rule.
    EXPECT_DOUBLE_EQ(estimateOf(u"NS000002"_s), 50);
}

TEST_P(StatementLinesTest, EachOptionLeavesOutItsLines)
{
    db().exec(u"INSERT INTO Rubriques (code, nom, smallscode) VALUES (?, ?, ?)"_s,
              {779, u"COPIE PRIVEE SONORE"_s, u"779"_s});
    // Each source gets a distinct power of two, so each expected total names exactly the lines
    // kept: 1 is the SACEM distribution, 2 the private-copy phono (quantity 0), 4 the phono with a
    // quantity, 8 the direct right and 16 the sale.
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 100);
    share(u"W1"_s, u"NS000001"_s, u"QPPhono"_s, 100);
    share(u"W1"_s, u"NS000001"_s, u"QPDivers"_s, 100);
    share(u"W1"_s, u"NS000001"_s, u"QPPartitions"_s, 100);
    dg(u"W1"_s, 1);
    phono(u"W1"_s, 2, 0, false, u"000123456"_s, u"779"_s); // private copy: quantity 0
    phono(u"W1"_s, 4, 3, false, u"000123456"_s, u"779"_s); // a quantity: not private copy
    direct(u"W1"_s, u"DIV"_s, 8);
    db().exec(u"INSERT INTO Produits (cocv) VALUES (?)"_s, {u"W1"_s});
    // Gives movement type 1 the QPToUse PAP. The 16.0 sale is dated 2005-02-01, inside the
    // 2005-01-01 to 2005-07-01 range passed to calculate().
    db().exec(u"UPDATE TypeMvts SET QPToUse = ? WHERE id = 1"_s, {u"PAP"_s});
    db().exec(u"INSERT INTO Mvts (datemvt, IdProduit, TypeMvt, MontantTot) VALUES (?, ?, ?, ?)"_s,
              {QDate(2005, 2, 1), db().lastInsertId(u"Produits"_s, u"id"_s), 1, 16.0});
    ASSERT_TRUE(calculate({669, 669, QDate(2005, 1, 1), QDate(2005, 7, 1)}));

    const auto total = [&](StatementOptions options) {
        return statementlines::grossTotal(lines(u"NS000001"_s, options));
    };
    struct Case {
        const char* name;
        StatementOptions options;
        double expected;
    };
    // Read from the expected sums: the default leaves the sale out; "no SACEM" keeps only 8 + 16;
    // "no direct rights" drops the sale as well; "private copy ignored" drops only the 2.
    const Case cases[] = {
        {"default: no sales", {}, 1 + 2 + 4 + 8},
        {"with sales", {true, true, true, false}, 1 + 2 + 4 + 8 + 16},
        {"no SACEM", {false, true, true, false}, 8 + 16},
        {"no direct rights", {true, false, false, false}, 1 + 2 + 4},
        {"private copy ignored", {true, true, false, true}, 1 + 4 + 8},
    };
    // Streams the case name so that a failure says which option set went wrong.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(total(c.options), c.expected) << c.name;
}

TEST_P(StatementLinesTest, AGroupGathersTheLinesOfItsMembersUnderTheirOwnCodes)
{
    holder(u"NS000009"_s, u"GROUPE DUPONT"_s, u"IsGroupeAd"_s);
    groupOf(u"NS000009"_s, {u"NS000001"_s, u"NS000002"_s});
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 30);
    share(u"W1"_s, u"NS000002"_s, u"QPDep"_s, 20);
    dg(u"W1"_s, 100);
    // A bound share of one member, an unbound one of the other: looked for
    // among all members independently.
    work(u"W2"_s, u"LA DEUXIEME"_s);
    // NS000002's bound 70 % DRM share takes W2's 50, giving 35. No DRM line is expected for
    // NS000001, even though the unbound share that lets the bound one apply is NS000001's.
    share(u"W2"_s, u"NS000002"_s, u"QPDrm"_s, 70, u"SA123456"_s);
    share(u"W2"_s, u"NS000001"_s, u"QPDrm"_s, 10);
    dg(u"W2"_s, 0, 50);
    ASSERT_TRUE(calculate());

    // The third argument asks for the group's statement: its members' lines under their own
    // codecle, in no fixed order, hence the sort below.
    const auto result = lines(u"NS000009"_s, {}, true);
    ASSERT_EQ(result.size(), 3);
    QStringList seen;
    for (const StatementLine& l : result)
        seen << l.type + u' ' + l.codecle + u' ' + QString::number(l.du);
    seen.sort();
    EXPECT_EQ(seen, (QStringList{u"DEP NS000001 30"_s, u"DEP NS000002 20"_s, u"DRM NS000002 35"_s}));

    // A holder that is not a group can't be asked for as one.
    EXPECT_FALSE(statement(u"NS000001"_s, {}, true));
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
}

TEST_P(StatementLinesTest, LinesCarryTheWorkAndAreOrderedByTitleCodePeriodTypeAndProvenance)
{
    work(u"W0"_s, u"A PREMIERE"_s);
    share(u"W0"_s, u"NS000001"_s, u"QPDep"_s, 50);
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 50);
    share(u"W1"_s, u"NS000001"_s, u"QPDrm"_s, 50);
    // Four lines are expected. W0's title "A PREMIERE" sorts first. On W1, the line with
    // repartorigine 601 comes before those of 669, then DEP comes before DRM.
    dg(u"W1"_s, 0, 4, u"000123456"_s, 669, 669);
    dg(u"W1"_s, 2, 0, u"000123456"_s, 669, 669);
    dg(u"W1"_s, 6, 0, u"000123456"_s, 669, 601, u"FILM"_s);
    dg(u"W0"_s, 8);
    ASSERT_TRUE(calculate());

    const auto result = lines(u"NS000001"_s);
    ASSERT_EQ(result.size(), 4);
    EXPECT_EQ(result.at(0).cocv, u"W0"_s);
    EXPECT_EQ(result.at(1).repartorigine, u"601"_s);
    EXPECT_EQ(result.at(2).type, u"DEP"_s);
    EXPECT_EQ(result.at(3).type, u"DRM"_s);
    EXPECT_EQ(result.at(3).titre, u"LA CHANSON"_s);
    EXPECT_EQ(result.at(3).nomsauteurs, u"auteurs saisis"_s);
    EXPECT_EQ(result.at(3).codecle, u"NS000001"_s);
}

TEST_P(StatementLinesTest, TheEstimateRoundsHalfUpPerCompanyAndHolderAndSkipsWorksWithoutCompany)
{
    const int other = addCompany(u"Autre société"_s);
    work(u"W2"_s, u"AILLEURS"_s, other);
    // A null int QVariant leaves W3 with no company, so its 100 never reaches the estimate.
    work(u"W3"_s, u"SANS SOCIETE"_s, QVariant(QMetaType::fromType<int>()));
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 50);
    share(u"W2"_s, u"NS000001"_s, u"QPDep"_s, 50);
    share(u"W3"_s, u"NS000001"_s, u"QPDep"_s, 50);
    share(u"W1"_s, u"NS000002"_s, u"QPDep"_s, 50);
    dg(u"W1"_s, 0.25);  // 0.125 each: half up to 0.13
    dg(u"W2"_s, 3);
    dg(u"W3"_s, 100);
    const auto calculation = calculate();
    ASSERT_TRUE(calculation);

    QStringList rows;
    for (const EstimateRow& row : calculation->estimate)
        rows << QString::number(row.company == company ? 1 : 2) + u' ' + row.nom + u' '
                + QString::number(row.amount, 'f', 2);
    EXPECT_EQ(rows, (QStringList{u"1 DUPONT Jean 0.13"_s, u"1 MARTIN Paul 0.13"_s, u"2 DUPONT Jean 1.50"_s}));
}

LIRADO_ON_EVERY_ENGINE(StatementLinesTest);
