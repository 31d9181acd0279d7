// The SACEM catalogue import window, the payout revision window and the
// contract report window, driven through their buttons on every engine.
#include "catalogue/Cat1Records.h"
#include "catalogue/ui/CatalogueImportCommands.h"
#include "catalogue/ui/TFContratsAuto.h"
#include "catalogue/ui/TFImportAD.h"
#include "catalogue/ui/TFRevAdAllOeu.h"
#include "catalogue/ui/TFSaisieOEU.h"
#include "core/DataModule.h"
#include "core/Prompter.h"
#include "core/ServerLocator.h"
#include "core/StartupUi.h"
#include "core/ui/CommandContext.h"
#include "support/CommandHarness.h"
#include "support/CurrentDatabaseTest.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace cat1test;

namespace {

class CatalogueImportWindowsTest : public CurrentDatabaseTest {
protected:
    QString catalogue(int works)
    {
        QList<QByteArray> records{typed("00")};
        for (int w = 0; w < works; ++w) {
            records << work(QString::number(1000000000 + w), u"TITRE "_s + QString::number(w));
            for (int s = 0; s < 4; ++s)
                records << share(u"A"_s, u"AUTEUR"_s, QString::number(100000 + (w + s) % 300));
        }
        records << typed("99");
        const QString path = files.filePath(u"CATALOG"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(joined(records));
        return path;
    }
    qint64 count(const QString& sql) { return db().scalar(sql).toLongLong(); }

    QTemporaryDir files;
    ScriptedPrompter prompter;
};

} // namespace

TEST_P(CatalogueImportWindowsTest, ImportsAFileToItsEndAndShowsTheCounters)
{
    TFImportAD window(db(), prompter);
    EXPECT_EQ(window.windowTitle(), u"Import de catalogue SACEM"_s);
    EXPECT_EQ(window.fileName()->text(), u"CATALOG"_s);
    EXPECT_EQ(window.logr()->currentText(),
              u"ImportCatSacem_"_s + QDate::currentDate().toString(u"dd-MM-yyyy"_s));
    window.CbNoOe()->setChecked(true);
    EXPECT_FALSE(window.logr()->isEnabled());
    window.CbNoOe()->setChecked(false);

    window.fileName()->setText(QDir::toNativeSeparators(catalogue(3)));
    window.BDemarrer()->click();
    EXPECT_EQ(window.LEtat()->text(), u"Import terminé"_s);
    EXPECT_EQ(window.LbOeu()->text(), u"3"_s);
    EXPECT_EQ(window.LbLiens()->text(), u"12"_s);
    EXPECT_EQ(window.LbAD()->text(), u"6"_s);
    EXPECT_EQ(window.LbLignes()->text(), u"17"_s);
    EXPECT_FALSE(window.BAnnuler()->isEnabled());
    EXPECT_TRUE(prompter.allTexts().isEmpty());
}

TEST_P(CatalogueImportWindowsTest, InterruptedImportNeverLeavesAWorkWithoutItsShares)
{
    TFImportAD window(db(), prompter);
    window.fileName()->setText(catalogue(3000));
    // Clicked once some works are in, in the middle of the file.
    QTimer::singleShot(0, &window, [&window] {
        EXPECT_TRUE(window.importing());
        QTimer::singleShot(20, &window, [&window] { window.BAnnuler()->click(); });
    });
    window.BDemarrer()->click();
    EXPECT_EQ(window.LEtat()->text(), u"Import interrompu"_s);
    const qint64 works = count(u"SELECT COUNT(*) FROM OEU"_s);
    EXPECT_GT(works, 0);
    EXPECT_LT(works, 3000);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OAd"_s), 4 * works);
    EXPECT_EQ(window.LbOeu()->text(), QString::number(works));
}

TEST_P(CatalogueImportWindowsTest, TheMainWindowCommandOpensTheImportModally)
{
    CommandHarness harness(db(), prompter, scratch->directory());
    bindCatalogueImportCommands(harness.context);
    ASSERT_TRUE(harness.registry.isBound(u"aImportCat"_s));
    EXPECT_EQ(harness.captionOfModal<TFImportAD>(u"aImportCat"_s), u"Import de catalogue SACEM"_s);
}

TEST_P(CatalogueImportWindowsTest, RevisionWindowWritesTheTickedRatesAndShowsTheLog)
{
    db().exec(u"INSERT INTO AD (CodeCle, Nom) VALUES ('NS000001', 'EDITIONS BLEUES')"_s);
    db().exec(u"INSERT INTO OEU (Cocv, TitreLong) VALUES ('W1', 'PREMIERE')"_s);
    db().exec(u"INSERT INTO OAd (Cocv, CodeCle, Categorie, QPDep, QPDrm) VALUES ('W1', 'NS000001', 'E', 1, 1)"_s);
    TFRevAdAllOeu window(db(), prompter, u"NS000001"_s, u"EDITIONS BLEUES"_s);
    EXPECT_EQ(window.windowTitle(), u"Attribuer un reversement"_s);
    std::optional<TableReport> shown;
    window.setReportViewer([&shown](const TableReport& report) { shown = report; });

    window.groupWorks()->setChecked(true);
    EXPECT_TRUE(window.group()->isEnabled());
    window.BLancer()->click();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error).value(0),
              u"Vous n'avez pas sélectionné de groupe pour l'attribution.\r\nAttribution annulée."_s);
    EXPECT_FALSE(shown);

    window.allWorks()->setChecked(true);
    window.rate(0)->setValue(60);
    window.rate(1)->setValue(70);
    window.tick(1)->setChecked(false);
    prompter.planAnswer(Answer::Yes);
    window.BLancer()->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, u"RESULTAT DU REVERSEMENT"_s);
    EXPECT_EQ(shown->rows.size(), 1);
    EXPECT_EQ(db().scalar(u"SELECT QPDep FROM OAd"_s).toDouble(), 60);
    EXPECT_EQ(db().scalar(u"SELECT QPDrm FROM OAd"_s).toDouble(), 1);
}

TEST_P(CatalogueImportWindowsTest, ContractWindowShowsTheReport)
{
    db().exec(u"INSERT INTO OEU (Cocv, TitreLong) VALUES ('W1', 'SANS COTAGE')"_s);
    TFContratsAuto window(db(), prompter, u"W1"_s,
                          {files.filePath(u"contrats_templates"_s), files.filePath(u"contrats"_s)});
    EXPECT_EQ(window.windowTitle(), u"Création automatique de contrats"_s);
    EXPECT_TRUE(window.generate());
    EXPECT_TRUE(window.reportText()->toPlainText().contains(
        u"Vous devez indiquer un numéro de cotage (onglet \"Généralités\" de la fiche oeuvre)"_s));
    EXPECT_TRUE(window.reportText()->toPlainText().contains(u"Modèle de pouvoir introuvable (Pouvoir.rtf)"_s));
}

TEST_P(CatalogueImportWindowsTest, CreatingContractsFromAWorkInEditAsksToStoreItFirst)
{
    db().exec(u"INSERT INTO OEU (Cocv, TitreLong) VALUES ('W1', 'TITRE')"_s);
    TFSaisieOEU form(db(), prompter);
    ASSERT_TRUE(form.openWork(u"W1"_s));
    form.show();
    form.titleField()->setFocus();
    form.titleField()->end(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u"X"_s);
    QApplication::sendEvent(form.titleField(), &press);
    ASSERT_TRUE(form.isEditing());
    ASSERT_TRUE(form.createContractsAction()->isEnabled());

    prompter.planAnswer(Answer::Cancel);
    form.createContractsAction()->trigger();
    EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Ask).value(0),
              u"Enregistrer les changements effectués sur la fiche oeuvre avant de lancer les contrats ?"_s);
    EXPECT_TRUE(form.isEditing());

    prompter.planAnswer(Answer::Yes);
    QString report;
    QTimer::singleShot(0, &form, [&report] {
        if (auto* window = qobject_cast<TFContratsAuto*>(QApplication::activeModalWidget())) {
            report = window->reportText()->toPlainText();
            window->BOk()->click();
        }
    });
    form.createContractsAction()->trigger();
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(db().scalar(u"SELECT TitreLong FROM OEU WHERE Cocv = 'W1'"_s).toString(), u"TITREX"_s);
    EXPECT_TRUE(report.contains(u"Vous devez indiquer un numéro de cotage"_s)) << qPrintable(report);
}

LIRADO_ON_EVERY_ENGINE(CatalogueImportWindowsTest);
