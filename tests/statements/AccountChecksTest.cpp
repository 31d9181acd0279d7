// The checks of what the society paid over a range of distributions: the
// advances it took back, and whether each work's amounts were shared out in
// full, on every engine.

#include "core/Database.h"
#include "core/Progress.h"
#include "core/report/ReportRenderer.h"
#include "statements/AdvanceRepayments.h"
#include "statements/PayoutVerificationReport.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AccountChecksTest : public CurrentDatabaseTest {
protected:
    void general(int repart, const QString& cocv, double dep, double drm, const QString& origin = u"000000000"_s,
                 const QString& originName = {})
    {
        db().exec(u"INSERT INTO repartdg (numrepart, cocv, montantdep, montantdrm, adorigine, nomadorigine) "
                  u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                  {repart, cocv, dep, drm, origin, originName});
    }
    void phono(int repart, const QString& cocv, double amount, const QString& origin = u"000000000"_s,
               const QString& originName = {})
    {
        db().exec(u"INSERT INTO repartphono (numrepart, cocv, montant, adorigine, nomadorigine) "
                  u"VALUES (?, ?, ?, ?, ?)"_s,
                  {repart, cocv, amount, origin, originName});
    }
    void work(const QString& cocv, const QString& title, const QVariant& company)
    {
        db().exec(u"INSERT INTO oeu (cocv, titrelong, societe) VALUES (?, ?, ?)"_s, {cocv, title, company});
    }
    void share(const QString& cocv, const QString& key, double dep, double drm, double pho)
    {
        db().exec(u"INSERT INTO oad (cocv, codecle, qpdep, qpdrm, qpphono) VALUES (?, ?, ?, ?, ?)"_s,
                  {cocv, key, dep, drm, pho});
    }
    void holder(const QString& key, const QString& name)
    {
        db().exec(u"INSERT INTO ad (codecle, nom) VALUES (?, ?)"_s, {key, name});
    }
    int company(const QString& name)
    {
        db().exec(u"INSERT INTO societes (nom) VALUES (?)"_s, {name});
        return int(db().lastInsertId(u"societes"_s, u"id"_s));
    }

    payoutverification::Verification verify(int first, int last)
    {
        SilentProgress progress;
        return payoutverification::compute(db(), first, last, progress);
    }
};

} // namespace

TEST_P(AccountChecksTest, AdvanceRepaymentsAreSummedPerHolderOfOrigin)
{
    phono(600, u"W1"_s, 10.0, u"123456789"_s, u"EDITIONS A"_s);
    phono(601, u"W2"_s, 5.5, u"123456789"_s, u"EDITIONS A"_s);
    phono(601, u"W2"_s, 99.0); // names nobody
    phono(602, u"W2"_s, 1000.0, u"123456789"_s, u"EDITIONS A"_s); // out of the range
    general(600, u"W1"_s, 3.0, 4.0, u"987654321"_s, u"EDITIONS B"_s);
    general(601, u"W1"_s, 1.0, 0.5, u"987654321"_s, u"EDITIONS B"_s);
    general(600, u"W1"_s, 50.0, 50.0);
    general(599, u"W1"_s, 70.0, 70.0, u"987654321"_s, u"EDITIONS B"_s);

    const advancerepayments::Repayments r = advancerepayments::compute(db(), 600, 601);
    ASSERT_EQ(r.phono.size(), 1);
    EXPECT_EQ(r.phono.first().adOrigine, u"123456789"_s);
    EXPECT_EQ(r.phono.first().nomAdOrigine, u"EDITIONS A"_s);
    EXPECT_DOUBLE_EQ(r.phono.first().montant, 15.5);
    ASSERT_EQ(r.general.size(), 1) << "a line of origin 000000000 is not listed";
    EXPECT_DOUBLE_EQ(r.general.first().dep, 4.0);
    EXPECT_DOUBLE_EQ(r.general.first().drm, 4.5);
    EXPECT_DOUBLE_EQ(r.general.first().total(), 8.5);

    const QList<QStringList> pages = ReportRenderer::pageTexts(advancerepayments::report(r));
    ASSERT_EQ(pages.size(), 2) << "phono first, then general rights, each on its pages";
    EXPECT_TRUE(pages.at(0).contains(u"Liste des remboursements d'avances"_s));
    EXPECT_TRUE(pages.at(0).contains(u"Remboursements droits phono"_s));
    EXPECT_TRUE(pages.at(0).contains(u"15,50"_s));
    EXPECT_TRUE(pages.at(1).contains(u"Remboursements droits généraux"_s));
    EXPECT_TRUE(pages.at(1).contains(u"8,50"_s));
    EXPECT_TRUE(pages.at(1).contains(u"Page 2 sur 2"_s));
}

TEST_P(AccountChecksTest, PayoutsShortOfWhatWasCollectedAreFlagged)
{
    const int soc = company(u"Editions Tivane"_s);
    work(u"W1"_s, u"Automne"_s, soc);
    work(u"W2"_s, u"Bal"_s, soc);
    work(u"W3"_s, u"Cerises"_s, QVariant(QMetaType::fromType<int>()));
    holder(u"NS000001"_s, u"Dupont"_s);
    holder(u"NS000002"_s, u"Martin"_s);
    holder(u"NS000003"_s, u"Albert"_s);

    general(600, u"W1"_s, 100.0, 40.0);
    phono(600, u"W1"_s, 20.0);
    share(u"W1"_s, u"NS000001"_s, 50, 50, 50);
    share(u"W1"_s, u"NS000002"_s, 49, 50, 50); // DEP shares sum to 99 %
    share(u"W1"_s, u"NS000003"_s, 0, 0, 0);    // no share: not listed

    general(600, u"W2"_s, 10.0, 0.0);
    share(u"W2"_s, u"NS000001"_s, 60, 0, 0);
    share(u"W2"_s, u"NS000001"_s, 40, 0, 0); // two shares of one holder sum up

    phono(601, u"W3"_s, 8.0);
    share(u"W3"_s, u"NS000002"_s, 0, 0, 100);
    general(700, u"W1"_s, 1000.0, 0.0); // out of the range

    const payoutverification::Verification v = verify(600, 601);
    ASSERT_EQ(v.works.size(), 3);
    const payoutverification::Work& automne = v.works.at(0);
    EXPECT_EQ(automne.cocv, u"W1"_s);
    EXPECT_EQ(automne.company, u"Editions Tivane"_s);
    EXPECT_DOUBLE_EQ(automne.collected.dep, 100.0);
    EXPECT_DOUBLE_EQ(automne.collected.drm, 40.0);
    EXPECT_DOUBLE_EQ(automne.collected.phono, 20.0);
    ASSERT_EQ(automne.holders.size(), 2);
    EXPECT_EQ(automne.holders.at(0).nom, u"Dupont"_s) << "holders by name";
    EXPECT_DOUBLE_EQ(automne.holders.at(1).paid.dep, 49.0);
    EXPECT_DOUBLE_EQ(automne.percentages().dep, 99.0);
    EXPECT_TRUE(automne.depDiffers()) << "99 % of the DEP paid out";
    EXPECT_FALSE(automne.drmDiffers());
    EXPECT_FALSE(automne.phonoDiffers());

    const payoutverification::Work& bal = v.works.at(1);
    ASSERT_EQ(bal.holders.size(), 1);
    EXPECT_DOUBLE_EQ(bal.holders.first().percentages.dep, 100.0);
    EXPECT_FALSE(bal.depDiffers());

    const payoutverification::Work& cerises = v.works.at(2);
    EXPECT_FALSE(cerises.hasCompany());
    EXPECT_FALSE(cerises.phonoDiffers());

    EXPECT_DOUBLE_EQ(v.collected().total(), 178.0);
    EXPECT_DOUBLE_EQ(v.paid().total(), 177.0);

    const QList<QStringList> pages = ReportRenderer::pageTexts(payoutverification::report(v));
    ASSERT_FALSE(pages.isEmpty());
    const QString text = pages.first().join(u'|');
    EXPECT_TRUE(text.contains(u"Société : *ERR*"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"TOTAL (La société n'est pas définie !)"_s));
    EXPECT_TRUE(text.contains(u"TOTAL REVERSE"_s));
    EXPECT_TRUE(text.contains(u"TOTAL COLLECTE"_s));
    EXPECT_TRUE(text.contains(u"99,00 %"_s));
    EXPECT_FALSE(text.contains(u"Albert"_s));
}

TEST(PayoutVerification, PaidTotalsAreComparedToTheCent)
{
    EXPECT_FALSE(payoutverification::differs(99.999, 100.0));
    EXPECT_FALSE(payoutverification::differs(0.1 + 0.2, 0.3));
    EXPECT_TRUE(payoutverification::differs(99.0, 100.0));
    EXPECT_TRUE(payoutverification::differs(0.0, 0.01));
}

LIRADO_ON_EVERY_ENGINE(AccountChecksTest);
