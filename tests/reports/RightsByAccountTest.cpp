// "Droits collectés par compte" on the hand-computed fixture: the real or
// accounting period, the corrections filter, the kinds of rights.
#include "reports/AnalysisFixture.h"
#include "reports/RightsByAccount.h"

#include <gtest/gtest.h>

using namespace analysis;
using namespace rightsbyaccount;

namespace {

class RightsByAccountTest : public AnalysisFixture {};

// Produces one row per account: code, holder name, and amount at two decimals.
QStringList lines(const QList<Row>& rows)
{
    QStringList out;
    for (const Row& r : rows)
        out << u"%1|%2|%3"_s.arg(r.code, r.nom).arg(r.montant, 0, 'f', 2);
    return out;
}

// Every case shares the range 669 to 672; only the period kind, the corrections filter and the
// type of rights vary.
Options options(PeriodKind period, Corrections corrections, RightsType type = RightsType::AllSacem)
{
    Options o;
    o.selection.first = 669;
    o.selection.last = 672;
    o.selection.type = type;
    o.period = period;
    o.corrections = corrections;
    return o;
}

} // namespace

TEST_P(RightsByAccountTest, EachAccountByNameForEachFilter)
{
    struct Case {
        const char* what;
        Options options;
        QStringList expected;
    };
    // Restricting to company 1 drops the account SA000009.
    Options company = options(PeriodKind::Accounting, Corrections::All);
    company.selection.scope = WorkScope::Company;
    company.selection.id = 1;
    // All corrections is the sum of the two filters: DUPONT's 30 without corrections plus 4 of
    // corrections gives 34. The real period moves amounts, taking MARTIN from 6 to 12 and DUPONT
    // from 34 to 30. SA000009 stays at 0 for DRM but drops out for phono.
    const QList<Case> cases{
        // An account without rights holder has an empty name and comes
        // first; a code standing twice among the holders counts once.
        {"comptable, tout", options(PeriodKind::Accounting, Corrections::All),
         {u"SA000009||7.00"_s, u"SA000001|DUPONT Jean|34.00"_s, u"SA000002|MARTIN Paul|6.00"_s}},
        {"rectificatifs seuls", options(PeriodKind::Accounting, Corrections::Only),
         {u"SA000001|DUPONT Jean|4.00"_s}},
        // A line without type is an ordinary one.
        {"sauf rectificatifs", options(PeriodKind::Accounting, Corrections::None),
         {u"SA000009||7.00"_s, u"SA000001|DUPONT Jean|30.00"_s, u"SA000002|MARTIN Paul|6.00"_s}},
        {"période réelle", options(PeriodKind::Real, Corrections::All),
         {u"SA000009||7.00"_s, u"SA000001|DUPONT Jean|30.00"_s, u"SA000002|MARTIN Paul|12.00"_s}},
        {"DRM", options(PeriodKind::Accounting, Corrections::All, RightsType::Drm),
         {u"SA000009||0.00"_s, u"SA000001|DUPONT Jean|5.00"_s, u"SA000002|MARTIN Paul|2.00"_s}},
        {"phono", options(PeriodKind::Accounting, Corrections::All, RightsType::Phono),
         {u"SA000001|DUPONT Jean|15.00"_s, u"SA000002|MARTIN Paul|3.00"_s}},
        {"société", company, {u"SA000001|DUPONT Jean|34.00"_s, u"SA000002|MARTIN Paul|6.00"_s}},
    };
    // The case's label is streamed with any failure to name it.
    for (const Case& c : cases)
        EXPECT_EQ(lines(compute(db(), c.options)), c.expected) << c.what;
}

TEST_P(RightsByAccountTest, ReportAndSpreadsheet)
{
    const Options o = options(PeriodKind::Accounting, Corrections::All);
    const QList<Row> rows = compute(db(), o);
    const TableReport printed = report(rows, scopeText(db(), o.selection), typeText(o.selection));
    EXPECT_EQ(printed.title, u"Droits générés par compte"_s);
    EXPECT_EQ(printed.subtitles, (QStringList{u"Toutes les oeuvres - Répart. 669 à 672"_s,
                                              u"Tous droits Sacem - Provenance : Toutes"_s}));
    // The amount column totals the three accounts: 7 + 34 + 6 = 47.
    EXPECT_NEAR(printed.total(2), 47.0, 1e-9);
    // The spreadsheet adds the range and heading columns to each row, repeated on every line.
    const TableReport sheet = spreadsheet(rows, rangeText(o.selection), headingLabel(db(), o.selection));
    QStringList captions;
    for (const TableColumn& c : sheet.columns)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{u"Code clé"_s, u"Ayant droit"_s, u"Montant"_s, u"Periode"_s, u"Rubrique"_s}));
    EXPECT_EQ(sheet.rows.first(), (QVariantList{u"SA000009"_s, u""_s, 7.0, u"669-672"_s, u"Toutes rubs"_s}));
}

LIRADO_ON_EVERY_ENGINE(RightsByAccountTest);
