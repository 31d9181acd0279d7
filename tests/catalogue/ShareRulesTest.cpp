#include "catalogue/ShareRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using sharerules::TotalState;

TEST(ShareRules, TotalsAreColouredByTheirDistanceFrom100)
{
    struct Case {
        std::optional<double> sum;
        TotalState state;
    };
    const Case cases[] = {
        {100.0, TotalState::Complete},
        {33.33 + 33.33 + 33.34, TotalState::Complete},
        {99.995, TotalState::Complete},
        {100.5, TotalState::Close},
        {99.2, TotalState::Close},
        {99.0, TotalState::Close},
        {98.9, TotalState::Wrong},
        {101.0, TotalState::Wrong},
        {0.0, TotalState::Wrong},
        {std::nullopt, TotalState::NoShares},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sharerules::totalState(c.sum), c.state) << (c.sum ? *c.sum : -1);
}

TEST(ShareRules, TheReportToleratesOnePoint)
{
    EXPECT_TRUE(sharerules::invalidInReport(98.9));
    EXPECT_FALSE(sharerules::invalidInReport(99.2));
    EXPECT_FALSE(sharerules::invalidInReport(100.9));
    EXPECT_TRUE(sharerules::invalidInReport(101.0));
}

TEST(ShareRules, ManagingShares)
{
    using H = sharerules::ShareHolder;
    // Nobody marked, two holders managed here: both manage.
    EXPECT_EQ(sharerules::managingShares({H{u"A"_s, false, true}, H{u"B"_s, false, true}, H{u"C"_s, false, false}}),
              (QList<bool>{true, true, false}));
    // A marked share of another holder takes precedence over the flag.
    EXPECT_EQ(sharerules::managingShares({H{u"A"_s, false, true}, H{u"B"_s, true, false}}),
              (QList<bool>{false, true}));
    // The holder's own marked share does not shut out his other share.
    EXPECT_EQ(sharerules::managingShares({H{u"A"_s, true, true}, H{u"A"_s, false, true}}),
              (QList<bool>{true, true}));
}

TEST(ShareRules, PhonoSacemPercent)
{
    EXPECT_DOUBLE_EQ(sharerules::phonoSacemPercent(50.0, 0.80, 10.0), 0.0) << "amount of 1 or less";
    EXPECT_DOUBLE_EQ(sharerules::phonoSacemPercent(0.0, 12.0, 100.0), 0.0) << "no base";
    EXPECT_DOUBLE_EQ(sharerules::phonoSacemPercent(50.0, 40.0, 100.0), 20.0);
}
