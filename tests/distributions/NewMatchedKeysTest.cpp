#include "distributions/NewMatchedKeys.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class NewMatchedKeysTest : public CurrentDatabaseTest {};

struct OwnedKey {
    QString cocv;
    int origin = 669;
    QString heading = u"0544"_s;
    QString holder = u"000123456"_s;
    MatchedKey view() const
    {
        return {cocv, origin, heading, 1, holder, u"01", u"0000000000"};
    }
};

OwnedKey keyNumber(int n, int origin = 669)
{
    return {QString::number(1000000000 + n), origin};
}

} // namespace

// A key this run added is never taken for a new one, however many were
// added; keys never added are mostly known to be new; keys of a distribution
// of origin that already has lines are always looked for.
TEST_P(NewMatchedKeysTest, NeverForgetsAKeyAndLooksForKeysOfStoredOrigins)
{
    db().exec(u"INSERT INTO RepartDGmatched (COCV, RepartOrigine, Rubrique, TypeRepart, CodeAD, IndicatifOrdre, "
              "CodeFilm) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
              {u"9999999999"_s, 650, u"0544"_s, 1, u"000123456"_s, u"01"_s, u"0000000000"_s});
    NewMatchedKeys keys(db());

    constexpr int kAdded = 50000;
    for (int n = 0; n < kAdded; ++n)
        keys.added(keyNumber(n).view());
    for (int n = 0; n < kAdded; ++n)
        ASSERT_FALSE(keys.surelyAbsent(keyNumber(n).view())) << n;

    int knownNew = 0;
    for (int n = kAdded; n < 2 * kAdded; ++n)
        knownNew += keys.surelyAbsent(keyNumber(n).view()) ? 1 : 0;
    EXPECT_GT(knownNew, kAdded * 99 / 100);

    // Each field of the key counts.
    OwnedKey otherHeading = keyNumber(1);
    otherHeading.heading = u"0545"_s;
    OwnedKey otherHolder = keyNumber(1);
    otherHolder.holder = u"000123457"_s;
    EXPECT_TRUE(keys.surelyAbsent(otherHeading.view()));
    EXPECT_TRUE(keys.surelyAbsent(otherHolder.view()));

    EXPECT_FALSE(keys.surelyAbsent(keyNumber(kAdded + 1, 650).view()));
}

LIRADO_ON_EVERY_ENGINE(NewMatchedKeysTest);
