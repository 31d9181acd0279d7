// The list of direct rights and their entry form as a user handles them, on
// every engine.

#include "core/Preferences.h"
#include "core/Progress.h"
#include "core/Prompter.h"
#include "core/grid/SqlGridModel.h"
#include "core/report/TableReport.h"
#include "core/schema/NewDatabase.h"
#include "core/ui/ListWindowManager.h"
#include "core/ui/config/NumberEdit.h"
#include "core/ui/grid/DataGrid.h"
#include "distributions/DirectRights.h"
#include "distributions/ui/GridPicker.h"
#include "distributions/ui/TFListeDroitsDirects.h"
#include "distributions/ui/TFSaisieDroitsDirects.h"
#include "support/ScratchDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const bool kSettingsIsolated = [] {
    QStandardPaths::setTestModeEnabled(true);
    return true;
}();

bool settingsAreIsolated()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString userConfig = xdg.isEmpty() ? QDir::homePath() + u"/.config"_s : xdg;
    const QString file = QSettings(Preferences::organisation(), Preferences::application()).fileName();
    return kSettingsIsolated && !file.isEmpty() && !file.startsWith(userConfig);
}

const QString kCloseQuestion = u"Cette fiche n'est pas enregistrée. \r\nEnregistrer la fiche ?"_s;

// The user types at the end of a field.
void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->end(false);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

// The user picks a kind of rights by its code.
void chooseKind(TFSaisieDroitsDirects& form, const QString& code)
{
    QComboBox* kinds = form.kindField();
    const int index = kinds->findData(code);
    ASSERT_GE(index, 0) << code.toStdString();
    kinds->setCurrentIndex(index);
    Q_EMIT kinds->activated(index);
}

class DirectRightsWindowsTest : public EngineTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsAreIsolated()) << "layouts would be written to the user's own preferences";
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        SilentProgress progress;
        NewDatabase(db(), progress).create();
        db().dialect().ensureFoldFunction(db());
        Preferences::removeAll();
        db().exec(u"INSERT INTO parites (code, monnaie, taux) VALUES ('EUR', 'Euro', 1), ('USD', 'Dollar', 0.9)"_s);
        db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES ('1000000001', 'Automne'), ('1000000002', 'Bal')"_s);
        db().exec(u"INSERT INTO recueils (titre, auteurs, nbo) VALUES ('Chansons', 'Marchand', 2)"_s);
        book = db().scalar(u"SELECT MAX(id_recueil) FROM recueils"_s).toLongLong();
        area = std::make_unique<QMdiArea>();
        area->resize(1200, 800);
        area->show();
        windows = std::make_unique<ListWindowManager>(area.get());
    }

    void TearDown() override
    {
        // The windows go before the database they read.
        windows.reset();
        area.reset();
        Preferences::removeAll();
        EngineTest::TearDown();
    }

    qint64 receipt(const QString& kind, const QString& cocv, double amount, const QString& provenance = {})
    {
        DirectRightRecord record = DirectRightStore::blank();
        record.setValue(u"TypeDroits"_s, kind);
        record.setValue(u"cocv"_s, cocv);
        record.setValue(u"montant"_s, amount);
        record.setValue(u"provenance"_s, provenance);
        if (kind == u"ALB"_s)
            record.setValue(u"id_recueil"_s, book);
        EXPECT_EQ(DirectRightStore(db()).save(record), QString());
        return record.id();
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    QString provenanceOf(qint64 id)
    {
        return db().scalar(u"SELECT provenance FROM droitsdirects WHERE id = ?"_s, {id}).toString();
    }
    TFListeDroitsDirects* list() { return windows->showListWindow<TFListeDroitsDirects>(db(), prompter, *windows); }
    QList<TFSaisieDroitsDirects*> openForms() const
    {
        QList<TFSaisieDroitsDirects*> forms;
        for (QWidget* w : windows->windows())
            if (auto* form = qobject_cast<TFSaisieDroitsDirects*>(w))
                forms << form;
        return forms;
    }
    double listedSum(TFListeDroitsDirects* window)
    {
        DataGrid* grid = window->grid();
        return grid->summaryValue(grid->columnOfField(u"montant"_s)).toDouble();
    }

    ScriptedPrompter prompter;
    qint64 book = 0;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<ListWindowManager> windows;
};

} // namespace

TEST_P(DirectRightsWindowsTest, TheKindDecidesWhichFieldsAreAskedFor)
{
    TFSaisieDroitsDirects form(db(), prompter, DirectRightStore::blank());
    form.show();
    struct Case {
        QString kind;
        bool songBook;
        bool quantity;
        bool currency;
        QString caption;
    };
    const QList<Case> cases{
        {u"ALB"_s, true, true, false, u"Prix unitaire"_s},
        {u"DEP"_s, false, false, false, u"Montant"_s},
        {u"ETDIV"_s, false, false, true, u"Montant"_s},
        {u"PAP"_s, false, true, false, u"Prix unitaire"_s},
        {u"ETALB"_s, true, true, true, u"Prix unitaire"_s},
        {u"ETPHO"_s, false, true, true, u"Montant"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        chooseKind(form, c.kind);
        EXPECT_EQ(form.songBookField()->isVisibleTo(&form), c.songBook);
        EXPECT_EQ(form.workField()->isVisibleTo(&form), !c.songBook);
        EXPECT_EQ(form.quantityField()->isVisibleTo(&form), c.quantity);
        EXPECT_EQ(form.currencyField()->isVisibleTo(&form), c.currency);
        EXPECT_EQ(form.amountLabel()->text(), c.caption);
        EXPECT_TRUE(form.amountField()->isVisibleTo(&form));
    }
}

TEST_P(DirectRightsWindowsTest, ANewFormStartsWithItsDefaultsAndClosesWithoutAskingWhenUntouched)
{
    TFSaisieDroitsDirects form(db(), prompter, DirectRightStore::blank());
    form.show();
    EXPECT_EQ(form.windowTitle(), u"Saisie de droits directs"_s);
    EXPECT_EQ(form.currencyField()->currentText(), u"Euro"_s);
    EXPECT_EQ(form.imputationField()->currentText(), u"Tous les Ayants Droit"_s);
    EXPECT_TRUE(form.creditField()->isChecked());
    EXPECT_EQ(form.periodField()->value(), 583);
    EXPECT_EQ(form.periodField()->maximum(), 2000);
    EXPECT_EQ(form.kindField()->currentText(), QString());
    EXPECT_EQ(form.workField()->rowCountOfChoices(), 2);

    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(prompter.allTexts().isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects"_s), 0);
}

TEST_P(DirectRightsWindowsTest, ClosingWithUnsavedInputAsksAndObeys)
{
    const qint64 id = receipt(u"DEP"_s, u"1000000001"_s, 100, u"Concert"_s);
    struct Case {
        const char* name;
        Answer answer;
        bool closes;
        QString stored;
    };
    const QList<Case> cases{
        {"Yes stores and closes", Answer::Yes, true, u"Concert privé"_s},
        {"No drops the input and closes", Answer::No, true, u"Concert"_s},
        {"Cancel keeps the form open with its input", Answer::Cancel, false, u"Concert"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(u"UPDATE droitsdirects SET provenance = 'Concert' WHERE id = ?"_s, {id});
        ScriptedPrompter asked;
        TFSaisieDroitsDirects form(db(), asked, *DirectRightStore(db()).load(id));
        form.show();
        type(form.provenanceField(), u" privé"_s);

        asked.planAnswer(c.answer);
        form.close();
        EXPECT_EQ(asked.texts(ScriptedPrompter::Kind::Ask), QStringList{kCloseQuestion});
        EXPECT_EQ(form.isVisible(), !c.closes);
        EXPECT_EQ(provenanceOf(id), c.stored);
        if (!c.closes) {
            EXPECT_EQ(form.provenanceField()->text(), u"Concert privé"_s);
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects"_s), 1);
}

TEST_P(DirectRightsWindowsTest, OkRefusesASongBookRowWithoutItsBookThenStoresItAndTheListShowsIt)
{
    TFListeDroitsDirects* window = list();
    EXPECT_EQ(window->grid()->sqlModel()->rowCount(), 0);
    window->nouveau();
    ASSERT_EQ(openForms().size(), 1);
    TFSaisieDroitsDirects* form = openForms().first();

    chooseKind(*form, u"ALB"_s);
    form->quantityField()->setValue(12);
    form->amountField()->setValue(19.9);
    form->okButton()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error),
              QStringList{u"Choisissez le recueil : ces droits sont répartis sur les oeuvres d'un recueil."_s});
    EXPECT_TRUE(form->isVisible()) << "the input stays to be completed";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects"_s), 0);

    form->songBookField()->setKey(book);
    EXPECT_EQ(form->songBookField()->currentText(), u"Chansons"_s);
    form->okButton()->click();
    EXPECT_TRUE(openForms().isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects WHERE typedroits = 'ALB' AND quantite = 12 "
                    u"AND id_recueil = ? AND periode = 583 AND devise = 'EUR'"_s,
                    {book}),
              1);
    ASSERT_EQ(window->grid()->sqlModel()->rowCount(), 1) << "the open list is re-read";
    EXPECT_EQ(window->grid()->sqlModel()->rowValue(0, u"titretype"_s).toString(), u"Recueils de partitions"_s);
    EXPECT_DOUBLE_EQ(listedSum(window), 19.9);
}

TEST_P(DirectRightsWindowsTest, DeletingAsksFirstAndTheSumFollows)
{
    receipt(u"DEP"_s, u"1000000001"_s, 100);
    const qint64 second = receipt(u"DIV"_s, u"1000000002"_s, 40.5);
    TFListeDroitsDirects* window = list();
    EXPECT_DOUBLE_EQ(listedSum(window), 140.5);
    ASSERT_TRUE(window->selectRow(second));
    const QString question = u"Voulez-vous vraiement effacer cette fiche de droits ?"_s;

    prompter.planAnswer(Answer::No);
    window->action(u"aSupprimer"_s)->trigger();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{question});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects"_s), 2);

    prompter.planAnswer(Answer::Yes);
    window->action(u"aSupprimer"_s)->trigger();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects WHERE id = ?"_s, {second}), 0);
    EXPECT_EQ(window->grid()->sqlModel()->rowCount(), 1);
    EXPECT_DOUBLE_EQ(listedSum(window), 100.0);
}

TEST_P(DirectRightsWindowsTest, DuplicatingOpensANewRowWithTheCopyButNotTheSongBook)
{
    DirectRightRecord album = DirectRightStore::blank();
    album.setValue(u"TypeDroits"_s, u"ALB"_s);
    album.setValue(u"id_recueil"_s, book);
    album.setValue(u"titrerecueil"_s, u"Chansons"_s);
    album.setValue(u"periode"_s, 670);
    album.setValue(u"quantite"_s, 85);
    album.setValue(u"montant"_s, 24.9);
    ASSERT_EQ(DirectRightStore(db()).save(album), QString());

    TFListeDroitsDirects* window = list();
    ASSERT_TRUE(window->selectRow(album.id()));
    EXPECT_EQ(window->action(u"aDupliquer"_s)->toolTip(), u"Dupliquer les droits"_s);
    window->action(u"aDupliquer"_s)->trigger();
    ASSERT_EQ(openForms().size(), 1);
    TFSaisieDroitsDirects* copy = openForms().first();
    EXPECT_EQ(copy->rowId(), 0);
    EXPECT_EQ(copy->kindField()->currentData().toString(), u"ALB"_s);
    EXPECT_EQ(copy->periodField()->value(), 670);
    EXPECT_EQ(copy->quantityField()->value().toInt(), 85);
    EXPECT_TRUE(copy->songBookField()->key().isNull());
    EXPECT_EQ(copy->currentRecord().value(u"titrerecueil"_s).toString(), u"Chansons"_s);
    EXPECT_TRUE(copy->isEditing()) << "the copy is stored only when confirmed";

    prompter.planAnswer(Answer::No);
    copy->close();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask), QStringList{kCloseQuestion});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM droitsdirects"_s), 1);
}

TEST_P(DirectRightsWindowsTest, ARowIsEditedInOneFormAtATime)
{
    const qint64 first = receipt(u"DEP"_s, u"1000000001"_s, 100);
    receipt(u"DEP"_s, u"1000000002"_s, 50);
    TFListeDroitsDirects* window = list();
    ASSERT_TRUE(window->selectRow(first));
    window->modifier();
    Q_EMIT window->grid()->activated(window->grid()->currentRow());
    ASSERT_EQ(openForms().size(), 1);
    TFSaisieDroitsDirects* form = openForms().first();
    EXPECT_EQ(form->rowId(), first);
    EXPECT_EQ(form->workField()->key().toString(), u"1000000001"_s);
    EXPECT_EQ(form->workField()->currentText(), u"Automne"_s);
    EXPECT_FALSE(form->isEditing());

    // A second form for another row opens beside it.
    window->grid()->setCurrentRow(1);
    window->modifier();
    EXPECT_EQ(openForms().size(), 2);
}

TEST_P(DirectRightsWindowsTest, TypingInTheWorkFieldFindsTheWorkByItsTitle)
{
    db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES ('1000000003', 'Ballade')"_s);
    TFSaisieDroitsDirects form(db(), prompter, DirectRightStore::blank());
    form.show();
    chooseKind(form, u"DEP"_s);
    GridPicker* works = form.workField();
    works->setFocus();
    const auto typeIn = [works](const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(works, &press);
        }
    };
    typeIn(u"bal"_s);
    EXPECT_EQ(works->currentText(), u"Bal"_s);
    EXPECT_EQ(form.currentRecord().value(u"cocv"_s).toString(), u"1000000002"_s);
    EXPECT_TRUE(form.isEditing());
    typeIn(u"l"_s);
    EXPECT_EQ(works->currentText(), u"Ballade"_s) << "the letters add up while typed in a row";
}

TEST_P(DirectRightsWindowsTest, TypingACodeFindsTheWorkWhenNoTitleStartsWithIt)
{
    db().exec(u"INSERT INTO oeu (cocv, titrelong) VALUES ('2000000001', '1789, la suite')"_s);
    TFSaisieDroitsDirects form(db(), prompter, DirectRightStore::blank());
    form.show();
    chooseKind(form, u"DEP"_s);
    GridPicker* works = form.workField();
    works->setFocus();
    const auto typeIn = [works](const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(works, &press);
        }
    };
    typeIn(u"17"_s);
    EXPECT_EQ(form.currentRecord().value(u"cocv"_s).toString(), u"2000000001"_s) << "a title first";
    QThread::msleep(QApplication::keyboardInputInterval() + 50); // a new search, not more letters
    typeIn(u"1000000002"_s);
    EXPECT_EQ(form.currentRecord().value(u"cocv"_s).toString(), u"1000000002"_s) << "then a code";
}

TEST_P(DirectRightsWindowsTest, AWorkThatIsGoneIsKeptAsItsCode)
{
    const qint64 id = receipt(u"DEP"_s, u"9999999999"_s, 10);
    TFSaisieDroitsDirects form(db(), prompter, *DirectRightStore(db()).load(id));
    form.show();
    EXPECT_EQ(form.workField()->currentText(), u"9999999999"_s);
    EXPECT_FALSE(form.isEditing());
    type(form.provenanceField(), u"x"_s);
    form.okButton()->click();
    EXPECT_EQ(db().scalar(u"SELECT cocv FROM droitsdirects WHERE id = ?"_s, {id}).toString(), u"9999999999"_s);
}

TEST_P(DirectRightsWindowsTest, PrintingListsTheColumnsShownWithTheirTotal)
{
    receipt(u"DEP"_s, u"1000000001"_s, 100, u"Concert"_s);
    receipt(u"DIV"_s, u"1000000002"_s, 40.5, u"Divers"_s);
    TFListeDroitsDirects* window = list();
    std::optional<TableReport> printed;
    window->setReportViewer([&printed](const TableReport& report) { printed = report; });
    window->action(u"aPrintList"_s)->trigger();
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->title, u"Liste des droits directs"_s);
    QStringList captions;
    for (const TableColumn& c : printed->columns)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{u"Type de droits"_s, u"Titre"_s, u"Provenance"_s, u"Période"_s, u"Montant"_s}));
    ASSERT_EQ(printed->rows.size(), 2);
    EXPECT_DOUBLE_EQ(printed->total(4), 140.5);
}

LIRADO_ON_EVERY_ENGINE(DirectRightsWindowsTest);
