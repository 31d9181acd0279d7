// Deletion and totals of imported distributions through the batch program.
#include "cli/CliFixture.h"
#include "distributions/DistributionLinesFixture.h"

namespace {

class CliDistributionToolsTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run({u"create-db"_s}).exitCode, 0);
        distributionfixture::sampleDistributions(db());
    }
    int count(const QString& table) { return db().scalar(u"SELECT COUNT(*) FROM "_s + table).toInt(); }
};

} // namespace

TEST_P(CliDistributionToolsTest, DeletesOnlyOnceConfirmedAndPrintsTheCount)
{
    const CliRun asked = run({u"delete-repart"_s, u"--kind"_s, u"dg"_s, u"--repart"_s, u"600"_s});
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_TRUE(asked.out.isEmpty());
    EXPECT_TRUE(asked.err.contains(u"Vous allez supprimer toutes les fiches des droits généraux"_s))
        << qPrintable(asked.err);
    EXPECT_EQ(count(u"repartdg"_s), 7) << "without --yes the question is answered no";

    const CliRun both = run({u"delete-repart"_s, u"--kind"_s, u"dg"_s, u"--repart"_s, u"600"_s, u"--file"_s,
                             u"F600B"_s, u"--yes"_s});
    ASSERT_EQ(both.exitCode, 0) << qPrintable(both.err);
    EXPECT_EQ(both.out, u"- 2 Fiches supprimées -\n"_s);

    const CliRun phono = run({u"delete-repart"_s, u"--yes"_s, u"--kind"_s, u"phono"_s, u"--file"_s, u"P600"_s});
    ASSERT_EQ(phono.exitCode, 0) << qPrintable(phono.err);
    EXPECT_EQ(phono.out, u"- 2 Fiches supprimées -\n"_s);
    EXPECT_EQ(count(u"repartdg"_s), 5);
    EXPECT_EQ(count(u"repartphono"_s), 2);
    EXPECT_EQ(count(u"repartdgmatched"_s), 2);
}

TEST_P(CliDistributionToolsTest, RefusesBadArgumentsBeforeDeletingAnything)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const QList<Case> cases{
        {{u"--kind"_s, u"tout"_s, u"--repart"_s, u"600"_s}, 2, u"--kind dg ou --kind phono"_s},
        {{u"--repart"_s, u"600"_s, u"--yes"_s}, 2, u"--kind dg ou --kind phono"_s},
        {{u"--kind"_s, u"dg"_s, u"--numero"_s, u"600"_s}, 2, u"Argument inattendu"_s},
        {{u"--kind"_s, u"dg"_s, u"--yes"_s}, 1, u"Valeurs de saisie incorrectes"_s},
        {{u"--kind"_s, u"dg"_s, u"--file"_s, u""_s, u"--yes"_s}, 1, u"Valeurs de saisie incorrectes"_s},
        {{u"--kind"_s, u"dg"_s, u"--repart"_s, u"600 OR 1=1"_s, u"--yes"_s}, 1,
         u"Le numéro de répartition n'est pas correct"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const CliRun refused = run(QStringList{u"delete-repart"_s} + c.arguments);
        EXPECT_EQ(refused.exitCode, c.exitCode);
        EXPECT_TRUE(refused.err.contains(c.message)) << qPrintable(refused.err);
        EXPECT_TRUE(refused.out.isEmpty());
    }
    EXPECT_EQ(count(u"repartdg"_s), 7);
}

TEST_P(CliDistributionToolsTest, CumulPrintsEachKindAndTheTotal)
{
    const CliRun one = run({u"cumul"_s, u"--from"_s, u"600"_s, u"--to"_s, u"600"_s});
    ASSERT_EQ(one.exitCode, 0) << qPrintable(one.err);
    EXPECT_EQ(one.out, u"CUMUL DES REPARTITIONS DU N° 600 AU N° 600\n"
                       u"DEP : 1 550,00 €\nDRM : 130,00 €\nPhono : 42,50 €\nTotal Général : 1 722,50 €\n"_s);

    const CliRun later = run({u"cumul"_s, u"--to"_s, u"999"_s, u"--from"_s, u"601"_s});
    ASSERT_EQ(later.exitCode, 0) << qPrintable(later.err);
    EXPECT_TRUE(later.out.endsWith(u"Total Général : 35,50 €\n"_s)) << qPrintable(later.out);

    EXPECT_EQ(run({u"cumul"_s, u"--from"_s, u"600"_s}).exitCode, 2);
    EXPECT_EQ(run({u"cumul"_s, u"--from"_s, u"six"_s, u"--to"_s, u"700"_s}).exitCode, 2);
}

LIRADO_ON_EVERY_ENGINE(CliDistributionToolsTest);
