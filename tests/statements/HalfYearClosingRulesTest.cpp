// How the closing settles one holder's balance, from literal figures.
#include "statements/HalfYearClosingRow.h"
#include "statements/HalfYearClosingRules.h"
#include "statements/StatementTotals.h"

#include <gtest/gtest.h>

namespace {

// The assessment settings of the statements are deliberately far from the
// 95 % of the closing: they must not change a thing here.
DeductionRates closingRates(double threshold)
{
    DeductionRates r;
    r.agessa = 1;
    r.csgi = 5.1;
    r.csgni = 2.4;
    r.rds = 0.5;
    r.threshold = threshold;
    r.assCsgI = 50;
    r.assCsgNI = 50;
    r.assRds = 50;
    return r;
}

enum Flag { None, Company, Foreign, Deceased };

struct Case {
    const char* name;
    double montant;
    double ocredit;
    double oacompte;
    double ofrais;
    Flag flag;
    double threshold;
    double du;
    double ncredit;
    double nacompte;
};

// T = 1000: VAT +55 and -47, Agessa 10.00, and on 95 % of T: CSG taxable
// 48.45, CSG non-taxable 22.80, RDS 4.75.
constexpr double kNetOfAThousand = 1000 + 55 - 47 - 10 - 48.45 - 22.80 - 4.75;
constexpr double kNetOfAThousandDeceased = kNetOfAThousand + 10;

} // namespace

TEST(HalfYearClosingRules, BalanceBecomesCreditAdvanceOrPayment)
{
    const Case cases[] = {
        {"under the threshold stays as credit", 100, 0, 0, 0, None, 150, 100, 100, 0},
        {"owing more than earned becomes an advance", 50, 0, 80, 0, None, 150, -30, 0, 30},
        {"owing with no threshold is still an advance", 50, 0, 80, 0, None, 0, -30, 0, 30},
        {"paid above the threshold", 1000, 0, 0, 0, None, 150, kNetOfAThousand, 0, 0},
        {"credit and fees enter the balance", 100, 30, 0, 20, None, 150, 110, 110, 0},
        {"credit brings it above the threshold", 900, 100, 0, 0, None, 150, kNetOfAThousand, 0, 0},
        {"company paid its gross", 1000, 0, 0, 0, Company, 150, 1000, 0, 0},
        {"company under the threshold keeps its credit", 100, 0, 0, 0, Company, 150, 100, 100, 0},
        {"foreign holder paid his gross", 1000, 0, 0, 0, Foreign, 150, 1000, 0, 0},
        {"foreign holder owing", 10, 0, 40, 0, Foreign, 150, -30, 0, 30},
        {"deceased: no Agessa, CSG and RDS all the same", 1000, 0, 0, 0, Deceased, 150, kNetOfAThousandDeceased,
         0, 0},
        {"a refund leaves him owing", -20, 0, 0, 0, None, 150, -20, 0, 20},
    };
    for (const Case& c : cases) {
        ClosingRow row;
        row.montant = c.montant;
        row.ocredit = c.ocredit;
        row.oacompte = c.oacompte;
        row.ofrais = c.ofrais;
        row.issociete = c.flag == Company;
        row.etranger = c.flag == Foreign;
        row.decede = c.flag == Deceased;
        closingrules::settle(row, closingRates(c.threshold));
        EXPECT_NEAR(row.du, c.du, 1e-9) << c.name;
        EXPECT_NEAR(row.ncredit, c.ncredit, 1e-9) << c.name;
        EXPECT_NEAR(row.nacompte, c.nacompte, 1e-9) << c.name;
    }
}

TEST(HalfYearClosingRules, OnlyACentOrMoreKeepsAnAccountRow)
{
    ClosingRow row;
    EXPECT_FALSE(closingrules::keepsAnAccountRow(row));
    row.ncredit = 0.004;
    EXPECT_FALSE(closingrules::keepsAnAccountRow(row));
    row.ncredit = 0.01;
    EXPECT_TRUE(closingrules::keepsAnAccountRow(row));
    row.ncredit = 0;
    row.nacompte = 12.5;
    EXPECT_TRUE(closingrules::keepsAnAccountRow(row));
}
