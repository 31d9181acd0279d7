// A half cent on paper, on every engine: the same amounts stored in different
// orders give the same estimate, statement totals and closing, to the bit, and
// their cents are those of a hand computation (issue 24).
#include "core/FrenchFormat.h"
#include "core/Money.h"
#include "statements/HalfYearClosing.h"
#include "statements/StatementFixture.h"

#include <array>

namespace {

// Half of these four amounts is 21.265 + 9.575 + 12.05 + 20.475 = 63.365 on
// paper. Added as doubles, the halves give 63.364999999999995, 63.365 or
// 63.36500000000001 depending on the order: a sum taken by the engine rounded
// to 63.36 or 63.37 as it pleased.
constexpr std::array<double, 4> kAmounts{42.53, 19.15, 24.1, 40.95};
// Orders of insertion that give each of the three doubles above.
const std::array<std::array<int, 4>, 6> kOrders{{
    {0, 1, 2, 3},
    {0, 1, 3, 2},
    {0, 3, 2, 1},
    {3, 2, 1, 0},
    {2, 3, 1, 0},
    {1, 0, 3, 2},
}};

class HalfCentTest : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        if (IsSkipped())
            return;
        // No deduction, and a threshold that keeps the whole net as a credit.
        db().exec(u"UPDATE Config SET DecAgessa = 0, DecCSGI = 0, DecCSGNI = 0, DecRDS = 0, DecSeuil = 1000"_s);
        holder(kGeneral, u"Demi Centime"_s);
        work(u"W1"_s, u"Une chanson"_s);
        share(u"W1"_s, kGeneral, u"QPDep"_s, 50);
        // The other holder gets the same amounts from the three sources the
        // closing reads apart: general rights, phono and direct rights.
        holder(kMixed, u"Trois Sources"_s);
        work(u"W2"_s, u"Une autre chanson"_s);
        share(u"W2"_s, kMixed, u"QPDep"_s, 50);
        db().exec(u"UPDATE OAd SET QPPhono = 50, QPDivers = 50 WHERE Cocv = ?"_s, {u"W2"_s});
    }

    // The lines stored anew, in the given order.
    void store(const std::array<int, 4>& order)
    {
        db().exec(u"DELETE FROM RepartDG"_s);
        db().exec(u"DELETE FROM RepartPhono"_s);
        db().exec(u"DELETE FROM DroitsDirects"_s);
        for (int i : order) {
            dg(u"W1"_s, kAmounts.at(i));
            if (i < 2)
                dg(u"W2"_s, kAmounts.at(i));
            else if (i == 2)
                phono(u"W2"_s, kAmounts.at(i), 1);
            else
                direct(u"W2"_s, u"DIV"_s, kAmounts.at(i));
        }
    }

    struct Results {
        double estimate = -1;
        double totbrut = -1;
        double montant = -1;
        double du = -1;
        double ncredit = -1;
    };
    Results resultsOf(const QString& code)
    {
        Results r;
        r.estimate = estimateOf(code);
        if (const std::optional<HolderStatement> s = statement(code))
            r.totbrut = s->totals.totbrut;
        if (const std::optional<ClosingList> list = HalfYearClosing(db(), prompter, progress).calculate(669, 669))
            for (const ClosingRow& row : list->rows)
                if (row.codecle == code) {
                    r.montant = row.montant;
                    r.du = row.du;
                    r.ncredit = row.ncredit;
                }
        return r;
    }

    const QString kGeneral = u"HC000001"_s;
    const QString kMixed = u"HC000002"_s;
};

} // namespace

TEST_P(HalfCentTest, TheOrderOfTheLinesChangesNoCent)
{
    for (const QString& code : {kGeneral, kMixed}) {
        std::optional<Results> first;
        for (const std::array<int, 4>& order : kOrders) {
            store(order);
            const Results r = resultsOf(code);
            const std::string where = code.toStdString() + " order " + std::to_string(order[0])
                + std::to_string(order[1]) + std::to_string(order[2]) + std::to_string(order[3]);
            // As on paper: the estimate rounds half up, the rest ties to even.
            EXPECT_EQ(r.estimate, 63.37) << where;
            EXPECT_EQ(money::roundCents(r.totbrut), 63.36) << where;
            EXPECT_EQ(frenchformat::amount(r.totbrut), u"63,36"_s) << where;
            EXPECT_EQ(money::roundCents(r.montant), 63.36) << where;
            EXPECT_EQ(money::roundCents(r.du), 63.36) << where;
            EXPECT_EQ(money::roundCents(r.ncredit), 63.36) << where;
            EXPECT_EQ(frenchformat::amount(r.montant), u"63,36"_s) << where;
            if (!first) {
                first = r;
                continue;
            }
            // The very same doubles, whatever the order.
            EXPECT_EQ(r.estimate, first->estimate) << where;
            EXPECT_EQ(r.totbrut, first->totbrut) << where;
            EXPECT_EQ(r.montant, first->montant) << where;
            EXPECT_EQ(r.du, first->du) << where;
            EXPECT_EQ(r.ncredit, first->ncredit) << where;
        }
        EXPECT_TRUE(prompter.allTexts().isEmpty()) << qPrintable(prompter.allTexts().join(u'\n'));
    }
}

TEST_P(HalfCentTest, TheClosingWritesTheCentOfAHandComputation)
{
    store(kOrders[2]);
    const std::optional<ClosingList> list = HalfYearClosing(db(), prompter, progress).calculate(669, 669);
    ASSERT_TRUE(list) << qPrintable(prompter.allTexts().join(u'\n'));
    EXPECT_EQ(HalfYearClosing(db(), prompter, progress).apply(*list), HalfYearClosing::Outcome::Applied);
    QSqlQuery q = db().select(u"SELECT Codecle, Credit, Acompte FROM Comptes ORDER BY Codecle"_s);
    QStringList accounts;
    while (q.next())
        accounts << q.value(0).toString() + u' ' + QString::number(q.value(1).toDouble(), 'f', 2) + u' '
                + QString::number(q.value(2).toDouble(), 'f', 2);
    EXPECT_EQ(accounts, (QStringList{u"HC000001 63.36 0.00"_s, u"HC000002 63.36 0.00"_s}));
}

LIRADO_ON_EVERY_ENGINE(HalfCentTest);
