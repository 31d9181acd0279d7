#include "core/StartupParameters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(StartupParameters, ReadsEachParameterIgnoringTheCaseOfItsPrefix)
{
    const StartupParameters p = StartupParameters::parse(
        {u"LOCAL"_s, u"DB=Compta"_s, u"Srv=MonServeur:5433"_s, u"ram=64"_s, u"dir=/srv/Lirado/"_s, u"autre"_s});
    EXPECT_TRUE(p.local);
    EXPECT_EQ(p.alias, u"Compta"_s);
    EXPECT_EQ(p.server, u"MonServeur:5433"_s);
    EXPECT_EQ(p.ramMegabytes, 64);
    EXPECT_EQ(p.directory, u"/srv/Lirado/"_s);
    EXPECT_EQ(p.others, QStringList{u"autre"_s});
}

TEST(StartupParameters, Defaults)
{
    const StartupParameters p = StartupParameters::parse({});
    EXPECT_FALSE(p.local);
    EXPECT_EQ(p.alias, u"Lirado"_s);
    EXPECT_TRUE(p.server.isEmpty());
    EXPECT_EQ(p.ramMegabytes, 0);
}

TEST(StartupParameters, MemoryLimitThatIsNotANumberCountsAsZero)
{
    for (const QString& text : {u"ram=abc"_s, u"ram=12abc"_s, u"ram="_s, u"RAM=x1"_s})
        EXPECT_EQ(StartupParameters::parse({u"ram=128"_s, text}).ramMegabytes, 0) << qPrintable(text);
}

TEST(StartupParameters, LaterParameterWins)
{
    const StartupParameters p = StartupParameters::parse({u"db=Un"_s, u"db=Deux"_s});
    EXPECT_EQ(p.alias, u"Deux"_s);
}
