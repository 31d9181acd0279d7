// The catalogue of works and the catalogues of rights holders on a small
// catalogue, on every engine: their orders, the shares shown, the name search.
#include "core/Database.h"
#include "reports/HolderCatalogues.h"
#include "reports/WorkCatalogue.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Company 4 owns W1 to W3. W9 belongs to company 5 and has no shares, so it appears in none of the
// expected lists.
class CatalogueListingsTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO societes (id, nom) VALUES (4, 'Éditions D'), (5, 'Autre')"_s);
        db().exec(u"INSERT INTO oeu (cocv, cotage, titrelong, interprete, societe) VALUES "
                  u"('W1', 'B2', 'BALLADE', 'ZAZ', 4), ('W2', NULL, 'aubade', NULL, 4), "
                  u"('W3', 'A1', 'Été', 'LIO', 4), ('W9', 'A0', 'AILLEURS', NULL, 5)"_s);
        // EDITIONS_Y lets the search show that "_" is matched literally; as a one-character joker
        // it would also match EDITIONSZ and ÉDITIONS X.
        db().exec(u"INSERT INTO ad (codecle, nom, gereparlirado) VALUES ('SA1', 'DUPONT', NULL), "
                  u"('SA2', 'ÉDITIONS X', NULL), ('SA3', 'EDITIONS_Y', NULL), ('SA5', 'EDITIONSZ', NULL)"_s);
        // DUPONT holds two shares in W1 (author and composer).
        share(u"W1"_s, u"SA1"_s, u"A"_s, 25, true);
        share(u"W1"_s, u"SA1"_s, u"C"_s, 25, false);
        share(u"W1"_s, u"SA2"_s, u"E"_s, 40, false);
        // The commercial flag of this share is NULL, and the detail below prints it without /C.
        share(u"W1"_s, u"SA5"_s, u"SE"_s, 10, QVariant(QMetaType::fromType<bool>()));
        share(u"W2"_s, u"SA1"_s, u"A"_s, 100, false);
        // A zero share still lists W2 under SA3.
        share(u"W2"_s, u"SA3"_s, u"CE"_s, 0, false);
        share(u"W3"_s, u"SA1"_s, u"A"_s, 100, false);
    }
    void share(const QString& cocv, const QString& codecle, const QString& category, double qp,
               const QVariant& commercial)
    {
        // The SACEM share is half the DEP share, and only category E is flagged as managing, which
        // in this data means ÉDITIONS X on W1.
        db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qpdep, qpdepsacem, estcommercial, estgestionnaire) "
                  u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                  {cocv, codecle, category, qp, qp / 2, commercial, category == u"E"_s});
    }
    // Each row reads code|work|cotage|company, followed by " +name/category" for each detail
    // share, with /G for a managing share and /C for a commercial one.
    QStringList holderRows(const holdercatalogues::Options& options)
    {
        QStringList found;
        for (const holdercatalogues::HolderWork& r : holdercatalogues::holderWorks(db(), options)) {
            QString row = r.codecle + u'|' + r.cocv + u'|' + r.cotage + u'|' + r.societe;
            for (const holdercatalogues::DetailShare& d : r.detail)
                row += u" +"_s + d.nom + u'/' + d.categorie + (d.gestionnaire ? u"/G"_s : u""_s)
                       + (d.commercial ? u"/C"_s : u""_s);
            found << row;
        }
        return found;
    }
};

} // namespace

TEST_P(CatalogueListingsTest, WorksOfTheCompanyInEachOrder)
{
    using namespace workcatalogue;
    // Expected Cotage order: W2 with no cotage, then W3 (A1), then W1 (B2). Expected Titre order:
    // aubade, BALLADE, Été.
    const struct {
        Order order;
        QStringList codes;
    } cases[] = {
        {Order::Cocv, {u"W1"_s, u"W2"_s, u"W3"_s}},
        {Order::Cotage, {u"W2"_s, u"W3"_s, u"W1"_s}}, // no cotage first, on both engines
        {Order::Titre, {u"W2"_s, u"W1"_s, u"W3"_s}},  // case and accents folded
    };
    for (const auto& c : cases) {
        QStringList codes;
        for (const Work& w : works(db(), {4, c.order, false, false, false}))
            codes << w.cocv;
        EXPECT_EQ(codes, c.codes) << int(c.order);
    }
    EXPECT_EQ(companyName(db(), 4), u"Éditions D"_s);
}

TEST_P(CatalogueListingsTest, WorksWithTheirSharesAndTheChosenPercentages)
{
    using namespace workcatalogue;
    // With all three flags on, the holders come with their DEP and SACEM percentages.
    const QList<Work> found = works(db(), {4, Order::Cocv, true, true, true});
    ASSERT_EQ(found.size(), 3);
    QStringList shares;
    // qpdepsacem prints as half of qpdep, so 25 gives 12.5, as set by share().
    for (const Share& s : found.first().shares)
        shares << s.nom + u'/' + s.categorie + u'/' + QString::number(s.qpdep) + u'/' + QString::number(s.qpdepsacem);
    // Each share of a holder stands: DUPONT is author and composer.
    EXPECT_EQ(shares, (QStringList{u"DUPONT/A/25/12.5"_s, u"DUPONT/C/25/12.5"_s, u"ÉDITIONS X/E/40/20"_s,
                                   u"EDITIONSZ/SE/10/5"_s}));

    const TableReport withAll = report(found, u"Éditions D"_s, {4, Order::Cocv, true, true, true});
    EXPECT_EQ(withAll.title, u"CATALOGUE DES OEUVRES DE Éditions D"_s);
    // With every option there are 16 columns; only the captions at 5 and 8 are checked.
    EXPECT_EQ(withAll.columns.size(), 4 + 1 + 3 + 8);
    EXPECT_EQ(withAll.columns.at(5).caption, u"DEPsace"_s);
    EXPECT_EQ(withAll.columns.at(8).caption, u"DEP"_s);
    // 10 rows: the 3 works, then the 4 shares of W1, the 2 of W2 and the 1 of W3.
    EXPECT_EQ(withAll.rows.size(), 3 + 4 + 2 + 1);

    // Without holders the percentage options change nothing.
    const TableReport bare = report(works(db(), {4, Order::Cocv, false, true, true}), u"Éditions D"_s,
                                    {4, Order::Cocv, false, true, true});
    // The first flag alone decides on the holder columns and rows, so this report keeps the 4 work
    // columns and one row per work.
    EXPECT_EQ(bare.columns.size(), 4);
    EXPECT_EQ(bare.rows.size(), 3);
}

TEST_P(CatalogueListingsTest, HoldersListEachWorkOnceInTheChosenOrder)
{
    using namespace holdercatalogues;
    // An empty name takes every holder. SA1 lists W1 once despite holding two shares in it, and
    // W2's missing cotage prints as empty.
    EXPECT_EQ(holderRows({{}, Order::Cocv, false, false, false}),
              (QStringList{u"SA1|W1|B2|Éditions D"_s, u"SA1|W2||Éditions D"_s, u"SA1|W3|A1|Éditions D"_s,
                           u"SA2|W1|B2|Éditions D"_s, u"SA3|W2||Éditions D"_s, u"SA5|W1|B2|Éditions D"_s}));
    // "dup" finds DUPONT whatever the case, and Titre order puts aubade before BALLADE before Été.
    EXPECT_EQ(holderRows({u"dup"_s, Order::Titre, false, false, false}),
              (QStringList{u"SA1|W2||Éditions D"_s, u"SA1|W1|B2|Éditions D"_s, u"SA1|W3|A1|Éditions D"_s}));
}

TEST_P(CatalogueListingsTest, TheNameSearchFoldsCaseAndAccentsAndTakesJokersLiterally)
{
    using namespace holdercatalogues;
    // A case passes when the holder codes found, without repeats, equal its list. "%", "_" and "!"
    // are matched only as themselves, and no name contains them.
    const struct {
        QString typed;
        QStringList holders;
    } cases[] = {
        {u"édi"_s, {u"SA2"_s, u"SA3"_s, u"SA5"_s}},
        {u"EDITIONS_"_s, {u"SA3"_s}},
        {u"%"_s, {}},
        {u"_"_s, {}},
        {u"DUPONT!"_s, {}},
        {u"dupont"_s, {u"SA1"_s}},
    };
    for (const auto& c : cases) {
        QStringList holders;
        // Codes are kept once each, in first-seen order, since a holder gets one row per work.
        for (const HolderWork& r : holderWorks(db(), {c.typed, Order::Cocv, false, false, false}))
            if (!holders.contains(r.codecle))
                holders << r.codecle;
        EXPECT_EQ(holders, c.holders) << qPrintable(c.typed);
    }
}

// With the first two flags, W1's detail holds ÉDITIONS X as E flagged managing and EDITIONSZ as
// SE, while DUPONT's shares stay out. With the commercial flag, DUPONT's W1 shows only the A
// share, whose flag is true.
TEST_P(CatalogueListingsTest, TheDetailShowsTheSharesOfTheChosenKindsOnly)
{
    using namespace holdercatalogues;
    // Publishers and sub-publishers, by name.
    EXPECT_EQ(holderRows({u"ÉDITIONS X"_s, Order::Cocv, true, true, false}),
              (QStringList{u"SA2|W1|B2|Éditions D +ÉDITIONS X/E/G +EDITIONSZ/SE"_s}));
    // Commercial: the one flagged share of DUPONT, not his other one.
    EXPECT_EQ(holderRows({u"DUPONT"_s, Order::Cocv, false, false, true}),
              (QStringList{u"SA1|W1|B2|Éditions D +DUPONT/A/C"_s, u"SA1|W2||Éditions D"_s,
                           u"SA1|W3|A1|Éditions D"_s}));
    // No option: no detail block at all.
    const Options none{u"DUPONT"_s, Order::Cocv, false, false, false};
    // Without any option the report has a heading row and one row per work, and no row carries the
    // detail heading.
    const TableReport listing = report(holderWorks(db(), none), none);
    for (const QVariantList& row : listing.rows)
        EXPECT_NE(row.value(1).toString().trimmed(), u"Détail des ayants droits"_s);
    // That is the heading naming DUPONT plus his three works.
    EXPECT_EQ(listing.rows.size(), 1 + 3);
    EXPECT_EQ(listing.rows.first().value(1).toString(), u"Catalogue de DUPONT"_s);
}

LIRADO_ON_EVERY_ENGINE(CatalogueListingsTest);
