#include "core/Prompter.h"
#include "sacem/Hrf2Simulation.h"
#include "support/CurrentDatabaseTest.h"
#include "Hrf2Fixture.h"

using namespace hrf2test;

namespace {

class Hrf2SimulationTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        lirado = company(db(), u"LIRADO"_s);
        publisher = holder(db(), u"EDITIONS"_s, u"1"_s);
        contract(db(), u"12345"_s, u"1"_s, u"EDITIONS"_s);
        match(db(), publisher, u"12345"_s);
    }

    qint64 workWith(const QString& title, const QList<ShareValues>& shares, int numimport = 1,
                    std::optional<int> numexport = std::nullopt)
    {
        WorkValues values{title, lirado};
        values.numimport = numimport;
        values.numexport = numexport;
        const qint64 id = work(db(), values);
        for (const ShareValues& s : shares)
            share(db(), id, publisher, s);
        return id;
    }

    QStringList simulate(const Hrf2Simulation::Options& options = {})
    {
        Hrf2Simulation simulation(db(), prompter);
        outcome = simulation.run(options);
        QStringList rows;
        for (const hrf2::CheckRow& r : simulation.report())
            rows << r.nomoe + u": "_s + r.etat;
        report = simulation.report();
        return rows;
    }

    ScriptedPrompter prompter;
    Hrf2Simulation::Outcome outcome = Hrf2Simulation::Outcome::Checked;
    QList<hrf2::CheckRow> report;
    qint64 lirado = 0, publisher = 0;
};

TEST_P(Hrf2SimulationTest, EachWorkGetsTheFirstReasonThatApplies)
{
    workWith(u"01 total 99.99"_s, {{u"E"_s, 99.99, 99.99, 99.99, 99.99}});
    workWith(u"02 total 100.00"_s, {{u"E"_s, 60, 60, 60, 60}, {u"E"_s, 40, 40, 40, 40}});
    workWith(u"03 total 100.01"_s, {{u"E"_s, 100.01, 100.01, 100.01, 100.01}});
    workWith(u"04 DEP owned"_s, {{u"E"_s, 100.01, 100, 100, 100}});
    workWith(u"05 DRM collected"_s, {{u"E"_s, 100, 100, 100, 100.01}});
    workWith(u"06 DRM owned"_s, {{u"E"_s, 100, 100, 100.01, 100}});
    workWith(u"07 DRM differ"_s, {{u"E"_s, 100, 100, 90, 100}});
    workWith(u"08 DEP differ"_s, {{u"E"_s, 90, 100, 100, 100}});
    // Each share is rounded to the hundredth before it is added.
    workWith(u"09 thirds"_s, {{u"E"_s, 33.333, 33.333, 33.333, 33.333},
                              {u"E"_s, 33.333, 33.333, 33.333, 33.333},
                              {u"E"_s, 33.334, 33.334, 33.334, 33.334}});

    EXPECT_EQ(simulate(), (QStringList{u"01 total 99.99: % Invalide"_s, u"03 total 100.01: DEP réclamé > 100%"_s,
                                       u"04 DEP owned: DEP reçu > 100%"_s, u"05 DRM collected: DRM réclamé > 100%"_s,
                                       u"06 DRM owned: DRM reçu > 100%"_s, u"07 DRM differ: DRM réclamé <> DRM reçu"_s,
                                       u"08 DEP differ: DEP réclamé <> DEP reçu"_s, u"09 thirds: % Invalide"_s}));
    EXPECT_EQ(outcome, Hrf2Simulation::Outcome::Checked);
    EXPECT_DOUBLE_EQ(report.at(0).totpcoll, 99.99);
    EXPECT_DOUBLE_EQ(report.at(5).totmowned, 90);
    EXPECT_DOUBLE_EQ(report.at(6).totpowned, 90);
    EXPECT_DOUBLE_EQ(report.at(6).totmcoll, 100);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM hrfexports"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM extoe WHERE numexport IS NOT NULL"_s).toInt(), 0);
}

TEST_P(Hrf2SimulationTest, TheImportAndTheExportedWorksNarrowTheCheck)
{
    workWith(u"Import 1"_s, {{u"E"_s, 50, 50, 50, 50}});
    workWith(u"Import 2"_s, {{u"E"_s, 50, 50, 50, 50}}, 2);
    workWith(u"Sent"_s, {{u"E"_s, 50, 50, 50, 50}}, 1, 4);
    workWith(u"Aside"_s, {{u"E"_s, 50, 50, 50, 50}}, 1, 0);

    EXPECT_EQ(simulate(), (QStringList{u"Import 1: % Invalide"_s, u"Import 2: % Invalide"_s}));
    EXPECT_EQ(simulate({1, false}), QStringList{u"Import 1: % Invalide"_s});
    EXPECT_EQ(simulate({1, true}),
              (QStringList{u"Aside: % Invalide"_s, u"Import 1: % Invalide"_s, u"Sent: % Invalide"_s}));
    EXPECT_TRUE(simulate({3, true}).isEmpty());
    EXPECT_EQ(outcome, Hrf2Simulation::Outcome::NoWorks);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform),
              QStringList{u"Aucune nouvelle oeuvre à exporter, rien à vérifier."_s});

    db().exec(u"DELETE FROM extcg"_s);
    EXPECT_TRUE(simulate().isEmpty());
    EXPECT_EQ(outcome, Hrf2Simulation::Outcome::NoContracts);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"La table des contrats est vide. Vérification impossible."_s});
}

LIRADO_ON_EVERY_ENGINE(Hrf2SimulationTest);

} // namespace
