// What the works of one rights holder bring in, net and weighted, on every engine.

#include "catalogue/HolderProfitability.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class HolderProfitabilityTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES ('1000000001', 'Valse'), ('1000000002', 'Automne'), "
                  u"('1000000003', 'Sans lui')"_s);
        db().exec(u"INSERT INTO parites (code, taux) VALUES ('EUR', 1), ('USD', 0.5)"_s);
    }
    void share(const QString& cocv, const QString& holder, const QString& category, double dep, double drm,
               double phono, double pap = 0, double sacem = 0)
    {
        db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qpdep, qpdrm, qpphono, qppartitions, qpdepsacem, "
                  u"qpdrmsacem, qpphonosacem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {cocv, holder, category, dep, drm, phono, pap, sacem, sacem, sacem});
    }
    void dg(const QString& cocv, double dep, double drm)
    {
        db().exec(u"INSERT INTO repartdg (numrepart, cocv, montantdep, montantdrm, signnomfic, signnumligne) "
                  u"VALUES (600, ?, ?, ?, 'F', ?)"_s,
                  {cocv, dep, drm, ++m_line});
    }
    void phono(const QString& cocv, double amount)
    {
        db().exec(u"INSERT INTO repartphono (numrepart, cocv, montant, signnomfic, signnumligne) "
                  u"VALUES (600, ?, ?, 'P', ?)"_s,
                  {cocv, amount, ++m_line});
    }
    void direct(const QString& cocv, const QString& kind, bool credit, double amount, const QString& currency,
                const QVariant& quantity = QVariant())
    {
        db().exec(u"INSERT INTO droitsdirects (cocv, typedroits, credit, montant, devise, quantite) "
                  u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                  {cocv, kind, credit, amount, currency, quantity});
    }

private:
    int m_line = 0;
};

} // namespace

TEST_P(HolderProfitabilityTest, NetCountsEachLineOncePerWorkHoweverManySharesTheHolderHas)
{
    // The holder is both author and publisher of the waltz: one line, not two.
    share(u"1000000001"_s, u"NS000001"_s, u"A"_s, 25, 20, 10);
    share(u"1000000001"_s, u"NS000001"_s, u"E"_s, 25, 30, 40);
    share(u"1000000001"_s, u"NS000002"_s, u"C"_s, 10, 10, 10);
    share(u"1000000002"_s, u"NS000001"_s, u"A"_s, 50, 50, 50, 10);
    share(u"1000000003"_s, u"NS000002"_s, u"A"_s, 100, 100, 100);
    dg(u"1000000001"_s, 100, 10);
    dg(u"1000000001"_s, 200, 0);
    phono(u"1000000001"_s, 50);
    dg(u"1000000003"_s, 999, 999);
    direct(u"1000000002"_s, u"PAP"_s, true, 10, u"EUR"_s, 3);   // 30
    direct(u"1000000002"_s, u"DEP"_s, false, 8, u"EUR"_s);      // debit: -8
    direct(u"1000000002"_s, u"DEP"_s, true, 1000, u"XXX"_s);    // unknown currency: 0
    direct(u"1000000002"_s, u"ETPAP"_s, true, 10, u"USD"_s, 2); // 10 at 0.5, twice: 10

    const QList<HolderProfitability::NetRow> rows = HolderProfitability(db()).net(u"NS000001"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].titre, u"Automne"_s);
    EXPECT_DOUBLE_EQ(rows[0].collecte, 30 - 8 + 0 + 10);
    // PAP at 10 %: 3; the debit at 50 %: -4; ETPAP has no share: 0.
    EXPECT_DOUBLE_EQ(rows[0].reverse, 3 - 4);
    EXPECT_EQ(rows[1].cocv, u"1000000001"_s);
    EXPECT_DOUBLE_EQ(rows[1].collecte, 310 + 50);
    // Rates of the waltz, all holders: DEP 60, DRM 60, phono 60.
    EXPECT_DOUBLE_EQ(rows[1].reverse, 300 * 0.6 + 10 * 0.6 + 50 * 0.6);
    EXPECT_DOUBLE_EQ(rows[1].net(), rows[1].collecte - rows[1].reverse);

    EXPECT_TRUE(HolderProfitability(db()).net(u"NS999999"_s).isEmpty()) << "a holder without shares";
}

TEST_P(HolderProfitabilityTest, WeightedGivesTheHolderItsPartAmongTheAuthors)
{
    share(u"1000000001"_s, u"NS000001"_s, u"A"_s, 0, 0, 0, 0, 25);
    share(u"1000000001"_s, u"NS000002"_s, u"C"_s, 0, 0, 0, 0, 25);
    share(u"1000000001"_s, u"NS000003"_s, u"E"_s, 0, 0, 0, 0, 50);
    // Only publishers hold SACEM shares of this one.
    share(u"1000000002"_s, u"NS000001"_s, u"E"_s, 0, 0, 0, 0, 50);
    share(u"1000000002"_s, u"NS000003"_s, u"SE"_s, 0, 0, 0, 0, 50);
    dg(u"1000000001"_s, 100, 40);
    dg(u"1000000001"_s, 100, 0);
    phono(u"1000000001"_s, 10);
    dg(u"1000000002"_s, 500, 500);

    const QList<HolderProfitability::WeightedRow> rows = HolderProfitability(db()).weighted(u"NS000001"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].cocv, u"1000000002"_s);
    EXPECT_DOUBLE_EQ(rows[0].dep.montant, 0);
    EXPECT_DOUBLE_EQ(rows[0].dep.taux, 0);
    EXPECT_DOUBLE_EQ(rows[0].total(), 0);
    EXPECT_DOUBLE_EQ(rows[1].dep.montant, 100);
    EXPECT_DOUBLE_EQ(rows[1].dep.taux, 50);
    EXPECT_DOUBLE_EQ(rows[1].drm.montant, 20);
    EXPECT_DOUBLE_EQ(rows[1].phono.montant, 5);
    EXPECT_DOUBLE_EQ(rows[1].total(), 125);
    EXPECT_TRUE(HolderProfitability(db()).weighted(u"NS999999"_s).isEmpty());
}

LIRADO_ON_EVERY_ENGINE(HolderProfitabilityTest);
