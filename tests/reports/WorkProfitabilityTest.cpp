// "Rentabilité des oeuvres" on a small catalogue whose figures are computed
// by hand, on every engine.
#include "core/Database.h"
#include "reports/WorkProfitability.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace workprofitability;

namespace {

class WorkProfitabilityTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO societes (id, nom) VALUES (1, 'Éditions A'), (2, 'Éditions B')"_s);
        work(u"W1"_s, u"BALLADE"_s, 1);
        work(u"W2"_s, u"AUBADE"_s, 1);
        work(u"W3"_s, QString(), 1);       // no long title: listed first, with an empty title
        work(u"W4"_s, u"CHANSON B"_s, 2);  // another company
        db().exec(u"INSERT INTO groupes (id, nom) VALUES (7, 'Tubes')"_s);
        db().exec(u"INSERT INTO oegroupes (cocv, idgr) VALUES ('W1', 7), ('W4', 7)"_s);

        // W1 in 668–670 gives DEP 100.10 + 50.00 = 150.10, DRM 20.02 only, phono 12.34, and a
        // total of 182.46.
        dg(u"W1"_s, 669, 100.10, 20.02);
        dg(u"W1"_s, 670, 50.00, QVariant()); // NULL DRM: the DEP still counts
        dg(u"W1"_s, 671, 999.00, 999.00);    // outside the range
        dg(u"W2"_s, 668, 0.50, 0.25);        // on the lower bound
        dg(u"W4"_s, 670, 7.00, 3.00);
        dg(u"ABSENT"_s, 670, 40.00, 40.00);  // a work the catalogue lacks
        phono(u"W1"_s, 670, 12.34);
        // W2 sums 0.50 + 0.25 − 2.00 = −1.25.
        phono(u"W2"_s, 670, -2.00);          // a refund
    }

    // A null title is bound as a typed NULL string, so the column holds NULL rather than an empty
    // text.
    void work(const QString& cocv, const QString& title, int company)
    {
        db().exec(u"INSERT INTO oeu (cocv, titrelong, societe) VALUES (?, ?, ?)"_s,
                  {cocv, title.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(title), company});
    }
    // An invalid drm becomes a typed NULL double, while dep is bound as given.
    void dg(const QString& cocv, int number, const QVariant& dep, const QVariant& drm)
    {
        db().exec(u"INSERT INTO repartdg (numrepart, cocv, montantdep, montantdrm) VALUES (?, ?, ?, ?)"_s,
                  {number, cocv, dep, drm.isValid() ? drm : QVariant(QMetaType::fromType<double>())});
    }
    void phono(const QString& cocv, int number, double amount)
    {
        db().exec(u"INSERT INTO repartphono (numrepart, cocv, montant) VALUES (?, ?, ?)"_s, {number, cocv, amount});
    }
};

// Formats code and title, then the three amounts and their total at two decimals.
QStringList lines(const QList<Row>& rows)
{
    QStringList out;
    for (const Row& r : rows)
        out << u"%1|%2|%3|%4|%5|%6"_s.arg(r.cocv, r.titre)
                   .arg(r.dep, 0, 'f', 2)
                   .arg(r.drm, 0, 'f', 2)
                   .arg(r.phono, 0, 'f', 2)
                   .arg(r.total(), 0, 'f', 2);
    return out;
}

} // namespace

TEST_P(WorkProfitabilityTest, WorksOfACompanyByTitleWithTheirAmountsOfTheRange)
{
    // Company 1 lists W3, AUBADE and BALLADE. W4 belongs to company 2 and ABSENT has no catalogue
    // entry, so both stay out.
    const QList<Row> rows = compute(db(), {Selection::Kind::Company, 1}, 668, 670);
    EXPECT_EQ(lines(rows), (QStringList{u"W3||0.00|0.00|0.00|0.00"_s, u"W2|AUBADE|0.50|0.25|-2.00|-1.25"_s,
                                        u"W1|BALLADE|150.10|20.02|12.34|182.46"_s}));
    EXPECT_EQ(title(db(), {Selection::Kind::Company, 1}), u"Rentabilité des oeuvres pour la société Éditions A"_s);
}

TEST_P(WorkProfitabilityTest, WorksOfAGroupWhateverTheirCompany)
{
    // Group 7 takes W1 and W4 across companies; W2 is not in it.
    const QList<Row> rows = compute(db(), {Selection::Kind::Group, 7}, 669, 670);
    EXPECT_EQ(lines(rows), (QStringList{u"W1|BALLADE|150.10|20.02|12.34|182.46"_s,
                                        u"W4|CHANSON B|7.00|3.00|0.00|10.00"_s}));
    EXPECT_EQ(title(db(), {Selection::Kind::Group, 7}), u"Rentabilité des oeuvres pour le groupe Tubes"_s);

    // A work twice in the group is listed once.
    db().exec(u"INSERT INTO oegroupes (cocv, idgr) VALUES ('W1', 7)"_s);
    // The result stays at two rows: the duplicate membership must not list W1 twice.
    EXPECT_EQ(compute(db(), {Selection::Kind::Group, 7}, 669, 670).size(), 2);
}

TEST_P(WorkProfitabilityTest, TheListingTotalsEachColumn)
{
    const QList<Row> rows = compute(db(), {Selection::Kind::Company, 1}, 668, 670);
    // Column totals over W3, W2 and W1 are DEP 0.50 + 150.10 = 150.60, DRM 0.25 + 20.02 = 20.27,
    // phono −2.00 + 12.34 = 10.34, and total −1.25 + 182.46 = 181.21.
    const TableReport table = report(rows, u"Rentabilité des oeuvres pour la société Éditions A"_s, 668, 670);
    ASSERT_EQ(table.columns.size(), 6);
    QStringList captions;
    for (const TableColumn& c : table.columns)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{u"COCV"_s, u"Titre"_s, u"DEP"_s, u"DRM"_s, u"PHONO"_s, u"TOTAL"_s}));
    EXPECT_NEAR(table.total(2), 150.60, 1e-9);
    EXPECT_NEAR(table.total(3), 20.27, 1e-9);
    EXPECT_NEAR(table.total(4), 10.34, 1e-9);
    EXPECT_NEAR(table.total(5), 181.21, 1e-9);
    // The footer joins the title with the range.
    EXPECT_EQ(table.footerText, u"Rentabilité des oeuvres pour la société Éditions A, répartitions 668 à 670"_s);
}

LIRADO_ON_EVERY_ENGINE(WorkProfitabilityTest);
