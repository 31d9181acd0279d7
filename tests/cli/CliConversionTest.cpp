// The conversion of the previous version's data files, as a script drives it.
#include "cli/CliFixture.h"
#include "support/OldDataFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CliConversionTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
    }
};

TEST_P(CliConversionTest, ConvertsOnceAndPrintsTheCountsLast)
{
    QTemporaryDir dir;
    olddatafiles::writeCatalogue(dir.path(), olddatafiles::generate(7, 5, 8));

    const CliRun first = run({u"convert-lirado3"_s, u"--dir"_s, dir.path()});
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.err);
    EXPECT_EQ(first.out.split(u'\n', Qt::SkipEmptyParts).mid(0, 2),
              (QStringList{u"Ayants droit repris : 5, non repris : 0."_s, u"Oeuvres reprises : 8, non reprises : 0."_s}))
        << qPrintable(first.out);

    const CliRun second = run({u"convert-lirado3"_s, u"--dir"_s, dir.path()});
    ASSERT_EQ(second.exitCode, 0) << qPrintable(second.err);
    EXPECT_TRUE(second.out.contains(u"Ayants droit repris : 0, non repris : 5.\nOeuvres reprises : 0, non reprises : 8.\n"_s))
        << qPrintable(second.out);
    EXPECT_TRUE(second.out.startsWith(u"Ayant droit H000001 "_s)) << qPrintable(second.out);

    EXPECT_EQ(run({u"convert-lirado3"_s}).exitCode, 2);
}

LIRADO_ON_EVERY_ENGINE(CliConversionTest);

} // namespace
