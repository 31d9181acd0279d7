// The SEAM listing on sales computed by hand: the period's days at their
// bounds, a NULL amount, a holder with two shares in a work, managed holders
// left out, and parts that add up to the amount to share out.
#include "core/AccountPeriods.h"
#include "core/Database.h"
#include "reports/SeamListing.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SeamListingTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        // Inserts one period covering distributions 669 to 672, dated 2025-01-01 to 2025-06-30,
        // with 300 to share out.
        db().exec(u"INSERT INTO periodes (repartmin, repartmax, datemin, datemax, libelle, annee, seamarepartir) "
                  u"VALUES (669, 672, ?, ?, 'S1', 2025, 300)"_s,
                  {QDate(2025, 1, 1), QDate(2025, 6, 30)});
        db().exec(u"INSERT INTO produits (id, cocv, libelle) VALUES (1, 'W1', 'P1'), (2, 'W2', 'P2')"_s);
        sale(1, 1, QDateTime(QDate(2025, 1, 1), QTime(0, 0)), 100);    // first day
        sale(1, 1, QDateTime(QDate(2025, 6, 30), QTime(15, 30)), 50);  // last day, in the afternoon
        sale(1, 1, QDateTime(QDate(2025, 7, 1), QTime(0, 0)), 999);    // the next period
        sale(2, 2, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), 500);    // not a sale
        // W2's NULL sale adds nothing, so W2 still sums to 200.
        sale(2, 1, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), QVariant(QMetaType::fromType<double>()));
        sale(2, 1, QDateTime(QDate(2025, 3, 2), QTime(0, 0)), 200);
        // SA2 is managed and left out, and SA3's NULL flag counts as not managed. SA7 holds only
        // W3, which has no product and so no sale.
        db().exec(u"INSERT INTO ad (codecle, nom, gereparlirado) VALUES ('SA1', 'Dupont', FALSE), "
                  u"('SA2', 'Maison', TRUE), ('SA3', 'Arpège', NULL), ('SA4', 'Zoé', FALSE), "
                  u"('SA7', 'Sans vente', FALSE)"_s);
        // SA1 holds two shares of W1, 30 and 10, which add up to 40 %. SA4's NULL share gives 0,
        // but the holder is still listed.
        db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qppartitions) VALUES ('W1', 'SA1', 'A', 30), "
                  u"('W1', 'SA1', 'C', 10), ('W1', 'SA2', 'E', 60), ('W2', 'SA3', 'A', 50), "
                  u"('W2', 'SA4', 'C', NULL), ('W3', 'SA7', 'A', 100)"_s);
    }
    // Each movement is one unit; type 1 counts as a sale and type 2 does not.
    void sale(int product, int type, const QDateTime& when, const QVariant& amount)
    {
        db().exec(u"INSERT INTO mvts (idproduit, typemvt, datemvt, qt, montanttot) VALUES (?, ?, ?, 1, ?)"_s,
                  {product, type, when, amount});
    }
};

} // namespace

TEST_P(SeamListingTest, EachHolderHasHisShareOfThePeriodsSales)
{
    // Loads the period just inserted, the only one, through the lowest id.
    const std::optional<accountperiods::Period> period = accountperiods::find(
        db(), db().scalar(u"SELECT MIN(id_periode) FROM periodes"_s).toInt());
    ASSERT_TRUE(period);
    const seamlisting::Listing listing = seamlisting::compute(db(), *period);

    // Sales: W1 150, W2 200. Dupont 150 × 40 %, Arpège 200 × 50 %, Zoé
    // nothing; the managed publisher is out. 300 over 160 of sales.
    QStringList lines;
    double parts = 0;
    for (const seamlisting::Line& l : listing.lines) {
        lines << u"%1|%2|%3|%4"_s.arg(l.codecle, l.nom).arg(l.ventes, 0, 'f', 4).arg(l.partSeam, 0, 'f', 4);
        parts += l.partSeam;
    }
    EXPECT_EQ(lines, (QStringList{u"SA3|Arpège|100.0000|187.5000"_s, u"SA1|Dupont|60.0000|112.5000"_s,
                                  u"SA4|Zoé|0.0000|0.0000"_s}));
    EXPECT_DOUBLE_EQ(listing.totalVentes, 160.0);
    // Each part is the amount to share out in proportion to sales: 300 × 100 / 160 = 187.5 and 300
    // × 60 / 160 = 112.5, which sum to 300.
    EXPECT_NEAR(parts, 300.0, 1e-9);

    const TableReport printed = seamlisting::report(listing);
    EXPECT_EQ(printed.title, u"Décompte SEAM par auteur"_s);
    // Amounts in the subtitles use a decimal comma and the euro sign, and the joined subtitles
    // print on failure.
    EXPECT_TRUE(printed.subtitles.contains(u"SEAM à répartir : 300,00 €"_s)) << qPrintable(printed.subtitles.join(u'|'));
    EXPECT_TRUE(printed.subtitles.contains(u"Total ventes : 160,00 €"_s));
    EXPECT_NEAR(printed.total(3), 300.0, 1e-9);
}

TEST_P(SeamListingTest, APeriodWithoutDatesSellsNothing)
{
    // A default Period carries no dates, so no sale falls in it, and the 300 to share out then
    // gives no line at all.
    accountperiods::Period undated;
    undated.seamARepartir = 300;
    const seamlisting::Listing listing = seamlisting::compute(db(), undated);
    EXPECT_TRUE(listing.lines.isEmpty());
    EXPECT_EQ(listing.totalVentes, 0.0);
}

LIRADO_ON_EVERY_ENGINE(SeamListingTest);
