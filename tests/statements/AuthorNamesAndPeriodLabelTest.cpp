// The author names and the period label printed on the statements.
#include "statements/AuthorNames.h"
#include "statements/PeriodLabel.h"
#include "statements/StatementFixture.h"

// The expectations show that names under one work key are deduplicated without regard to case and
// keep only their upper-cased first word. "martin Paul" and "Martin Paul" give a single MARTIN,
// and the two DUPONT names give a single DUPONT. The result is ordered by name rather than by
// insertion, so it reads DUPONT/MARTIN. A key with no names returns the second argument unchanged.
TEST(AuthorNames, FirstWordsUpperCasedOnceInTheOrderOfTheFullNames)
{
    AuthorNames names;
    names.add(u"W1"_s, u"martin Paul"_s);
    names.add(u"W1"_s, u"DUPONT Jean"_s);
    names.add(u"W1"_s, u"DUPONT Marie"_s);
    names.add(u"W1"_s, u"Martin Paul"_s);
    EXPECT_EQ(names.of(u"W1"_s, u"saisis"_s), u"DUPONT/MARTIN"_s);
    EXPECT_EQ(names.of(u"W2"_s, u"Auteurs saisis"_s), u"Auteurs saisis"_s);
}

TEST(PeriodLabel, QuartersOnlyWhenAskedAndOnlyForDistributionNumbers)
{
    struct Case {
        const char* stored;
        bool real;
        const char* shown;
    };
    // With the flag off, the stored text is shown as it is. With the flag on, 669, 501 and 100
    // become quarter labels, while 300, 2005 and the empty text are left unchanged.
    const Case cases[] = {
        {"669", false, "669"}, {"669", true, "01/2025"}, {"501", true, "01/1983"}, {"100", true, "Anté."},
        {"300", true, "300"},  {"2005", true, "2005"},   {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(periodLabel(QString::fromUtf8(c.stored), c.real), QString::fromUtf8(c.shown)) << c.stored;
}

namespace {

class AuthorNamesLoadTest : public StatementTest {};

} // namespace

TEST_P(AuthorNamesLoadTest, AuthorsAndComposersOfTheMasterNameAVersion)
{
    // V1 names MASTER as its master, so the names asked for MASTER come from the master's shares.
    work(u"MASTER"_s, u"L'ORIGINAL"_s);
    work(u"V1"_s, u"VERSION"_s, {}, u"MASTER"_s);
    holder(u"NS000001"_s, u"DUPONT Jean"_s);
    holder(u"NS000002"_s, u"ARNAUD Luc"_s);
    holder(u"NS000003"_s, u"EDITIONS MAISON"_s);
    share(u"MASTER"_s, u"NS000001"_s, u"QPDep"_s, 30, {}, false, u"CA"_s);
    share(u"MASTER"_s, u"NS000002"_s, u"QPDep"_s, 30, {}, false, u"C"_s);
    // The publisher under category E is not expected among the names, and the two author and
    // composer names come out sorted as ARNAUD/DUPONT.
    share(u"MASTER"_s, u"NS000003"_s, u"QPDep"_s, 40, {}, false, u"E"_s);
    dg(u"V1"_s, 10);
    ASSERT_TRUE(calculate());

    StatementCalculator calculator(db(), prompter, progress);
    EXPECT_EQ(calculator.authorNames().of(u"MASTER"_s, {}), u"ARNAUD/DUPONT"_s);
}

LIRADO_ON_EVERY_ENGINE(AuthorNamesLoadTest);
