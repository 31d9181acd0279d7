// The zero statements window: the criteria the user gives and the letters it
// previews.
#include "core/Preferences.h"
#include "statements/StatementFixture.h"
#include "statements/ui/TFDecomptesZero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

class ZeroStatementsWindowTest : public StatementTest {};

} // namespace

TEST_P(ZeroStatementsWindowTest, TheCriteriaChooseTheLettersPreviewed)
{
    // This is the latest period, and the window opens on its range, 669 to 670.
    db().exec(u"INSERT INTO periodes (repartmin, repartmax, datemin, datemax, libelle, annee, seamarepartir) "
              "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
              {669, 670, QDate(2025, 1, 1), QDate(2025, 6, 30), u"1er semestre 2025"_s, 2025, 0.0});
    const int other = addCompany(u"Autre"_s);
    work(u"W1"_s, u"PAYEE"_s);
    work(u"W2"_s, u"OUBLIEE"_s);
    holder(u"NS000001"_s, u"DUPONT Jean"_s);
    holder(u"NS000002"_s, u"MARTIN Paul"_s);
    share(u"W1"_s, u"NS000001"_s, u"QPDep"_s, 50);
    // Only W1 has a value set. W2's holder, on a different share type, is the one expected among
    // the letters.
    share(u"W2"_s, u"NS000002"_s, u"QPDrm"_s, 50);
    dg(u"W1"_s, 10);

    TFDecomptesZero window(db(), prompter);
    EXPECT_EQ(window.windowTitle(), u"Décomptes à zéro"_s);
    EXPECT_EQ(window.firstField()->value(), 669) << "the range of the latest period";
    EXPECT_EQ(window.lastField()->value(), 670);
    EXPECT_TRUE(window.allRightsChoice()->isChecked());
    QList<Report> shown;
    window.setReportViewer([&shown](const Report& r) { shown.append(r); });

    window.companyField()->setCurrentIndex(window.companyField()->findData(company));
    window.sacemChoice()->setChecked(true);
    window.titlesField()->setChecked(true);
    // With the company, the SACEM choice and the titles option set, one section is shown, for
    // NS000002, with one row.
    window.previewButton()->click();
    ASSERT_EQ(shown.size(), 1);
    ASSERT_EQ(shown.first().sections.size(), 1) << "DUPONT's work earned in 669";
    EXPECT_EQ(shown.first().sections.first().variables.value(u"codecle"_s).toString(), u"NS000002"_s);
    EXPECT_EQ(shown.first().sections.first().rows.size(), 1);

    // Nobody to write to: said, nothing shown.
    window.nameField()->setText(u"dupont"_s);
    window.previewButton()->click();
    window.companyField()->setCurrentIndex(window.companyField()->findData(other));
    window.nameField()->clear();
    window.previewButton()->click();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Inform),
              QStringList(2, u"Aucun ayant droit n'a de décompte à zéro pour ces critères."_s));

    // 671 is past the last number, 670, so the preview stops with an ordering error.
    window.firstField()->setValue(671);
    window.previewButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"La première répartition doit précéder la dernière."_s});
}

LIRADO_ON_EVERY_ENGINE(ZeroStatementsWindowTest);
