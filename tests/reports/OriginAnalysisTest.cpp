// "Analyse des oeuvres par période et par provenance" on the hand-computed
// fixture: France or abroad by the heading's flag, distributions in pairs.
#include "reports/AnalysisFixture.h"
#include "reports/OriginAnalysis.h"

#include <gtest/gtest.h>

using namespace originanalysis;

namespace {

// Adds nothing to AnalysisFixture: it gives this file's parameterised tests a fixture name of
// their own for TEST_P and LIRADO_ON_EVERY_ENGINE.
class OriginAnalysisTest : public AnalysisFixture {};

// Flattens each row to pipe-separated text, with amounts and shares at two decimals, so one
// EXPECT_EQ compares a whole result and a mismatch prints readable rows. The first arg call fills
// %1 to %3 at once, and each later call fills the lowest placeholder left.
QStringList lines(const QList<Row>& rows)
{
    QStringList out;
    for (const Row& r : rows)
        out << u"%1|%2|%3|%4|%5|%6|%7|%8"_s.arg(r.cocv, r.titre, r.periode())
                   .arg(r.france, 0, 'f', 2)
                   .arg(r.etranger, 0, 'f', 2)
                   .arg(r.total(), 0, 'f', 2)
                   .arg(r.pctFrance(), 0, 'f', 2)
                   .arg(r.pctEtranger(), 0, 'f', 2);
    return out;
}

} // namespace

TEST_P(OriginAnalysisTest, FranceAndAbroadPerWorkAndPairOfDistributions)
{
    // Rows come by title, then by pair of distributions, and 669 opens the pair 668-669. A lone
    // negative amount abroad still reads 100 % abroad, being -1 over a total of -1.
    EXPECT_EQ(lines(compute(db(), 669, 673)),
              (QStringList{u"W2|AUBADE|670-671|3.00|0.00|3.00|100.00|0.00"_s,
                           u"W2|AUBADE|672-673|0.00|3.00|3.00|0.00|100.00"_s,
                           u"W1|BALLADE|668-669|35.00|0.00|35.00|100.00|0.00"_s,
                           u"W1|BALLADE|670-671|0.00|-1.00|-1.00|0.00|100.00"_s,
                           u"W1|BALLADE|672-673|200.00|0.00|200.00|100.00|0.00"_s,
                           u"GHOST|FANTOME|668-669|7.00|0.00|7.00|100.00|0.00"_s}));
    // The fourth argument narrows the selection (scopeText names 7 as the group Tubes). A range of
    // the single distribution 668 still labels its pair 668-669.
    EXPECT_EQ(lines(compute(db(), 668, 668, 7)), QStringList{u"W3|CHANSON|668-669|6.00|0.00|6.00|100.00|0.00"_s});
}

TEST_P(OriginAnalysisTest, AnOddDistributionJoinsTheEvenOneBefore)
{
    // 576 and 577 form the pair 576-577. The 0100 line's DEP and DRM of 1 + 1 count in France, and
    // the 0200 line's 2 counts abroad. 578 stands alone as 578-579.
    db().exec(u"INSERT INTO repartdg (numrepart, cocv, rubrique, montantdep, montantdrm) VALUES "
              u"(577, 'W3', '0100', 1, 1), (578, 'W3', '0200', 2, 0), (576, 'W3', '0200', 2, 0)"_s);
    EXPECT_EQ(lines(compute(db(), 570, 580)),
              (QStringList{u"W3|CHANSON|576-577|2.00|2.00|4.00|50.00|50.00"_s,
                           u"W3|CHANSON|578-579|0.00|2.00|2.00|0.00|100.00"_s}));
}

TEST_P(OriginAnalysisTest, ANilTotalGivesNoShare)
{
    // The two lines cancel to a total of 0, and both shares then print 0 rather than dividing by
    // zero.
    db().exec(u"INSERT INTO repartdg (numrepart, cocv, rubrique, montantdep, montantdrm) VALUES "
              u"(600, 'W3', '0100', 5, 0), (601, 'W3', '0100', -5, 0)"_s);
    EXPECT_EQ(lines(compute(db(), 600, 601)), QStringList{u"W3|CHANSON|600-601|0.00|0.00|0.00|0.00|0.00"_s});
    EXPECT_EQ(scopeText(db(), 600, 601, 7), u"Groupe Tubes - Répart. 600 à 601"_s);
}

LIRADO_ON_EVERY_ENGINE(OriginAnalysisTest);
