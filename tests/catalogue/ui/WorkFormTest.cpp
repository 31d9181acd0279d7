// The work form as a user meets it: the colours of the share totals, the
// question asked when it closes while a work is being edited, the records
// it shows and the way the main window opens it.

#include "catalogue/ui/CatalogueCommands.h"
#include "catalogue/ui/CatalogueNavigator.h"
#include "catalogue/ui/TFFicheOAD.h"
#include "catalogue/ui/TFSaisieOEU.h"
#include "catalogue/ui/TFSaisieOEUTabs.h"
#include "catalogue/ui/WorkFormRowsModel.h"
#include "core/DataModule.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/StartupUi.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/CommandContext.h"
#include "core/grid/SqlGridModel.h"
#include "core/ui/grid/DataGrid.h"
#include "support/CurrentDatabaseTest.h"
#include "support/NoServer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs during static initialisation, before any test, so QStandardPaths resolves to its test
// locations for every window these tests open.
const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

// The only question the form should ask when it is closed with unsaved edits. The close test
// expects it exactly once per close attempt.
const QString kCloseQuestion = u"Enregistrer les modifications apportées à cette oeuvre ?"_s;

// Fixture for the work form. Each test seeds rows with plain SQL through the helpers below, opens
// a TFSaisieOEU on one work, and then checks what the form shows, what it asks and what ends up in
// the database. The scripted prompter records every question and error the form raises and answers
// from a planned list.
class WorkFormTest : public CurrentDatabaseTest {
protected:
    void work(const QString& cocv, const QString& title)
    {
        // Only the code and long title are written, so every other column of the work keeps its
        // default.
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES (?, ?)"_s, {cocv, title});
    }
    void holder(const QString& key, const QString& name, bool managedHere = false)
    {
        // managedHere fills gereparlirado. The managing-colour test sets it for two of its three
        // holders.
        db().exec(u"INSERT INTO ad (codecle, nom, gereparlirado) VALUES (?, ?, ?)"_s, {key, name, managedHere});
    }
    void share(const QString& cocv, const QString& key, double dep, double drm, double phono)
    {
        // The dep value is bound twice, into qpdepsacem and qpdep, so the hidden QPDep column adds
        // up exactly as QPDepSacem does.
        db().exec(u"INSERT INTO oad (cocv, codecle, qpdepsacem, qpdrmsacem, qpphonosacem, qpdep) VALUES (?, ?, ?, ?, "
                  u"?, ?)"_s,
                  {cocv, key, dep, drm, phono, dep});
    }

    std::unique_ptr<TFSaisieOEU> openForm(const QString& cocv)
    {
        // The form is given the fixture's prompter, so whatever it asks or reports lands in that
        // prompter's record.
        auto form = std::make_unique<TFSaisieOEU>(db(), prompter);
        // A failed open is reported without aborting. The form is still shown and returned,
        // because isVisible and isVisibleTo only mean something on a shown widget.
        EXPECT_TRUE(form->openWork(cocv));
        form->show();
        return form;
    }

    // The user types a letter at the end of the title.
    static void typeInTitle(TFSaisieOEU& form, const QString& letter)
    {
        QLineEdit* title = form.titleField();
        title->setFocus();
        // The cursor goes to the end first, so the letter is appended: "Valse" plus "s" gives
        // "Valses".
        title->end(false);
        // The key code is always Key_A. The text argument carries the real character, and that
        // text is what the line edit inserts.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, letter);
        // sendEvent delivers synchronously, so the caller can check isEditing right after this
        // returns.
        QApplication::sendEvent(title, &press);
    }

    QString storedTitle(const QString& cocv)
    {
        // Reads from the database rather than the form, which tells a stored title from one that
        // was only typed.
        return db().scalar(u"SELECT titrelong FROM oeu WHERE cocv = ?"_s, {cocv}).toString();
    }

    static void showTab(TFSaisieOEU& form, const QString& caption)
    {
        // Every tab is scanned and the last one whose caption matches becomes current.
        for (int i = 0; i < form.tabs()->count(); ++i) {
            if (form.tabs()->tabText(i) == caption)
                form.tabs()->setCurrentIndex(i);
        }
        // If no caption matched, the current tab keeps its old caption and this assertion fails.
        // Inside a void helper, ASSERT only leaves the helper, so the calling test carries on.
        ASSERT_EQ(form.tabs()->tabText(form.tabs()->currentIndex()), caption);
    }

    // Tests that loop reassign this before opening each form, so texts() holds only the current
    // case's questions.
    ScriptedPrompter prompter;
};

} // namespace

TEST_P(WorkFormTest, ShareTotalsAreColouredAsTheyAddUp)
{
    holder(u"NS000001"_s, u"Anne"_s);
    holder(u"NS000002"_s, u"Bruno"_s);
    work(u"1000000001"_s, u"Presque juste"_s);
    share(u"1000000001"_s, u"NS000001"_s, 60, 49.995, 50.5);
    share(u"1000000001"_s, u"NS000002"_s, 40, 50, 50);
    work(u"1000000002"_s, u"Trop peu"_s);
    share(u"1000000002"_s, u"NS000001"_s, 0, 48.9, 99.2);
    share(u"1000000002"_s, u"NS000002"_s, 0, 50, 0);

    struct Case {
        QString cocv;
        QString field;
        std::optional<QColor> footer;
        std::optional<QColor> cells;
    };
    // A value of nullopt means no background at all, neither on the total in the footer nor on the
    // cells of the column.
    const QList<Case> cases{
        {u"1000000001"_s, u"QPDepSacem"_s, std::nullopt, std::nullopt},
        {u"1000000001"_s, u"QPDrmSacem"_s, std::nullopt, std::nullopt},
        {u"1000000001"_s, u"QPPhonoSacem"_s, sharecolours::footerClose(), sharecolours::cellClose()},
        {u"1000000002"_s, u"QPDrmSacem"_s, sharecolours::footerWrong(), sharecolours::cellWrong()},
        {u"1000000002"_s, u"QPPhonoSacem"_s, sharecolours::footerClose(), sharecolours::cellClose()},
        {u"1000000002"_s, u"QPDepSacem"_s, sharecolours::footerWrong(), sharecolours::cellWrong()},
        // A hidden column is coloured all the same.
        {u"1000000002"_s, u"QPDep"_s, sharecolours::footerWrong(), sharecolours::cellWrong()},
        // No share has a value there: nothing to say.
        {u"1000000002"_s, u"QPDivers"_s, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto form = openForm(c.cocv);
        DataGrid* grid = form->sharesPanel()->grid();
        const int column = grid->columnOfField(c.field);
        ASSERT_GE(column, 0);
        // The displayed total goes into the trace, so a failing case shows the sum the grid
        // computed.
        const QString trace = c.cocv + u' ' + c.field + u' ' + grid->summaryText(column);
        SCOPED_TRACE(trace.toStdString());
        EXPECT_EQ(grid->footerBackground(column), c.footer);
        // Both share rows are checked because each cell of a column takes the same colour as its
        // total.
        EXPECT_EQ(grid->cellBackground(0, column), c.cells);
        EXPECT_EQ(grid->cellBackground(1, column), c.cells);
    }
    const auto form = openForm(u"1000000001"_s);
    DataGrid* grid = form->sharesPanel()->grid();
    // 99.995 rounds to two decimals and is shown with a comma separator and a percent sign.
    EXPECT_EQ(grid->summaryText(grid->columnOfField(u"QPDrmSacem"_s)), u"100,00 %"_s);
    EXPECT_FALSE(grid->isColumnVisible(grid->columnOfField(u"QPDep"_s)));
    EXPECT_TRUE(grid->isColumnVisible(grid->columnOfField(u"QPPhonoSacem"_s)));
}

TEST_P(WorkFormTest, HoldersManagedHereAreBothShownManagingWhenNoShareIsMarked)
{
    // Anne and Bruno are managed here and Claire is not. None of the inserted shares carries a
    // mark, so both managed holders get the managing colour.
    holder(u"NS000001"_s, u"Anne"_s, true);
    holder(u"NS000002"_s, u"Bruno"_s, true);
    holder(u"NS000003"_s, u"Claire"_s);
    work(u"1000000001"_s, u"Trois"_s);
    share(u"1000000001"_s, u"NS000001"_s, 40, 40, 40);
    share(u"1000000001"_s, u"NS000002"_s, 30, 30, 30);
    share(u"1000000001"_s, u"NS000003"_s, 30, 30, 30);
    const auto form = openForm(u"1000000001"_s);
    DataGrid* grid = form->sharesPanel()->grid();
    const int name = grid->columnOfField(u"Nom"_s);
    EXPECT_EQ(grid->cellBackground(0, name), sharecolours::managing());
    EXPECT_EQ(grid->cellBackground(1, name), sharecolours::managing());
    EXPECT_EQ(grid->cellBackground(2, name), std::nullopt);
    // Confirms that the uncoloured third row really is Claire, the holder not managed here, so the
    // colour check is not only about row position.
    EXPECT_EQ(form->sharesPanel()->model()->value(2, u"Nom"_s).toString(), u"Claire"_s);
}

TEST_P(WorkFormTest, ClosingWhileEditingAsksAndObeysTheAnswer)
{
    work(u"1000000001"_s, u"Valse"_s);
    struct Case {
        Answer answer;
        bool closes;
        QString stored;
    };
    // Traced per case. Cancel leaves the form open and still editing, with "Valse" stored. No
    // closes it and stores nothing. Yes closes it and stores "Valses".
    for (const Case& c : {Case{Answer::Cancel, false, u"Valse"_s}, Case{Answer::No, true, u"Valse"_s},
                          Case{Answer::Yes, true, u"Valses"_s}}) {
        // A fresh prompter for each case, so exactly one question is expected each time.
        prompter = ScriptedPrompter();
        const auto form = openForm(u"1000000001"_s);
        EXPECT_FALSE(form->isEditing());
        typeInTitle(*form, u"s"_s);
        EXPECT_TRUE(form->isEditing()) << "typing puts the work in edit";
        // Entering edit mode swaps the browse toolbar for the edit toolbar. isVisibleTo judges
        // them relative to the form itself.
        EXPECT_FALSE(form->browseBar()->isVisibleTo(form.get()));
        EXPECT_TRUE(form->editBar()->isVisibleTo(form.get()));
        prompter.planAnswer(c.answer);
        // QWidget::close returns whether the widget actually closed, which is what each case
        // compares against.
        EXPECT_EQ(form->close(), c.closes);
        EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{kCloseQuestion});
        EXPECT_EQ(form->isVisible(), !c.closes);
        EXPECT_EQ(storedTitle(u"1000000001"_s), c.stored);
        if (!c.closes) {
            EXPECT_TRUE(form->isEditing());
        }
    }

    prompter = ScriptedPrompter();
    const auto form = openForm(u"1000000001"_s);
    EXPECT_TRUE(form->close());
    // An untouched form must close without asking or reporting anything at all.
    EXPECT_TRUE(prompter.entries().isEmpty()) << "nothing to ask about a work left alone";
}

TEST_P(WorkFormTest, ValidateStoresAndCancelGivesTheStoredValuesBack)
{
    work(u"1000000001"_s, u"Valse"_s);
    const auto form = openForm(u"1000000001"_s);
    typeInTitle(*form, u"!"_s);
    // Cancelling throws away the typed "!" and puts the stored "Valse" back in the field.
    form->cancelChanges();
    EXPECT_EQ(form->titleField()->text(), u"Valse"_s);
    EXPECT_FALSE(form->isEditing());
    EXPECT_TRUE(form->browseBar()->isVisibleTo(form.get()));

    // Edit mode is entered through the form's command here rather than by typing, before the
    // subtitle is set with setText.
    form->startEditing();
    auto* subtitle = qobject_cast<QLineEdit*>(form->fieldWidget(u"SousTitre"_s));
    ASSERT_TRUE(subtitle);
    subtitle->setText(u"Pour piano"_s);
    EXPECT_TRUE(form->validate());
    EXPECT_FALSE(form->isEditing());
    EXPECT_EQ(db().scalar(u"SELECT soustitre FROM oeu"_s).toString(), u"Pour piano"_s);
}

TEST_P(WorkFormTest, AnIswcTypedIsCheckedAndStoredCompactWhileOneReadFromAFileStaysAsRead)
{
    work(u"1000000001"_s, u"Valse"_s);
    // The stored value ends in 2, while the same digits ending in 1 are accepted below. It still
    // survives the next validate, because only the title was edited there.
    db().exec(u"UPDATE oeu SET iswc = 'T0345246802'"_s); // as a statement file gave it
    const auto form = openForm(u"1000000001"_s);
    auto* iswc = qobject_cast<QLineEdit*>(form->fieldWidget(u"ISWC"_s));
    ASSERT_TRUE(iswc);

    typeInTitle(*form, u"!"_s);
    EXPECT_TRUE(form->validate());
    EXPECT_EQ(db().scalar(u"SELECT iswc FROM oeu"_s).toString(), u"T0345246802"_s);

    form->startEditing();
    // Two digits are swapped, so the check digit no longer matches. Validation fails, the form
    // stays in edit and the database keeps the earlier value.
    iswc->setText(u"T-043.524.680-1"_s);
    EXPECT_FALSE(form->validate());
    EXPECT_TRUE(form->isEditing());
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"Le chiffre de contrôle de l'ISWC est faux."_s});
    EXPECT_EQ(db().scalar(u"SELECT iswc FROM oeu"_s).toString(), u"T0345246802"_s);

    // This value passes. It is stored and shown compact, with the hyphens and dots removed, and no
    // further error is raised.
    iswc->setText(u"T-034.524.680-1"_s);
    EXPECT_TRUE(form->validate());
    EXPECT_FALSE(form->isEditing());
    EXPECT_EQ(db().scalar(u"SELECT iswc FROM oeu"_s).toString(), u"T0345246801"_s);
    EXPECT_EQ(iswc->text(), u"T0345246801"_s);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
}

TEST_P(WorkFormTest, OldOneLineConditionsAreFoldedIntoTheMemoWhenTheWorkOpens)
{
    // The memo already has text, and the two old single-line fields hold one line each.
    db().exec(u"INSERT INTO oeu (cocv, titrelong, contratcondpartmemo, contratcondpart1, contratcondpart2) "
              u"VALUES ('1000000001', 'Valse', 'Déjà là', 'Ligne un', 'Ligne deux')"_s);
    const auto form = openForm(u"1000000001"_s);
    // The fold keeps the order memo, line one, line two, joined by newlines.
    EXPECT_EQ(form->conditionsField()->toPlainText(), u"Déjà là\nLigne un\nLigne deux"_s);
    EXPECT_FALSE(form->isEditing()) << "the fold is stored at once";
    EXPECT_EQ(db().scalar(u"SELECT contratcondpartmemo FROM oeu"_s).toString(), u"Déjà là\nLigne un\nLigne deux"_s);
    // COALESCE makes an emptied field and a NULL compare alike, so either one satisfies the check.
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(contratcondpart1, '') FROM oeu"_s).toString(), QString());
}

TEST_P(WorkFormTest, APhonoLineOfEightyCentsShowsNoSacemPart)
{
    work(u"1000000001"_s, u"Valse"_s);
    // Both lines share qp 50, montantoeuvre 10 and qte 5. Only numrepart and montant differ
    // between them.
    const QString insert = u"INSERT INTO repartphono (cocv, numrepart, refprefixe, refsuffixe, qp, montant, "
                           u"montantoeuvre, qte) VALUES ('1000000001', ?, 'CD', '0001', 50, ?, 10, 5)"_s;
    db().exec(insert, {601, 0.80});
    db().exec(insert, {602, 4.0});
    const auto form = openForm(u"1000000001"_s);
    // The phono rows are not read when the form opens, only when that tab is first shown.
    EXPECT_FALSE(form->phonoTab()->isLoaded()) << "read when the tab is first shown";
    showTab(*form, u"Phono"_s);
    ASSERT_TRUE(form->phonoTab()->isLoaded());
    WorkFormRowsModel* model = form->phonoTab()->model();
    ASSERT_EQ(model->rowCount(), 2);
    // Row 0 is the 0.80 line, and its part must be exactly zero. The 4.0 line gets 20.
    EXPECT_EQ(model->value(0, u"pctsacem"_s).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(model->value(1, u"pctsacem"_s).toDouble(), 20.0);
    // On this tab the prefix and suffix are joined with a hyphen.
    EXPECT_EQ(model->value(0, u"reference"_s).toString(), u"CD-0001"_s);
    DataGrid* grid = form->phonoTab()->grid();
    // The footer sums are 0.80+4.0=4,80 and 5+5=10.
    EXPECT_EQ(grid->summaryText(grid->columnOfField(u"montant"_s)), u"4,80"_s);
    EXPECT_EQ(grid->summaryText(grid->columnOfField(u"qte"_s)), u"10"_s);
}

TEST_P(WorkFormTest, GeneralRightsGroupsAndSupportsOfTheWorkAreListed)
{
    work(u"1000000001"_s, u"Valse"_s);
    const QString line = u"INSERT INTO repartdg (cocv, numrepart, rubrique, montantdep, montantdrm) "
                         u"VALUES (?, ?, '0100', ?, ?)"_s;
    db().exec(line, {u"1000000001"_s, 601, 10.5, 2.25});
    db().exec(line, {u"1000000001"_s, 602, 4.0, 1.0});
    // This line belongs to another work, so it must stay out of the two rows and the sums.
    db().exec(line, {u"2000000000"_s, 602, 99.0, 99.0});
    db().exec(u"INSERT INTO groupes (nom) VALUES ('Valses')"_s);
    // The link uses the id of the group just inserted, found as the largest id.
    db().exec(u"INSERT INTO oegroupes (cocv, idgr) VALUES ('1000000001', ?)"_s,
              {db().scalar(u"SELECT MAX(id) FROM groupes"_s)});
    db().exec(u"INSERT INTO doeu (refprefixe, refsuffixe, cocv) VALUES ('CD', '0001', '1000000001')"_s);
    const auto form = openForm(u"1000000001"_s);

    showTab(*form, u"DEP/DRM"_s);
    DataGrid* lines = form->generalRightsTab()->grid();
    EXPECT_EQ(lines->model()->rowCount(), 2);
    // The sums are 10.5+4.0=14,50 for DEP and 2.25+1.0=3,25 for DRM.
    EXPECT_EQ(lines->summaryText(lines->columnOfField(u"montantdep"_s)), u"14,50"_s);
    EXPECT_EQ(lines->summaryText(lines->columnOfField(u"montantdrm"_s)), u"3,25"_s);
    EXPECT_TRUE(form->generalRightsTab()->checkAction()->isEnabled()) << "opens the DEP check of the work";

    // On the Supports tab the reference shows without a hyphen, unlike the phono tab's "CD-0001".
    for (const auto& [caption, expected] :
         {std::pair{u"Groupes"_s, u"Valses"_s}, std::pair{u"Supports"_s, u"CD0001"_s}}) {
        showTab(*form, caption);
        auto* tab = qobject_cast<WorkLinksTab*>(form->tabs()->currentWidget());
        ASSERT_TRUE(tab);
        ASSERT_EQ(tab->model()->rowCount(), 1) << caption.toStdString();
        EXPECT_EQ(tab->model()->rowValue(0, caption == u"Groupes"_s ? u"nom"_s : u"reference"_s).toString(),
                  expected);
    }
}

TEST_P(WorkFormTest, AFormatIsStoredWithItsFirstValueAndDeletedAfterTheQuestion)
{
    work(u"1000000001"_s, u"Valse"_s);
    const auto form = openForm(u"1000000001"_s);
    showTab(*form, u"Formats"_s);
    auto* formats = qobject_cast<WorkDetailsTab*>(form->tabs()->currentWidget());
    ASSERT_TRUE(formats);
    WorkFormRowsModel* model = formats->model();
    // Counts rows in the database, so the test can tell what the model holds from what has been
    // written.
    const auto count = [this] { return db().scalar(u"SELECT COUNT(*) FROM formats WHERE cocv = '1000000001'"_s).toInt(); };

    // The new line exists only in the model until a value is set on it.
    formats->createRecord();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(count(), 0) << "an empty line is not written";
    const int label = int(model->fields().indexOf(u"Libelle"_s));
    const int date = int(model->fields().indexOf(u"Date"_s));
    EXPECT_TRUE(model->setData(model->index(0, label), u"Piano-chant"_s));
    EXPECT_EQ(count(), 1);
    // The second value must update the row written by the first value, not insert a second row.
    EXPECT_TRUE(model->setData(model->index(0, date), QDate(2024, 1, 2)));
    EXPECT_EQ(count(), 1) << "the second value updates the same line";
    // Reloading reads back from the database, proving that both values were stored.
    formats->reload();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->value(0, u"Libelle"_s).toString(), u"Piano-chant"_s);
    EXPECT_EQ(model->value(0, u"Date"_s).toDate(), QDate(2024, 1, 2));

    // Each removal asks first. Cancel keeps the row, Yes deletes it, so the question is recorded
    // twice.
    prompter.planAnswer(Answer::Cancel);
    formats->removeRecord(0);
    EXPECT_EQ(count(), 1);
    prompter.planAnswer(Answer::Yes);
    formats->removeRecord(0);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              QStringList(2, u"Voulez-vous vraiment supprimer cette fiche format ?\r\nCette opération est irréversible."_s));
}

TEST_P(WorkFormTest, AShareWithoutHolderIsRefusedByItsDialog)
{
    work(u"1000000001"_s, u"Valse"_s);
    // A blank share for the work has no holder chosen.
    ShareRecord share = ShareStore::blankFor(u"1000000001"_s);
    TFFicheOAD dialog(db(), prompter, share);
    EXPECT_EQ(dialog.windowTitle(), u"Données concernant l'ayant droit"_s);
    // accept() is called directly. The dialog refuses it, reports one error and leaves the result
    // not Accepted.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM oad"_s).toInt(), 0);
}

TEST_P(WorkFormTest, RemovingAShareAsksFirst)
{
    holder(u"NS000001"_s, u"Anne"_s);
    work(u"1000000001"_s, u"Valse"_s);
    share(u"1000000001"_s, u"NS000001"_s, 100, 100, 100);
    const auto form = openForm(u"1000000001"_s);
    // Cancel keeps the share and Yes removes it. Each call asks the same question, and the panel's
    // model ends up empty.
    prompter.planAnswer(Answer::Cancel);
    form->sharesPanel()->removeShare(0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM oad"_s).toInt(), 1);
    prompter.planAnswer(Answer::Yes);
    form->sharesPanel()->removeShare(0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM oad"_s).toInt(), 0);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask),
              QStringList(2, u"Voulez-vous vraiment retirer cet ayant droit ?"_s));
    EXPECT_EQ(form->sharesPanel()->model()->rowCount(), 0);
}

TEST_P(WorkFormTest, DeletingTheWorkRemovesItsRowAndShowsTheNextOne)
{
    work(u"1000000001"_s, u"Première"_s);
    work(u"1000000002"_s, u"Seconde"_s);
    holder(u"NS000001"_s, u"Anne"_s);
    share(u"1000000001"_s, u"NS000001"_s, 100, 100, 100);
    const auto form = openForm(u"1000000001"_s);
    prompter.planAnswer(Answer::Cancel);
    form->deleteWork();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM oeu"_s).toInt(), 2);
    prompter.planAnswer(Answer::Yes);
    form->deleteWork();
    // value(1) is the question answered Yes. QList::value returns an empty string if fewer than
    // two were asked.
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).value(1),
              u"Voulez-vous vraiment supprimer cette fiche oeuvre ?\r\nCette opération est irréversible."_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM oeu"_s).toInt(), 1);
    // The share of the deleted work remains in oad.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM oad"_s).toInt(), 1) << "only the work's own row goes";
    // After the deletion the form moves on to the remaining work and shows its title.
    EXPECT_EQ(form->cocv(), u"1000000002"_s);
    EXPECT_EQ(form->titleField()->text(), u"Seconde"_s);
}

TEST_P(WorkFormTest, TheMainWindowOpensANewWorkOrTheOneAsked)
{
    work(u"1000000001"_s, u"Valse"_s);
    NoServer locator;
    RecordingStartupUi startup;
    TDM dm(startup, prompter, locator, scratch->directory());
    QMdiArea area;
    ListWindowManager windows(&area);
    CommandRegistry registry(&area, prompter);
    // Builds the data module, the area, the window manager and the command registry that the work
    // commands are bound to.
    CommandContext context{dm, db(), prompter, registry, windows, &area};
    // Binding the commands fills the navigator's openWork, which the assertion below relies on.
    bindWorkFormCommands(context);

    const auto& open = CatalogueNavigator::instance().openWork;
    ASSERT_TRUE(open);
    // An empty code opens a new work each time. The codes expected below are N000000001 and then
    // N000000002.
    open(QString());
    open(QString());
    open(u"1000000001"_s);
    // An unknown code raises one error and opens no window, which leaves exactly three windows.
    open(u"9999999999"_s); // no such work: told, nothing opens
    const QList<QWidget*> opened = windows.windows();
    ASSERT_EQ(opened.size(), 3);
    QStringList codes;
    for (QWidget* window : opened) {
        auto* form = qobject_cast<TFSaisieOEU*>(window);
        ASSERT_TRUE(form);
        codes << form->cocv();
    }
    EXPECT_EQ(codes, (QStringList{u"N000000001"_s, u"N000000002"_s, u"1000000001"_s}));
    EXPECT_TRUE(static_cast<TFSaisieOEU*>(opened.at(0))->isEditing()) << "a new work opens in edit";
    EXPECT_FALSE(static_cast<TFSaisieOEU*>(opened.at(2))->isEditing());
    // The second new work is stored with contratarrangeur set to 1.
    EXPECT_EQ(db().scalar(u"SELECT contratarrangeur FROM oeu WHERE cocv = 'N000000002'"_s).toInt(), 1);
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).size(), 1);

    // The new works are in edit: each asks when the area closes them.
    for (int i = 0; i < 2; ++i)
        prompter.planAnswer(Answer::No);
    // Only the two new works are in edit, so exactly two No answers are planned and the existing
    // work closes without asking.
    area.closeAllSubWindows();
    // The opener is cleared before this test's local context and windows are destroyed.
    CatalogueNavigator::instance().openWork = {};
}

// TEST_P cases only run once they are instantiated, which this line does for the fixture above.
LIRADO_ON_EVERY_ENGINE(WorkFormTest);
