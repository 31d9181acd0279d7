// The revenue analysis windows as a user fills them: each shows the rows the
// services give (the batch program prints the same), refuses what cannot
// run, and writes its spreadsheet only where it may.
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "reports/AnalysisFixture.h"
#include "reports/HitParade.h"
#include "reports/OriginAnalysis.h"
#include "reports/RevenueByWork.h"
#include "reports/RightsByAccount.h"
#include "reports/ui/AnalysisSelectionFields.h"
#include "reports/ui/ReportOutputFields.h"
#include "reports/ui/TFAnalyseSegmentation.h"
#include "reports/ui/TFDroitsCollectesParCompte.h"
#include "reports/ui/TFHitParade.h"
#include "reports/ui/TFRecetteOeuPeriode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace analysis;

namespace {

// Turns on Qt's standard-paths test mode during static initialisation, before any test runs, so
// stored settings land in test locations. SetUp asserts the flag, which ties every test to this
// initialisation.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

class AnalysisWindowsTest : public AnalysisFixture {
protected:
    // Adds the period 669–672 on top of the fixture's data. Nothing runs when the base set-up has
    // skipped the test.
    void SetUp() override
    {
        ASSERT_TRUE(kSettingsIsolated);
        AnalysisFixture::SetUp();
        if (IsSkipped())
            return;
        db().exec(u"INSERT INTO periodes (repartmin, repartmax, libelle, annee) VALUES (669, 672, 'S1', 2025)"_s);
    }
    // Clears stored preferences before the fixture's own tear-down, so a choice saved by one test
    // does not carry into the next.
    void TearDown() override
    {
        Preferences::removeAll();
        AnalysisFixture::TearDown();
    }
    // Records every message the windows show and gives the answers planned for their questions.
    ScriptedPrompter prompter;
};

// Selects the entry whose data matches. If none does, the assertion prints the data and leaves
// only this helper, and the test goes on with the list unchanged.
void choose(QComboBox* list, const QVariant& data)
{
    const int index = list->findData(data);
    ASSERT_GE(index, 0) << qPrintable(data.toString());
    list->setCurrentIndex(index);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_P(AnalysisWindowsTest, HitParadeShowsTheServiceRows)
{
    TFHitParade window(db(), prompter);
    std::optional<TableReport> shown;
    // Captures the listing instead of displaying it; shown stays empty when nothing is produced.
    window.setReportViewer([&](const TableReport& listing) { shown = listing; });
    AnalysisSelectionFields* fields = window.selectionFields();
    EXPECT_EQ(fields->firstField()->value(), 669);
    EXPECT_EQ(fields->lastField()->value(), 999);
    EXPECT_TRUE(fields->allChoice()->isChecked());
    EXPECT_FALSE(fields->headingList()->isEnabled());

    // The last kind wants a heading.
    choose(fields->typeList(), int(RightsType::Heading));
    EXPECT_TRUE(fields->headingList()->isEnabled());
    // Running with no heading chosen shows nothing and reports exactly one error.
    window.visualiser();
    EXPECT_FALSE(shown);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error), QStringList{u"Vous devez choisir une rubrique"_s});

    // Narrows the selection to heading 0891, France, company 1 and the range 669 to 672, sorted by
    // title.
    choose(fields->headingList(), u"0891"_s);
    choose(fields->originList(), int(Origin::France));
    fields->lastField()->setValue(672);
    fields->companyChoice()->setChecked(true);
    choose(fields->companyList(), 1);
    window.sortByTitle()->setChecked(true);
    window.visualiser();
    ASSERT_TRUE(shown);

    // The window's selection feeds the services directly, and the window's rows must equal theirs.
    const Selection s = fields->selection();
    EXPECT_EQ(s.type, RightsType::Heading);
    EXPECT_EQ(s.heading, u"0891"_s);
    const QList<hitparade::Row> rows = hitparade::compute(db(), s, hitparade::Sort::Title);
    const TableReport expected = hitparade::report(rows, scopeText(db(), s), typeText(s));
    EXPECT_EQ(shown->rows, expected.rows);
    EXPECT_EQ(shown->subtitles, (QStringList{u"Société Éditions A - Répart. 669 à 672"_s,
                                             u"Rubrique SACEM n°0891 - Provenance : France"_s}));
    ASSERT_EQ(shown->rows.size(), 1);
    // A single row is left, with W2 in column 2.
    EXPECT_EQ(shown->rows.first().value(2).toString(), u"W2"_s);
}

TEST_P(AnalysisWindowsTest, HitParadeSpreadsheetUnderItsDefaultNameAndNeverOverAFileWithoutYes)
{
    const QTemporaryDir dir;
    TFHitParade window(db(), prompter);
    // The default name is built from scope and range, here Toutes - Répart. 669 à 672, in the
    // given folder.
    window.setDefaultDirectory(dir.path());
    window.selectionFields()->lastField()->setValue(672);
    window.outputFields()->spreadsheetChoice()->setChecked(true);
    window.visualiser();
    const QString path = dir.filePath(u"Toutes - Répart. 669 à 672.xlsx"_s);
    EXPECT_TRUE(contents(path).startsWith("PK"));
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform),
              QStringList{u"Fichier "_s + QDir::toNativeSeparators(path) + u" créé"_s});

    const QString typed = dir.filePath(u"mon classement.xlsx"_s);
    QFile former(typed);
    ASSERT_TRUE(former.open(QIODevice::WriteOnly));
    former.write("ancien");
    former.close();
    // A typed name over an existing file, answered No: the file keeps its content and no second
    // announcement follows.
    window.outputFields()->fileNameField()->setText(typed);
    prompter.planAnswer(Answer::No);
    window.visualiser();
    EXPECT_EQ(contents(typed), "ancien");
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform).size(), 1);
}

TEST_P(AnalysisWindowsTest, RightsByAccountShowsTheServiceRows)
{
    TFDroitsCollectesParCompte window(db(), prompter);
    std::optional<TableReport> shown;
    window.setReportViewer([&](const TableReport& listing) { shown = listing; });
    // The account choice is hidden in this window, and the accounting period and counting all
    // corrections are the defaults.
    EXPECT_FALSE(window.selectionFields()->accountChoice()->isVisibleTo(&window));
    EXPECT_TRUE(window.accountingPeriodChoice()->isChecked());
    EXPECT_TRUE(window.countAllChoice()->isChecked());
    window.selectionFields()->lastField()->setValue(672);
    window.realPeriodChoice()->setChecked(true);
    window.noCorrectionsChoice()->setChecked(true);
    window.visualiser();
    ASSERT_TRUE(shown);

    rightsbyaccount::Options o;
    o.selection.first = 669;
    o.selection.last = 672;
    o.period = rightsbyaccount::PeriodKind::Real;
    o.corrections = rightsbyaccount::Corrections::None;
    const QList<rightsbyaccount::Row> rows = rightsbyaccount::compute(db(), o);
    // Only rows are compared, since the subtitles are built from empty texts.
    EXPECT_EQ(shown->rows, rightsbyaccount::report(rows, {}, {}).rows);
    EXPECT_EQ(shown->rows.size(), 3);
    EXPECT_EQ(shown->title, u"Droits générés par compte"_s);
}

TEST_P(AnalysisWindowsTest, RevenueAndOriginWindowsShowTheServiceRows)
{
    TFRecetteOeuPeriode revenueWindow(db(), prompter);
    std::optional<TableReport> shown;
    revenueWindow.setReportViewer([&](const TableReport& listing) { shown = listing; });
    // The company choice is the default, and the group list only enables once the group choice is
    // checked.
    EXPECT_TRUE(revenueWindow.companyChoice()->isChecked());
    EXPECT_FALSE(revenueWindow.groupList()->isEnabled());
    revenueWindow.groupChoice()->setChecked(true);
    choose(revenueWindow.groupList(), 7);
    revenueWindow.ok();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, u"RECETTES PAR OEUVRE ET PAR PERIODE"_s);
    EXPECT_EQ(shown->subtitles, QStringList{u"Groupe Tubes"_s});
    EXPECT_EQ(shown->rows,
              revenue::report(revenue::compute(db(), {revenue::Selection::Kind::Group, 7}), u"Groupe Tubes"_s).rows);

    shown.reset();
    TFAnalyseSegmentation originWindow(db(), prompter);
    originWindow.setReportViewer([&](const TableReport& listing) { shown = listing; });
    EXPECT_FALSE(originWindow.groupList()->isEnabled());
    // Over 669 to 673 the origin window gives the six rows of the origin analysis.
    originWindow.lastField()->setValue(673);
    originWindow.ok();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rows, originanalysis::report(originanalysis::compute(db(), 669, 673), {}).rows);
    EXPECT_EQ(shown->rows.size(), 6);

    // A first distribution above the last, 700 over 673, is refused with one error.
    originWindow.firstField()->setValue(700);
    originWindow.ok();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"La première répartition doit précéder la dernière."_s});
}

LIRADO_ON_EVERY_ENGINE(AnalysisWindowsTest);
