// "Rentabilité des oeuvres" as a user fills it: the range starts at the
// latest period and ends at 999, the chosen kind enables its list, and "OK"
// shows the listing of the works chosen.
#include "core/Database.h"
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "reports/ui/TFRentabiliteOeuvres.h"
#include "support/CurrentDatabaseTest.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

class WorkProfitabilityWindowTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kSettingsIsolated);
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO periodes (repartmin, repartmax, libelle, annee) VALUES (669, 672, 'S1', 2025)"_s);
        db().exec(u"INSERT INTO societes (id, nom) VALUES (3, 'Éditions C')"_s);
        db().exec(u"INSERT INTO groupes (id, nom) VALUES (5, 'Tubes')"_s);
        db().exec(u"INSERT INTO oeu (cocv, titrelong, societe) VALUES ('W1', 'BALLADE', 3), ('W2', 'AUBADE', 9)"_s);
        db().exec(u"INSERT INTO oegroupes (cocv, idgr) VALUES ('W2', 5)"_s);
        db().exec(u"INSERT INTO repartdg (numrepart, cocv, montantdep, montantdrm) VALUES (670, 'W2', 10, 5)"_s);
    }
    void TearDown() override
    {
        Preferences::removeAll();
        CurrentDatabaseTest::TearDown();
    }
    ScriptedPrompter prompter;
};

} // namespace

TEST_P(WorkProfitabilityWindowTest, TheChosenGroupIsListedOverTheRange)
{
    TFRentabiliteOeuvres window(db(), prompter);
    std::optional<TableReport> shown;
    window.setReportViewer([&](const TableReport& listing) { shown = listing; });

    EXPECT_EQ(window.firstField()->value(), 669);
    EXPECT_EQ(window.lastField()->value(), 999);
    EXPECT_TRUE(window.companyChoice()->isChecked());
    EXPECT_TRUE(window.companyList()->isEnabled());
    EXPECT_FALSE(window.groupList()->isEnabled());
    EXPECT_EQ(window.companyList()->currentText(), u"Éditions C"_s);

    window.groupChoice()->setChecked(true);
    EXPECT_FALSE(window.companyList()->isEnabled());
    EXPECT_TRUE(window.groupList()->isEnabled());
    window.ok();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, u"Rentabilité des oeuvres pour le groupe Tubes"_s);
    ASSERT_EQ(shown->rows.size(), 1);
    EXPECT_EQ(shown->rows.first().value(0).toString(), u"W2"_s);
    EXPECT_DOUBLE_EQ(shown->rows.first().value(5).toDouble(), 15.0);
    EXPECT_TRUE(prompter.entries().isEmpty());
}

TEST_P(WorkProfitabilityWindowTest, AReversedRangeIsRefused)
{
    TFRentabiliteOeuvres window(db(), prompter);
    bool shown = false;
    window.setReportViewer([&](const TableReport&) { shown = true; });
    window.firstField()->setValue(700);
    window.lastField()->setValue(600);
    window.ok();
    EXPECT_FALSE(shown);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"La première répartition doit précéder la dernière."_s});
}

LIRADO_ON_EVERY_ENGINE(WorkProfitabilityWindowTest);
