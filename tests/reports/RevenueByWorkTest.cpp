// "Recettes par oeuvre et par période" on the hand-computed fixture.
#include "reports/AnalysisFixture.h"
#include "reports/RevenueByWork.h"

#include <gtest/gtest.h>

using namespace revenue;

namespace {

class RevenueByWorkTest : public AnalysisFixture {};

// Formats each row with the total and the quantity joined into one piece that fills %9, and the
// amounts at two decimals.
QStringList lines(const QList<Row>& rows)
{
    QStringList out;
    for (const Row& r : rows)
        out << u"%1|%2|%3|%4|%5|%6|%7|%8|%9"_s.arg(r.cocv, r.titre, r.auteurs)
                   .arg(r.repart)
                   .arg(r.periode)
                   .arg(r.dep, 0, 'f', 2)
                   .arg(r.drm, 0, 'f', 2)
                   .arg(r.phono, 0, 'f', 2)
                   .arg(u"%1|%2"_s.arg(r.total(), 0, 'f', 2).arg(r.qte));
    return out;
}

} // namespace

// Totals add DEP, DRM and phono (10 + 5 + 20 = 35 for W1 669). Works come by title and, within a
// work, by distribution. A negative phono amount keeps its sign in both the total and the
// quantity.
TEST_P(RevenueByWorkTest, EachWorkOfTheCompanyPerDistribution)
{
    // W2 has no long title and its lines carry two titles: one work all the
    // same, under the first of them. W1's author holds two shares: named once.
    EXPECT_EQ(lines(compute(db(), {Selection::Kind::Company, 1})),
              (QStringList{u"W2|AUBADE|DUPONT / MARTIN|670|02/2025|0.00|0.00|3.00|3.00|10"_s,
                           u"W2|AUBADE|DUPONT / MARTIN|672|04/2025|1.00|2.00|0.00|3.00|0"_s,
                           u"W1|BALLADE|DUPONT|669|01/2025|10.00|5.00|20.00|35.00|100"_s,
                           u"W1|BALLADE|DUPONT|670|02/2025|4.00|0.00|0.00|4.00|0"_s,
                           u"W1|BALLADE|DUPONT|671|03/2025|0.00|0.00|-5.00|-5.00|-10"_s,
                           u"W1|BALLADE|DUPONT|673|01/2026|100.00|100.00|0.00|200.00|0"_s}));
    // The company's scope text is its name prefixed with Société.
    EXPECT_EQ(scopeText(db(), {Selection::Kind::Company, 1}), u"Société Éditions A"_s);
}

TEST_P(RevenueByWorkTest, AGroupOrEveryImportedWork)
{
    // Group 7 takes W2 and W3. W3 has no author, so its authors column is empty.
    EXPECT_EQ(lines(compute(db(), {Selection::Kind::Group, 7})),
              (QStringList{u"W2|AUBADE|DUPONT / MARTIN|670|02/2025|0.00|0.00|3.00|3.00|10"_s,
                           u"W2|AUBADE|DUPONT / MARTIN|672|04/2025|1.00|2.00|0.00|3.00|0"_s,
                           u"W3|CHANSON||668|04/2024|3.00|3.00|0.00|6.00|0"_s}));
    // Keeps a code only when it differs from the previous row's. A work spread over several
    // distributions therefore counts once, while a work split into two runs would show twice.
    QStringList works;
    for (const Row& r : compute(db(), {Selection::Kind::All, 0}))
        if (works.isEmpty() || works.last() != r.cocv)
            works << r.cocv;
    EXPECT_EQ(works, (QStringList{u"W2"_s, u"W1"_s, u"W3"_s, u"GHOST"_s}));
}

TEST_P(RevenueByWorkTest, ThePrintedReportGroupsByWorkAndEndsWithTheNota)
{
    const QList<Row> rows = compute(db(), {Selection::Kind::Group, 7});
    const TableReport table = report(rows, u"Groupe Tubes"_s);
    EXPECT_EQ(table.title, u"RECETTES PAR OEUVRE ET PAR PERIODE"_s);
    EXPECT_EQ(table.groupColumn, 0);
    // The group column joins title, code and authors, and the period column joins month and
    // distribution.
    EXPECT_EQ(table.rows.first().value(0).toString(), u"AUBADE (W2) - DUPONT / MARTIN"_s);
    EXPECT_EQ(table.rows.first().value(1).toString(), u"02/2025 (670)"_s);
    // Column 6 holds the totals of group 7's rows: 3 + 3 + 6 = 12.
    EXPECT_NEAR(table.total(6), 12.0, 1e-9);

    const Report printed = revenue::printed(rows, u"Groupe Tubes"_s);
    bool nota = false;
    // The nota is looked for among the texts of the summary bands.
    for (const ReportBand& band : printed.bands.summaries)
        for (const ReportElement& e : band.elements)
            nota = nota || e.text == kNota;
    EXPECT_TRUE(nota);
    // The heading names the work: its lines and its total line do not repeat it.
    for (const ReportBand& detail : printed.bands.details)
        for (const ReportElement& e : detail.elements)
            EXPECT_NE(e.field, TableReport::fieldName(0));
    // There is one group level, by work, and its footers hold a single label, Total.
    ASSERT_EQ(printed.bands.groups.size(), 1);
    QStringList totalTexts;
    for (const ReportBand& footer : printed.bands.groups.first().footers)
        for (const ReportElement& e : footer.elements)
            if (!e.text.isEmpty())
                totalTexts << e.text;
    EXPECT_EQ(totalTexts, QStringList{u"Total"_s});
    EXPECT_TRUE(kNota.startsWith(u"Les quantités indiquées résultent du cumul"_s));
}

LIRADO_ON_EVERY_ENGINE(RevenueByWorkTest);
