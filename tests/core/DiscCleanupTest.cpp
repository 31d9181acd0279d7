#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/maintenance/DiscCleanup.h"
#include "core/schema/NewDatabase.h"
#include "support/CurrentDatabaseTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A support is (prefix, suffix); a null part stands for an empty one.
struct Support {
    QVariant prefix;
    QVariant suffix;
};

class DiscCleanupTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        for (const QString& cocv : {u"W1"_s, u"W2"_s})
            db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {cocv, QString(u"Titre "_s + cocv)});

        // Linked to an existing work only: stays.
        addSupport({u"CD"_s, u"001"_s}, {u"W1"_s});
        // Linked to a missing work only: the link goes, then the support.
        addSupport({u"CD"_s, u"002"_s}, {u"GONE"_s});
        // Null suffix, linked to an existing work: stays.
        addSupport({u"LP"_s, QVariant()}, {u"W2"_s});
        // Null suffix, no link at all: goes.
        addSupport({u"EP"_s, QVariant()}, {});
        // Linked to a missing work, and its pieces glued together read like
        // the key of a support that is in use ("AB"+"C1" = "ABC"+"1").
        addSupport({u"AB"_s, u"C1"_s}, {u"GONE"_s});
        addSupport({u"ABC"_s, u"1"_s}, {u"W1"_s});
        // Linked to an existing and to a missing work: only the dead link goes.
        addSupport({u"MX"_s, u"7"_s}, {u"W2"_s, u"GONE"_s});
        // A link whose support has no row: kept (it points to a work).
        addLink({u"ORPHAN"_s, u"9"_s}, u"W1"_s);
    }

    void addSupport(const Support& support, const QStringList& works)
    {
        db().exec(u"INSERT INTO disques (nom, refprefixe, refsuffixe) VALUES (?, ?, ?)"_s,
                  {u"Disque"_s, support.prefix, support.suffix});
        for (const QString& cocv : works)
            addLink(support, cocv);
    }

    void addLink(const Support& support, const QString& cocv)
    {
        db().exec(u"INSERT INTO doeu (refprefixe, refsuffixe, cocv) VALUES (?, ?, ?)"_s,
                  {support.prefix, support.suffix, cocv});
    }

    QStringList rows(const QString& sql)
    {
        QStringList result;
        QSqlQuery query = db().select(sql);
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << (query.isNull(i) ? u"<null>"_s : query.value(i).toString());
            result << fields.join(u'|');
        }
        result.sort();
        return result;
    }
    QStringList supports() { return rows(u"SELECT refprefixe, refsuffixe FROM disques"_s); }
    QStringList links() { return rows(u"SELECT refprefixe, refsuffixe, cocv FROM doeu"_s); }

    ScriptedPrompter prompter;
};

} // namespace

TEST_P(DiscCleanupTest, AsksTheFourLineQuestionAndNoChangesNothing)
{
    const QStringList supportsBefore = supports();
    const QStringList linksBefore = links();
    prompter.planAnswer(Answer::No);

    EXPECT_FALSE(DiscCleanup(db(), prompter).run());

    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              QStringList{u"Cette procédure va supprimer :\r\n* les liens vers des oeuvres inexistantes\r\n"
                          u"* les disques qui ne sont rattachés à aucune oeuvre\r\nVoulez-vous continuer ?"_s});
    EXPECT_EQ(supports(), supportsBefore);
    EXPECT_EQ(links(), linksBefore);
}

TEST_P(DiscCleanupTest, YesRemovesDeadLinksThenSupportsWithoutAnyWork)
{
    prompter.planAnswer(Answer::Yes);

    EXPECT_TRUE(DiscCleanup(db(), prompter).run());

    EXPECT_EQ(links(), (QStringList{u"ABC|1|W1"_s, u"CD|001|W1"_s, u"LP|<null>|W2"_s, u"MX|7|W2"_s,
                                    u"ORPHAN|9|W1"_s}));
    EXPECT_EQ(supports(), (QStringList{u"ABC|1"_s, u"CD|001"_s, u"LP|<null>"_s, u"MX|7"_s}));
}

TEST_P(DiscCleanupTest, RunningItAgainChangesNothing)
{
    prompter.planAnswer(Answer::Yes);
    prompter.planAnswer(Answer::Yes);
    DiscCleanup cleanup(db(), prompter);
    cleanup.run();
    const QStringList supportsAfter = supports();
    const QStringList linksAfter = links();

    cleanup.run();

    EXPECT_EQ(supports(), supportsAfter);
    EXPECT_EQ(links(), linksAfter);
}

TEST_P(DiscCleanupTest, AFailureLeavesEveryLinkInPlace)
{
    // The supports cannot be cleaned: the links removed just before must
    // come back with the rollback.
    const QStringList linksBefore = links();
    db().exec(u"DROP TABLE disques"_s);

    EXPECT_THROW(DiscCleanup(db(), prompter).execute(), DatabaseError);

    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(links(), linksBefore);
}

LIRADO_ON_EVERY_ENGINE(DiscCleanupTest);
