// The demo's own sales reach the statements of their half-year.
#include "core/schema/DemoCommerce.h"
#include "core/Prompter.h"
#include "core/schema/DemoData.h"
#include "statements/StatementCalculator.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DemoCommerceTest : public CurrentDatabaseTest {};

} // namespace

TEST_P(DemoCommerceTest, TheDemoSalesOfTheFirstHalfOf2025BecomeCommercialLines)
{
    insertDemoData(db());
    // The second call is expected to add nothing, which the count of 3 products checks.
    addDemoCommerce(db());
    addDemoCommerce(db());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Produits"_s).toInt(), 3) << "added once";

    ScriptedPrompter prompter;
    SilentProgress progress;
    StatementCalculator calculator(db(), prompter, progress);
    // The range covers two distribution numbers with the sales dates of the first half of 2025.
    ASSERT_TRUE(calculator.calculate({669, 670, QDate(2025, 1, 1), QDate(2025, 6, 30)}));
    // Three sales and the return of 30 June; the free copies pay nothing.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM tmpdroits WHERE catdroits = 'GC'"_s).toInt(), 4);
    // EXPECT_NEAR with a tolerance of 1e-9 compares the sum of doubles without requiring an exact
    // match.
    EXPECT_NEAR(db().scalar(u"SELECT SUM(montant) FROM tmpdroits WHERE catdroits = 'GC'"_s).toDouble(), 620.8, 1e-9);
    EXPECT_GT(db().scalar(u"SELECT COUNT(*) FROM tmpquoteparts WHERE typedroits = 6"_s).toInt(), 0)
        << "the sheet-music shares of the works are there to pay them";

    const QVariantList europa = [&] {
        QSqlQuery q = db().select(u"SELECT TypeVenteEuropa, DepotFromEuropa, DepotToEuropa FROM Config"_s);
        // A Config with no row gives an empty list, which the size check then reports.
        return q.next() ? QVariantList{q.value(0), q.value(1), q.value(2)} : QVariantList{};
    }();
    ASSERT_EQ(europa.size(), 3);
    for (const QVariant& setting : europa)
        EXPECT_FALSE(setting.isNull());
}

LIRADO_ON_EVERY_ENGINE(DemoCommerceTest);
