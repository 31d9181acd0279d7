// The catalogue listings, the SEAM listing and the private-copy analysis as
// a user fills their windows: the choices reach the listing, which holds the
// rows the batch program prints from the same service.
#include "core/Database.h"
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "reports/HolderCatalogues.h"
#include "reports/PrivateCopy.h"
#include "reports/SeamListing.h"
#include "reports/WorkCatalogue.h"
#include "reports/ui/TFAnalyseCopiePrivee.h"
#include "reports/ui/TFCatalogueOeuvres.h"
#include "reports/ui/TFImprimeCatalogueAd.h"
#include "reports/ui/TFListingSeam.h"
#include "support/CurrentDatabaseTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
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

class ReportListingWindowsTest : public CurrentDatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kSettingsIsolated);
        CurrentDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO periodes (id_periode, repartmin, repartmax, datemin, datemax, libelle, annee, "
                  u"seamarepartir) VALUES (3, 579, 582, ?, ?, 'S1', 2025, 100)"_s,
                  {QDate(2025, 1, 1), QDate(2025, 6, 30)});
        db().exec(u"INSERT INTO societes (id, nom) VALUES (3, 'Éditions C')"_s);
        db().exec(u"INSERT INTO oeu (cocv, cotage, titrelong, societe) VALUES ('W1', 'B', 'BALLADE', 3), "
                  u"('W2', 'A', 'AUBADE', 3)"_s);
        db().exec(u"INSERT INTO ad (codecle, nom) VALUES ('SA1', 'DUPONT'), ('SA2', 'ÉDITIONS X')"_s);
        db().exec(u"INSERT INTO oad (cocv, codecle, categorie, qppartitions, estcommercial) VALUES "
                  u"('W1', 'SA1', 'A', 30, FALSE), ('W1', 'SA1', 'C', 20, FALSE), ('W1', 'SA2', 'E', 50, TRUE), "
                  u"('W2', 'SA1', 'A', 100, FALSE)"_s);
        db().exec(u"INSERT INTO produits (id, cocv, libelle) VALUES (1, 'W1', 'P1')"_s);
        db().exec(u"INSERT INTO mvts (idproduit, typemvt, datemvt, qt, montanttot) VALUES (1, 1, ?, 1, 40)"_s,
                  {QDateTime(QDate(2025, 2, 1), QTime(0, 0))});
        db().exec(u"INSERT INTO repartdg (numrepart, repartorigine, cocv, rubrique, montantdep, montantdrm) VALUES "
                  u"(580, 579, 'W1', '0100', 10, 2), (581, 580, 'W2', '0500', 1, NULL)"_s);
    }
    void TearDown() override
    {
        Preferences::removeAll();
        CurrentDatabaseTest::TearDown();
    }
    ScriptedPrompter prompter;
};

} // namespace

TEST_P(ReportListingWindowsTest, CatalogueOfWorksFollowsTheChoices)
{
    TFCatalogueOeuvres window(db(), prompter);
    std::optional<TableReport> shown;
    window.setReportViewer([&](const TableReport& listing) { shown = listing; });
    EXPECT_EQ(window.companyList()->currentText(), u"Éditions C"_s);
    EXPECT_TRUE(window.byCocv()->isChecked());
    EXPECT_FALSE(window.sacemSharesOption()->isEnabled());
    window.holdersOption()->setChecked(true);
    EXPECT_TRUE(window.sacemSharesOption()->isEnabled());
    window.commercialSharesOption()->setChecked(true);
    window.byCotage()->setChecked(true);
    window.ok();
    ASSERT_TRUE(shown);

    const workcatalogue::Options options{3, workcatalogue::Order::Cotage, true, false, true};
    const TableReport expected = workcatalogue::report(workcatalogue::works(db(), options), u"Éditions C"_s, options);
    EXPECT_EQ(shown->rows, expected.rows);
    EXPECT_EQ(shown->columns.size(), expected.columns.size());
    EXPECT_EQ(shown->rows.first().value(0).toString(), u"W2"_s);
    EXPECT_TRUE(prompter.entries().isEmpty());
}

TEST_P(ReportListingWindowsTest, CatalogueOfHoldersFollowsTheChoices)
{
    TFImprimeCatalogueAd window(db(), prompter);
    std::optional<TableReport> shown;
    window.setReportViewer([&](const TableReport& listing) { shown = listing; });
    window.nameField()->setText(u"édi"_s);
    window.byTitle()->setChecked(true);
    window.commercialOption()->setChecked(true);
    window.ok();
    ASSERT_TRUE(shown);

    const holdercatalogues::Options options{u"édi"_s, holdercatalogues::Order::Titre, false, false, true};
    EXPECT_EQ(shown->rows, holdercatalogues::report(holdercatalogues::holderWorks(db(), options), options).rows);
    EXPECT_EQ(shown->rows.first().value(1).toString(), u"Catalogue de ÉDITIONS X"_s);
}

TEST_P(ReportListingWindowsTest, SeamListingOfTheChosenPeriod)
{
    TFListingSeam window(db(), prompter);
    std::optional<TableReport> shown;
    window.setReportViewer([&](const TableReport& listing) { shown = listing; });
    ASSERT_EQ(window.periodList()->count(), 1);
    window.ok();
    ASSERT_TRUE(shown);
    // 40 sold: DUPONT 50 %, ÉDITIONS X 50 %; 100 shared out half and half.
    ASSERT_EQ(shown->rows.size(), 2);
    EXPECT_EQ(shown->rows.at(0), (QVariantList{u"SA1"_s, u"DUPONT"_s, 20.0, 50.0}));
    EXPECT_EQ(shown->rows.at(1), (QVariantList{u"SA2"_s, u"ÉDITIONS X"_s, 20.0, 50.0}));
}

TEST_P(ReportListingWindowsTest, PrivateCopyOverTheRangeWithOrWithoutAll)
{
    TFAnalyseCopiePrivee window(db(), prompter);
    std::optional<TableReport> shown;
    window.setReportViewer([&](const TableReport& listing) { shown = listing; });
    EXPECT_EQ(window.firstField()->value(), 579);
    EXPECT_EQ(window.lastField()->value(), 999);
    window.lastField()->setValue(580);
    window.ok();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rows, privatecopy::table(privatecopy::analyse(db(), 579, 580, false), 579, 580).rows);
    EXPECT_EQ(shown->rows.size(), 4); // both works miss their amount: a line and a heading each

    window.lastField()->setValue(579);
    window.ok();
    EXPECT_EQ(shown->rows.size(), 2);

    window.firstField()->setValue(600);
    shown.reset();
    window.ok();
    EXPECT_FALSE(shown);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"La première répartition doit précéder la dernière."_s});
}

LIRADO_ON_EVERY_ENGINE(ReportListingWindowsTest);
