// The windows that look after imported distributions, driven as a user drives
// them, on every engine.
#include "core/DataModule.h"
#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/StartupUi.h"
#include "core/report/ReportRenderer.h"
#include "core/report/TableReport.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/CommandContext.h"
#include "core/ui/grid/DataGrid.h"
#include "distributions/DistributionLinesFixture.h"
#include "distributions/ui/DistributionCommands.h"
#include "distributions/ui/TFListeRepartImport.h"
#include "distributions/ui/TFRepartDG.h"
#include "distributions/ui/TFRepartPhono.h"
#include "distributions/ui/TFcumulrepart.h"
#include "distributions/ui/TFsupprimerepart.h"
#include "support/ScratchDatabase.h"
#include "support/NoServer.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

class DistributionToolWindowsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(kSettingsIsolated);
        Preferences::removeAll();
        SilentProgress progress;
        NewDatabase(db(), progress).create();
        distributionfixture::sampleDistributions(db());
    }

    int count(const QString& table) { return db().scalar(u"SELECT COUNT(*) FROM "_s + table).toInt(); }

    static QStringList shown(DataGrid* grid, const QString& field)
    {
        QStringList values;
        SqlGridModel* model = grid->sqlModel();
        for (int row = 0; model && row < model->rowCount(); ++row)
            values << model->rowValue(row, field).toString();
        return values;
    }

    static QStringList visibleCaptions(DataGrid* grid)
    {
        QStringList captions;
        for (const QString& field : grid->visualOrder()) {
            const int column = grid->columnOfField(field);
            if (grid->isColumnVisible(column))
                captions << grid->columns().at(column).caption;
        }
        return captions;
    }

    ScriptedPrompter prompter;
};

} // namespace

TEST_P(DistributionToolWindowsTest, CommandsOpenTheToolWindowsOnceEach)
{
    RecordingStartupUi startup;
    NoServer servers;
    QTemporaryDir programDirectory;
    TDM dm(startup, prompter, servers, programDirectory.path());
    QWidget frame;
    QMdiArea area(&frame);
    ListWindowManager windows(&area);
    CommandRegistry commands(&frame, prompter);
    CommandContext context{dm, db(), prompter, commands, windows, &frame};
    bindDistributionToolCommands(context);

    EXPECT_TRUE(commands.isBound(u"aListeRepart"_s));
    const QList<std::pair<QString, QString>> opened{
        {u"aVisuRepartDG"_s, u"Feuillet des répartitions Droits Généraux"_s},
        {u"aVisuRepartPhono"_s, u"Feuillet des répartitions Phono"_s},
        {u"aCumulRepart"_s, u"Cumuls des repartitions"_s},
        {u"aSupprimerRepart"_s, u"Supprimer une répartition"_s},
    };
    for (const auto& [command, caption] : opened) {
        QAction* action = commands.action(command);
        ASSERT_TRUE(action && action->isEnabled()) << qPrintable(command);
        action->trigger();
        action->trigger();
        EXPECT_EQ(windows.windows().last()->windowTitle(), caption);
    }
    EXPECT_EQ(windows.windows().size(), 4) << "each window is brought forward, not opened twice";
    EXPECT_TRUE(prompter.entries().isEmpty());
    area.closeAllSubWindows();
}

TEST_P(DistributionToolWindowsTest, GeneralRightsViewSumsAndPrintsWhatTheFilterLeaves)
{
    TFRepartDG window(db(), prompter);
    DataGrid* grid = window.grid();
    EXPECT_EQ(shown(grid, u"id"_s).size(), 7);
    EXPECT_TRUE(grid->isFilterRowVisible());
    EXPECT_EQ(visibleCaptions(grid),
              (QStringList{u"COCV"_s, u"TitreOeuvre"_s, u"Rubrique"_s, u"TitreFilm"_s, u"QPDep"_s, u"MontantDEP"_s,
                           u"QPDrm"_s, u"MontantDRM"_s, u"TypeRepart"_s, u"RepartOrigine"_s, u"NumRepart"_s,
                           u"NomAdOrigine"_s, u"CodeFilm"_s, u"CodeAD"_s, u"CodeCompo"_s, u"ADOrigine"_s,
                           u"IndicatifOrdre"_s}));
    const int dep = grid->columnOfField(u"montantdep"_s);
    const int drm = grid->columnOfField(u"montantdrm"_s);
    EXPECT_FALSE(grid->isColumnVisible(grid->columnOfField(u"rubdistcat"_s)));
    EXPECT_EQ(grid->summaryText(dep), u"1 568,00"_s);
    EXPECT_EQ(grid->summaryText(drm), u"133,50"_s);

    grid->setFilters({GridFilter::equals(u"numrepart"_s, 600)});
    EXPECT_EQ(grid->summaryText(dep), u"1 550,00"_s);
    EXPECT_EQ(grid->summaryText(drm), u"130,00"_s);

    std::optional<TableReport> printed;
    window.setReportViewer([&printed](const TableReport& r) { printed = r; });
    window.printButton()->click();
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->title, u"Feuillet des répartitions Droits Généraux"_s);
    EXPECT_EQ(printed->columns.size(), 17);
    EXPECT_EQ(printed->rows.size(), 5);
    EXPECT_DOUBLE_EQ(printed->total(dep), 1550.0);
    EXPECT_LT(printed->fontSize, 8.5) << "17 columns take a smaller type to keep their figures whole";
    EXPECT_TRUE(prompter.entries().isEmpty());
}

TEST_P(DistributionToolWindowsTest, PhonoViewFollowsTheReferencesAndCountsItsLines)
{
    db().exec(u"UPDATE repartphono SET refsuffixe = 'AB' WHERE signnomfic = 'P702'"_s);
    TFRepartPhono window(db(), prompter);
    DataGrid* grid = window.grid();
    EXPECT_EQ(shown(grid, u"creference"_s),
              (QStringList{u"AAA0000001"_s, u"ABC1234567AB"_s, u"ABC1234567XY"_s, u"ABC1234567XY"_s}));
    EXPECT_EQ(shown(grid, u"remboursement"_s), (QStringList{u"Oui"_s, u"Non"_s, u"Non"_s, u"Non"_s}));
    EXPECT_EQ(grid->summaryText(grid->columnOfField(u"cocv"_s)), u"4"_s);
    EXPECT_EQ(grid->summaryText(grid->columnOfField(u"montant"_s)), u"56,50"_s);
    EXPECT_EQ(visibleCaptions(grid).size(), 25);
    EXPECT_EQ(visibleCaptions(grid).value(2), u"cReference"_s);
}

TEST_P(DistributionToolWindowsTest, DeletionWindowUnticksEmptyCriteriaAndDeletesOnYes)
{
    TFsupprimerepart window(db(), prompter);
    EXPECT_TRUE(window.generalRightsChoice()->isChecked());
    EXPECT_FALSE(window.numberField()->isEnabled());
    EXPECT_FALSE(window.fileField()->isEnabled());

    // A ticked name left empty is unticked: with no other criterion, nothing goes.
    window.fileBox()->setChecked(true);
    EXPECT_TRUE(window.fileField()->isEnabled());
    window.deleteButton()->click();
    EXPECT_FALSE(window.fileBox()->isChecked());
    EXPECT_FALSE(window.fileField()->isEnabled());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Warn), QStringList{u"Valeurs de saisie incorrectes"_s});
    EXPECT_TRUE(prompter.texts(ScriptedPrompter::Kind::Ask).isEmpty());

    window.numberBox()->setChecked(true);
    window.numberField()->setText(u"600"_s);
    prompter.planAnswer(Answer::No);
    window.deleteButton()->click();
    EXPECT_EQ(count(u"repartdg"_s), 7);
    EXPECT_TRUE(window.statusLine()->text().isEmpty());

    prompter.planAnswer(Answer::Yes);
    window.deleteButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).last(),
              u"Vous allez supprimer toutes les fiches des droits généraux\r\nAvec le N° de répart 600"_s);
    EXPECT_EQ(window.statusLine()->text(), u"- 5 Fiches supprimées -"_s);
    EXPECT_EQ(count(u"repartdg"_s), 2);
    EXPECT_EQ(count(u"repartphono"_s), 4);

    // A number that is not one is refused before the question.
    window.phonoChoice()->setChecked(true);
    window.numberField()->setText(u"60O"_s);
    prompter.planAnswer(Answer::Yes);
    const qsizetype asked = prompter.texts(ScriptedPrompter::Kind::Ask).size();
    window.deleteButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Warn).last(), u"Le numéro de répartition n'est pas correct"_s);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).size(), asked);
    EXPECT_EQ(count(u"repartphono"_s), 4);
}

TEST_P(DistributionToolWindowsTest, TotalsWindowOpensOnEveryDistributionAndShowsTheRange)
{
    TFcumulrepart window(db(), prompter);
    EXPECT_TRUE(window.fromField()->text().isEmpty());
    EXPECT_EQ(window.toField()->value(), 999);
    EXPECT_EQ(window.toField()->maximum(), 999);
    EXPECT_EQ(window.focusProxy(), window.fromField());

    std::optional<Report> shownReport;
    window.setReportViewer([&shownReport](const Report& r) { shownReport = r; });
    window.showButton()->click();
    ASSERT_TRUE(shownReport);
    QStringList texts = ReportRenderer::pageTexts(*shownReport).value(0);
    EXPECT_EQ(texts.value(0), u"CUMUL DES REPARTITIONS DU N° 0 AU N° 999"_s);
    EXPECT_EQ(texts.value(8), u"1 758,00 €"_s) << qPrintable(texts.join(u'|'));

    window.fromField()->setValue(600);
    window.toField()->setValue(600);
    window.showButton()->click();
    texts = ReportRenderer::pageTexts(*shownReport).value(0);
    EXPECT_EQ(texts.mid(0, 3), (QStringList{u"CUMUL DES REPARTITIONS DU N° 600 AU N° 600"_s, u"DEP"_s, u"1 550,00 €"_s}));
    EXPECT_TRUE(prompter.entries().isEmpty());
}

TEST_P(DistributionToolWindowsTest, ImportedListIsShownAsAReport)
{
    std::optional<Report> shownReport;
    TFListeRepartImport list(db(), prompter, nullptr, [&shownReport](const Report& r) { shownReport = r; });
    ASSERT_TRUE(list.exec());
    ASSERT_TRUE(shownReport);
    const QStringList texts = ReportRenderer::pageTexts(*shownReport).value(0);
    EXPECT_EQ(texts.value(0), u"LISTE DES REPARTITIONS IMPORTEES"_s);
    EXPECT_TRUE(texts.contains(u"Total lignes: 5"_s)) << qPrintable(texts.join(u'|'));
}

LIRADO_ON_EVERY_ENGINE(DistributionToolWindowsTest);
