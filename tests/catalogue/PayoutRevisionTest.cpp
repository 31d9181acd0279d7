#include "catalogue/PayoutRevision.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "support/CurrentDatabaseTest.h"

#include <QSqlQuery>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

class PayoutRevisionTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO AD (CodeCle, Nom) VALUES ('NS000001', 'EDITIONS BLEUES')"_s);
        db().exec(u"INSERT INTO OEU (Cocv, TitreLong) VALUES ('W1', 'PREMIERE'), ('W2', 'SECONDE')"_s);
        db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, Creator, QPDep, QPDrm, QPDivers, QPDepSacem) "
                  u"VALUES ('W1', 'NS000001', 'E', 'C', 10, 20, 30, 33)"_s);
        db().exec(u"INSERT INTO Groupes (nom) VALUES ('Seconde seule')"_s);
        db().exec(u"INSERT INTO OeGroupes (cocv, idgr) VALUES ('W2', ?)"_s,
                  {PayoutRevision::groupNamed(db(), u"Seconde seule"_s).value()});
    }

    PayoutRevision::Request request()
    {
        PayoutRevision::Request r;
        r.holderKey = u"NS000001"_s;
        r.holderName = u"EDITIONS BLEUES"_s;
        for (int i = 0; i < PayoutRevision::kRateCount; ++i)
            r.rates[i] = 50 + i;
        return r;
    }

    // The rates of the holder's share in a work, in the order of the window.
    QList<double> rates(const QString& cocv)
    {
        QStringList columns;
        for (const auto& field : PayoutRevision::rateFields())
            columns << QString::fromUtf16(field.column);
        QSqlQuery q = db().select(u"SELECT "_s + columns.join(u", "_s) + u" FROM OAd WHERE Cocv = ?"_s, {cocv});
        QList<double> values;
        if (q.next())
            for (int i = 0; i < columns.size(); ++i)
                values << q.value(i).toDouble();
        return values;
    }

    ScriptedPrompter prompter;
    SilentProgress progress;
};

} // namespace

TEST_P(PayoutRevisionTest, TickedRatesChangeAnExistingShareAndANewShareGetsEveryRate)
{
    PayoutRevision::Request r = request();
    r.ticked.fill(false);
    r.ticked[0] = true; // DEP
    r.ticked[3] = true; // Divers
    prompter.planAnswer(Answer::Yes);
    PayoutRevision revision(db(), prompter, progress);
    ASSERT_EQ(revision.run(r), PayoutRevision::Outcome::Done);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).value(0),
              u"Etes-vous sûr(e) de vouloir ajouter ce reversement à toutes les oeuvres ?"_s);

    const QList<double> changed = rates(u"W1"_s);
    ASSERT_EQ(changed.size(), 15);
    EXPECT_EQ(changed.mid(0, 4), (QList<double>{50, 20, 0, 53}));
    const QList<double> created = rates(u"W2"_s);
    for (int i = 0; i < PayoutRevision::kRateCount; ++i)
        EXPECT_EQ(created.value(i), 50 + i);
    auto q = db().select(u"SELECT Categorie, EstCommercial, Creator, QPDepSacem FROM OAd WHERE Cocv = 'W2'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"COM"_s);
    EXPECT_TRUE(q.value(1).toBool());
    EXPECT_EQ(q.value(2).toString(), u"A"_s);
    EXPECT_EQ(q.value(3).toDouble(), 0);
    EXPECT_EQ(db().scalar(u"SELECT QPDepSacem FROM OAd WHERE Cocv = 'W1'"_s).toDouble(), 33);

    EXPECT_EQ(revision.log(),
              (QStringList{
                  u"Reversement ajouté pour l'oeuvre SECONDE (W2) à l'ayant droit EDITIONS BLEUES (NS000001)"_s,
                  u"Reversement modifié pour l'oeuvre PREMIERE (W1) à l'ayant droit EDITIONS BLEUES (NS000001)"_s}));
    const TableReport report = revision.report();
    EXPECT_EQ(report.title, u"RESULTAT DU REVERSEMENT"_s);
    EXPECT_EQ(report.subtitles, QStringList{u"Attribué à toutes les oeuvres"_s});
}

TEST_P(PayoutRevisionTest, AGroupScopeReachesOnlyTheGroupsWorks)
{
    PayoutRevision::Request r = request();
    r.groupScope = true;
    PayoutRevision revision(db(), prompter, progress);
    EXPECT_EQ(revision.run(r), PayoutRevision::Outcome::Refused);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).value(0),
              u"Vous n'avez pas sélectionné de groupe pour l'attribution.\r\nAttribution annulée."_s);

    r.groupId = PayoutRevision::groupNamed(db(), u"Seconde seule"_s);
    r.groupName = u"Seconde seule"_s;
    prompter.planAnswer(Answer::Yes);
    ASSERT_EQ(revision.run(r), PayoutRevision::Outcome::Done);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).value(0),
              u"Etes-vous sûr(e) de vouloir ajouter ce reversement aux oeuvres du groupe Seconde seule ?"_s);
    EXPECT_EQ(revision.log().size(), 1);
    EXPECT_EQ(rates(u"W1"_s).value(0), 10);
    EXPECT_EQ(rates(u"W2"_s).value(0), 50);
}

TEST_P(PayoutRevisionTest, NothingIsWrittenOnABadRateOrAnAnswerOtherThanYes)
{
    const int before = db().scalar(u"SELECT COUNT(*) FROM OAd"_s).toInt();
    PayoutRevision revision(db(), prompter, progress);
    for (const double bad : {-0.01, 100.5, std::numeric_limits<double>::quiet_NaN()}) {
        PayoutRevision::Request r = request();
        r.rates[7] = bad;
        EXPECT_EQ(revision.run(r), PayoutRevision::Outcome::Refused) << bad;
    }
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).isEmpty());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 3);

    prompter.planAnswer(Answer::No);
    EXPECT_EQ(revision.run(request()), PayoutRevision::Outcome::Refused);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM OAd"_s).toInt(), before);
    EXPECT_EQ(rates(u"W1"_s).value(0), 10);
}

LIRADO_ON_EVERY_ENGINE(PayoutRevisionTest);
