// The tools that look after imported distributions: deletion, totals, the
// list of imported files and the lines the two views read, on every engine.
#include "core/Prompter.h"
#include "core/report/ReportRenderer.h"
#include "distributions/DistributionDeletion.h"
#include "distributions/DistributionLines.h"
#include "distributions/DistributionTotals.h"
#include "distributions/DistributionLinesFixture.h"
#include "distributions/ImportedDistributions.h"
#include "support/CurrentDatabaseTest.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

using Kind = DistributionDeletion::Kind;
using State = DistributionDeletion::Outcome::State;

// Loads the sample distributions from distributionfixture into the current test database before
// each test. The helpers read tables back so that expectations compare plain strings and counts.
class DistributionToolsTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        // When the engine under test is skipped the database is not usable, so nothing is
        // inserted.
        if (IsSkipped())
            return;
        distributionfixture::sampleDistributions(db());
    }

    // The table name is concatenated into the SQL, so only the fixed names these tests use may be
    // passed.
    int count(const QString& table) { return db().scalar(u"SELECT COUNT(*) FROM "_s + table).toInt(); }
    // The (file, line) signatures still in a table, in order.
    QStringList signatures(const QString& table)
    {
        QStringList found;
        // Sorting by file, then by line, makes the list independent of the engine's row order.
        // Each entry reads like "F600A:1".
        QSqlQuery q = db().select(u"SELECT signnomfic, signnumligne FROM "_s + table
                                  + u" ORDER BY signnomfic, signnumligne"_s);
        while (q.next())
            found << q.value(0).toString() + u':' + q.value(1).toString();
        return found;
    }
};

} // namespace

// Each case runs the deletion with a prompter planned to answer Yes. It checks the single
// confirmation text, the reported row count, which signatures remain in both tables, and that
// repartdgmatched keeps its two rows.
TEST_P(DistributionToolsTest, DeletesTheLinesThatMeetEveryCriterionGivenAfterAskingOnce)
{
    const QStringList allDg{u"F600A:1"_s, u"F600A:2"_s, u"F600A:3"_s, u"F600B:1"_s,
                            u"F600B:2"_s, u"F601:1"_s,  u"F700:1"_s};
    const QStringList allPhono{u"P600:1"_s, u"P600:2"_s, u"P601:1"_s, u"P702:1"_s};
    // number and file are optional so that a case can leave a criterion out entirely; an empty
    // QString is tested separately.
    struct Case {
        QString label;
        Kind kind;
        std::optional<QString> number;
        std::optional<QString> file;
        QString question;
        int deleted;
        QStringList dgLeft;
        QStringList phonoLeft;
    };
    // Worked count: number 600 alone removes the three F600A lines and the two F600B lines,
    // leaving F601:1 and F700:1. Adding file F600B narrows this to that file's 2 lines. The
    // question joins the two criteria with " et ".
    const QList<Case> cases{
        {u"general rights of 600: its phono lines stay"_s, Kind::GeneralRights, u"600"_s, std::nullopt,
         u"Vous allez supprimer toutes les fiches des droits généraux\r\nAvec le N° de répart 600"_s, 5,
         {u"F601:1"_s, u"F700:1"_s}, allPhono},
        {u"both criteria: only that file of that distribution"_s, Kind::GeneralRights, u"600"_s, u"F600B"_s,
         u"Vous allez supprimer toutes les fiches des droits généraux\r\n"
         u"Avec le N° de répart 600 et Avec le nom de fichier F600B"_s,
         2, {u"F600A:1"_s, u"F600A:2"_s, u"F600A:3"_s, u"F601:1"_s, u"F700:1"_s}, allPhono},
        {u"a file under another number deletes nothing"_s, Kind::GeneralRights, u"601"_s, u"F600B"_s,
         u"Vous allez supprimer toutes les fiches des droits généraux\r\n"
         u"Avec le N° de répart 601 et Avec le nom de fichier F600B"_s,
         0, allDg, allPhono},
        {u"phono by file name"_s, Kind::Phono, std::nullopt, u"P600"_s,
         u"Vous allez supprimer toutes les fiches des droits phonographiques.\r\nAvec le nom de fichier P600"_s, 2,
         allDg, {u"P601:1"_s, u"P702:1"_s}},
        {u"the name is compared exactly"_s, Kind::GeneralRights, std::nullopt, u"f600b"_s,
         u"Vous allez supprimer toutes les fiches des droits généraux\r\nAvec le nom de fichier f600b"_s, 0, allDg,
         allPhono},
        {u"an empty name is no criterion; spaces around the number are"_s, Kind::Phono, u" 601 "_s, QString(),
         u"Vous allez supprimer toutes les fiches des droits phonographiques.\r\nAvec le N° de répart 601"_s, 1,
         allDg, {u"P600:1"_s, u"P600:2"_s, u"P702:1"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.label));
        // A transaction left open by an earlier case would break the begin below, so this guards
        // the rollback at the end of each case.
        ASSERT_TRUE(db().inTransaction() == false);
        db().begin(); // each case starts again from the sample
        ScriptedPrompter prompter;
        prompter.planAnswer(Answer::Yes);
        const DistributionDeletion::Outcome outcome =
            DistributionDeletion(db(), prompter).run({c.kind, c.number, c.file});
        // Exactly one question is asked per run, and it names the criteria in the order number,
        // then file.
        EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{c.question});
        EXPECT_EQ(outcome.state, State::Deleted);
        EXPECT_EQ(outcome.rows, c.deleted);
        EXPECT_EQ(signatures(u"repartdg"_s), c.dgLeft);
        EXPECT_EQ(signatures(u"repartphono"_s), c.phonoLeft);
        EXPECT_EQ(count(u"repartdgmatched"_s), 2) << "the sums already made stay";
        db().rollback();
    }
}

// Missing or empty criteria, and any number that does not read as a whole integer after trimming,
// must give a warning and Refused without any question. All seven general-rights lines are left in
// place.
TEST_P(DistributionToolsTest, RefusesUnusableCriteriaBeforeAskingAndDeletesNothing)
{
    struct Case {
        std::optional<QString> number;
        std::optional<QString> file;
        QString warning;
    };
    // The missing-criterion warning comes from the class itself, so only the bad-number text is
    // spelled out here.
    const QString incorrect = DistributionDeletion::noCriterionText();
    const QString badNumber = u"Le numéro de répartition n'est pas correct"_s;
    // A number made only of spaces gets the bad-number warning, while an empty number counts as no
    // criterion. A number with trailing text, a decimal point or eleven digits is refused even
    // when a valid file is given.
    const QList<Case> cases{
        {std::nullopt, std::nullopt, incorrect},
        {QString(), QString(), incorrect},
        {std::nullopt, QString(), incorrect},
        {u"6OO"_s, std::nullopt, badNumber},
        {u"600 OR 1=1"_s, u"F600A"_s, badNumber},
        {u"600.5"_s, std::nullopt, badNumber},
        {u"   "_s, std::nullopt, badNumber},
        {u"99999999999"_s, std::nullopt, badNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.number.value_or(u"(sans numéro)"_s)));
        ScriptedPrompter prompter;
        prompter.planAnswer(Answer::Yes);
        // No transaction is opened here: the repartdg row count below shows that nothing was
        // deleted.
        const DistributionDeletion::Outcome outcome =
            DistributionDeletion(db(), prompter).run({Kind::GeneralRights, c.number, c.file});
        EXPECT_EQ(outcome.state, State::Refused);
        EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Warn), QStringList{c.warning});
        EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).isEmpty());
        EXPECT_EQ(count(u"repartdg"_s), 7);
    }
}

// A No answer returns Declined and leaves all four phono lines.
TEST_P(DistributionToolsTest, AnsweringNoDeletesNothing)
{
    ScriptedPrompter prompter;
    prompter.planAnswer(Answer::No);
    const DistributionDeletion::Outcome outcome =
        DistributionDeletion(db(), prompter).run({Kind::Phono, u"600"_s, std::nullopt});
    EXPECT_EQ(outcome.state, State::Declined);
    EXPECT_EQ(count(u"repartphono"_s), 4);
    // deletedText builds the message from the row count alone.
    EXPECT_EQ(DistributionDeletion::deletedText(12), u"- 12 Fiches supprimées -"_s);
}

// Both bounds are inclusive. The sums come only from repartdg and repartphono; repartdgmatched's
// 600 and 950 would otherwise show in dep.
TEST_P(DistributionToolsTest, TotalsCoverTheRangeBothEndsIncluded)
{
    struct Case {
        int first;
        int last;
        double dep;
        double drm;
        double phono;
    };
    // Worked sums for 600..600: dep is 100 + 200 + 300 + 1000 - 50 = 1550, and drm is 10 + 20 +
    // 100 = 130, with the null and the zero adding nothing. Phono is 40 + 2.5 = 42.5, with the
    // refund line added as positive. A reversed range such as 700..600 matches nothing and gives
    // zeros.
    const QList<Case> cases{
        {600, 600, 1550.0, 130.0, 42.5}, // a null DRM amount counts as nothing
        {600, 999, 1568.0, 133.5, 56.5}, // the window's upper bound takes every later distribution
        {601, 700, 18.0, 3.5, 5.0},
        {0, 599, 0.0, 0.0, 0.0},
        {700, 600, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const distributiontotals::Totals t = distributiontotals::sum(db(), c.first, c.last);
        EXPECT_DOUBLE_EQ(t.dep, c.dep);
        EXPECT_DOUBLE_EQ(t.drm, c.drm);
        EXPECT_DOUBLE_EQ(t.phono, c.phono);
        // total() is the plain sum of the three amounts.
        EXPECT_DOUBLE_EQ(t.total(), c.dep + c.drm + c.phono);
    }
}

// The report prints amounts with a space between thousands, a comma for decimals and the euro sign
// after. It prints the date passed in, not today's. The total is 1568 + 133.5 + 56.5 = 1758.
TEST_P(DistributionToolsTest, TotalsReportAsPrinted)
{
    const distributiontotals::Totals totals = distributiontotals::sum(db(), 600, 999);
    const QList<QStringList> pages =
        ReportRenderer::pageTexts(distributiontotals::report(600, 999, totals, QDate(2026, 12, 13)));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first(),
              (QStringList{u"CUMUL DES REPARTITIONS DU N° 600 AU N° 999"_s, u"DEP"_s, u"1 568,00 €"_s, u"DRM"_s,
                           u"133,50 €"_s, u"Phono"_s, u"56,50 €"_s, u"Total Général"_s, u"1 758,00 €"_s,
                           u"Imprimé le - 13/12/2026 -"_s}));
}

// Each general-rights file of 600 is paired with the phono file P600, whose 2 lines repeat on both
// rows. A distribution with files of only one kind gets an empty name and zero lines on the
// missing side.
TEST_P(DistributionToolsTest, ImportedListPairsTheFilesOfEachDistribution)
{
    const QList<importeddistributions::ImportedPair> pairs = importeddistributions::list(db());
    QStringList shown;
    // number is optional, and -1 would mark a pair without one; none appears in the sample.
    for (const auto& p : pairs)
        shown << u"%1 %2/%3 %4/%5"_s.arg(p.number.value_or(-1))
                     .arg(p.phonoFile, p.generalRightsFile)
                     .arg(p.phonoLines)
                     .arg(p.generalRightsLines);
    // 600 came from two general-rights files: it shows once per pair.
    EXPECT_EQ(shown, (QStringList{u"600 P600/F600A 2/3"_s, u"600 P600/F600B 2/2"_s, u"601 P601/F601 1/1"_s,
                                  u"700 /F700 0/1"_s, u"702 P702/ 1/0"_s}));

    // Page text is checked by position: four heading cells, then the first pair's number, phono
    // line count and general-rights line count, and finally a footer of three cells.
    const QList<QStringList> pages = ReportRenderer::pageTexts(importeddistributions::report(pairs, QDate(2026, 1, 5)));
    ASSERT_EQ(pages.size(), 1);
    const QStringList& t = pages.first();
    EXPECT_EQ(t.mid(0, 4), (QStringList{u"LISTE DES REPARTITIONS IMPORTEES"_s, u"Répartition n°"_s,
                                        u"Nb lignes droits phono"_s, u"Nb lignes droits généraux"_s}));
    EXPECT_EQ(t.mid(4, 3), (QStringList{u"600"_s, u"2"_s, u"3"_s}));
    // "Total lignes" is 5, the number of pairs listed, not a sum of lines.
    EXPECT_EQ(t.mid(t.size() - 3),
              (QStringList{u"Total lignes: 5"_s, u"Imprimée le 05/01/2026"_s, u"Page 1 sur 1"_s}));
}

// Each SqlSelect carries SQL and parameters that are wrapped here as a subquery, so its SQL must
// work inside FROM (...).
TEST_P(DistributionToolsTest, ViewsReadEveryLineWithTheReferenceJoinedAndTheRefundAsAWord)
{
    const SqlSelect dg = distributionlines::generalRightsLines();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM ("_s + dg.sql + u") AS g"_s, dg.params).toInt(), 7);

    // This line has a null prefix and no refund value, to check how the view joins the reference
    // and words the refund.
    db().exec(u"INSERT INTO repartphono (numrepart, signnomfic, signnumligne, refprefixe, refsuffixe) "
              u"VALUES (603, 'P603', 1, NULL, 'ZZ')"_s);
    const SqlSelect phono = distributionlines::phonoLines();
    QSqlQuery q = db().select(u"SELECT g.creference, g.remboursement FROM ("_s + phono.sql + u") AS g ORDER BY g.id"_s,
                              phono.params);
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u' ' + q.value(1).toString();
    // creference is the prefix followed by the suffix, and a missing part leaves the other alone.
    // remboursement reads Oui only for the line stored as a refund.
    EXPECT_EQ(rows, (QStringList{u"ABC1234567XY Non"_s, u"AAA0000001 Oui"_s, u"ABC1234567XY Non"_s,
                                 u"ABC1234567XY Non"_s, u"ZZ Non"_s}))
        << qPrintable(rows.join(u'|'));
}

LIRADO_ON_EVERY_ENGINE(DistributionToolsTest);
