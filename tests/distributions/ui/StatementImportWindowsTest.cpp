// The two statement import windows driven through their buttons, on every
// engine: what they propose, what they refuse, an import to its end, and an
// import stopped by "Interrompre" or by closing the window.
#include "catalogue/WorkGroups.h"
#include "core/DataModule.h"
#include "core/Prompter.h"
#include "core/StartupUi.h"
#include "core/ui/CommandContext.h"
#include "distributions/DgImport.h"
#include "distributions/PhonoImport.h"
#include "distributions/StatementGenerator.h"
#include "distributions/ui/DistributionCommands.h"
#include "distributions/ui/TFImpFDG.h"
#include "distributions/ui/TFImpFPhono.h"
#include "support/CurrentDatabaseTest.h"
#include "support/NoServer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each test builds a fresh window per kind from the kinds() table and drives it only through its
// widgets, reading back labels, panels and the rows written to the database. statement() writes a
// generated file into the fixture's temporary directory, and fill() types that file and a
// distribution number into the window. ScriptedPrompter records every text shown to the user and
// gives the answers planned for it. BDemarrer()->click() returns only once the import has finished
// or stopped, so the interruption tests schedule their click or close with a zero-delay QTimer
// that fires while the import is still letting the event loop run. The last test checks that the
// main window commands open each window modally over the MDI area.
const QString kBadNumber = u"Le numéro de répartition n'est pas correct"_s;
// The question asked when the lines table already holds lines of this statement; allTexts() is
// compared by equality, so the CR LF and the wording must match exactly.
const QString kAlreadyImported =
    u"Il semble que ce feuillet ait déjà été importé (mais peut-être avez-vous interrompu cet import ?).\r\n"
    "Souhaitez-vous continuer ?"_s;

// What tells the two windows apart.
struct WindowKind {
    // Used only as the SCOPED_TRACE label.
    const char* name;
    // Builds a new window over the test database with the test's own prompter, so no state carries
    // from one kind or case to the next.
    std::function<std::unique_ptr<StatementImportWindow>(Database&, Prompter&)> make;
    // Writes a generated statement in this window's format into the device and returns false if it
    // fails.
    bool (*write)(QIODevice&, const GeneratorOptions&);
    QString lines; // the table of the distribution lines
    QString caption;
    QString filter;
    // Proposed both in the file field and to the file chooser, prefixed with "./".
    QString defaultFile;
    // Followed by today's date in dd-MM-yyyy; after an import left at this default name, "-669" is
    // appended for the distribution number.
    QString defaultGroup;
    // True when a refused number moves the focus to the number field; false when the focus stays
    // on the file field.
    bool numberTakesFocus;
};

// Built once on first call; the order matters because the command test takes at(0) as the general
// rights window and at(1) as the phono one.
const QList<WindowKind>& kinds()
{
    static const QList<WindowKind> all{
        {"TFImpFDG",
         [](Database& db, Prompter& p) { return std::make_unique<TFImpFDG>(db, p); },
         writeGeneralRightsFile,
         u"RepartDG"_s,
         u"Import du feuillet des droits généraux"_s,
         u"Feuillets droits généraux (*.DG);;Tous les fichiers (*.*)"_s,
         u"f560.dg"_s,
         u"ImportDg_"_s,
         true},
        {"TFImpFPhono",
         [](Database& db, Prompter& p) { return std::make_unique<TFImpFPhono>(db, p); },
         writePhonoFile,
         u"RepartPhono"_s,
         u"Import du feuillet des droits phonographiques"_s,
         u"Feuillets phono (*.PHO);;Tous les fichiers (*.*)"_s,
         u"f560.pho"_s,
         u"ImportPhono_"_s,
         false},
    };
    return all;
}

class StatementImportWindowsTest : public CurrentDatabaseTest {
protected:
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        // Reads the first column of the first row, which is how the COUNT(*) queries below are
        // answered.
        return db().scalar(sql, params).toLongLong();
    }

    // A generated statement of distribution 669 (1200-character records).
    QString statement(const WindowKind& kind, qint64 records)
    {
        // Always writes to the same "f669" path, so a later call replaces the file an earlier one
        // wrote; EXPECT is used because gtest's ASSERT cannot return from a function that returns
        // a value.
        GeneratorOptions options;
        // 669 lies inside the range the windows accept: the refusal cases show 499 and 701 being
        // rejected.
        options.distributionNumber = 669;
        options.records = records;
        options.worksCount = 50;
        const QString path = files.filePath(u"f669"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(kind.write(file, options));
        return path;
    }

    static void fill(StatementImportWindow& window, const QString& file, const QString& number)
    {
        // Written with native separators as a user would see them; the checks convert back with
        // fromNativeSeparators.
        window.fileName()->setText(QDir::toNativeSeparators(file));
        window.distributionNumber()->setText(number);
    }

    // Same format as the date suffix of the default group name.
    static QString today() { return QDate::currentDate().toString(u"dd-MM-yyyy"_s); }

    QTemporaryDir files;
};

TEST_P(StatementImportWindowsTest, ProposeTheirDefaultsAndAskForTheFileThroughTheChooser)
{
    // Created first so the group combo must list it among its choices.
    workgroups::create(db(), u"Catalogue Durand"_s);
    for (const WindowKind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        ScriptedPrompter prompter;
        const auto window = kind.make(db(), prompter);

        EXPECT_EQ(window->windowTitle(), kind.caption);
        EXPECT_EQ(QDir::fromNativeSeparators(window->fileName()->text()), u"./"_s + kind.defaultFile);
        EXPECT_TRUE(window->distributionNumber()->text().isEmpty());
        EXPECT_EQ(window->logr()->currentText(), kind.defaultGroup + today());
        EXPECT_NE(window->logr()->findText(u"Catalogue Durand"_s), -1);
        EXPECT_EQ(window->CbNoOe()->text(), u"Ne pas créer automatiquement les oeuvres inconnues"_s);
        EXPECT_FALSE(window->CbNoOe()->isChecked());
        EXPECT_EQ(window->BDemarrer()->text(), u"&Démarrer l'import"_s);
        EXPECT_TRUE(window->BDemarrer()->isDefault()) << "Enter starts the import";
        EXPECT_EQ(window->BAnnuler()->text(), u"&Interrompre"_s);
        EXPECT_EQ(window->progressPanel()->title(), u"Avancement"_s);
        EXPECT_FALSE(window->progressPanel()->isEnabled());
        EXPECT_EQ(window->LbOeu()->text(), u"0"_s);
        EXPECT_EQ(window->LbLignes()->text(), u"0"_s);
        EXPECT_EQ(window->LTime()->text(), u"00:00:00"_s);

        // Asking for no automatic work creation leaves nothing to group, so the group combo is
        // disabled, and enabled again once unchecked.
        window->CbNoOe()->setChecked(true);
        EXPECT_FALSE(window->logr()->isEnabled());
        window->CbNoOe()->setChecked(false);
        EXPECT_TRUE(window->logr()->isEnabled());

        QStringList asked;
        QString answer = u"/data/sacem/F601.X"_s;
        // Replaces the file dialog; answer is captured by reference, so clearing it below makes
        // the next call return an empty string, as a cancelled dialog does.
        window->setFileChooser([&](QWidget*, const QString& caption, const QString& proposed, const QString& filter) {
            asked << caption << QDir::fromNativeSeparators(proposed) << filter;
            return answer;
        });
        window->chooseFile();
        // The chooser gets a fixed caption, the current field value as its proposal, and the
        // kind's filter.
        EXPECT_EQ(asked, (QStringList{u"Feuillet à importer"_s, u"./"_s + kind.defaultFile, kind.filter}));
        EXPECT_EQ(QDir::fromNativeSeparators(window->fileName()->text()), u"/data/sacem/F601.X"_s);
        // Giving up in the dialog keeps the file already there.
        answer.clear();
        window->chooseFile();
        EXPECT_EQ(QDir::fromNativeSeparators(window->fileName()->text()), u"/data/sacem/F601.X"_s);
        EXPECT_TRUE(prompter.allTexts().isEmpty());
    }
}

TEST_P(StatementImportWindowsTest, RefuseABadStartAndStayReadyForAnother)
{
    // missingFile swaps in a path that does not exist; a non-empty group is typed into the combo;
    // message is the single text the prompter must receive.
    struct Case {
        const char* what;
        QString number;
        bool missingFile = false;
        QString group;
        QString message;
    };
    const QList<Case> cases{
        {"below 500", u"499"_s, false, {}, kBadNumber},
        {"above 700", u"701"_s, false, {}, kBadNumber},
        {"a letter", u"6a9"_s, false, {}, kBadNumber},
        {"empty", {}, false, {}, kBadNumber},
        {"missing file", u"669"_s, true, {}, {}},
        {"group not created", u"669"_s, false, u"Nouveau catalogue"_s,
         u"Le groupe Nouveau catalogue n'existe pas, voulez vous le créer ?"_s},
    };
    for (const WindowKind& kind : kinds()) {
        // One file per kind serves every case, since no case gets as far as importing.
        const QString file = statement(kind, 20);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.what);
            ScriptedPrompter prompter; // answers No to the group question
            const auto window = kind.make(db(), prompter);
            const QString path = c.missingFile ? files.filePath(u"absent.dg"_s) : file;
            fill(*window, path, c.number);
            if (!c.group.isEmpty())
                window->logr()->setCurrentText(c.group);
            // Focus is put on the file field first, so the check at the end can tell whether the
            // refusal moved it.
            window->fileName()->setFocus();

            window->BDemarrer()->click();

            // For a missing file the message repeats the path exactly as it was filled.
            const QString expected = c.missingFile ? u"Fichier "_s + path + u" introuvable"_s : c.message;
            EXPECT_EQ(prompter.allTexts(), QStringList{expected});
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.lines), 0);
            // The group question is answered No, so no group row may appear.
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM Groupes WHERE nom = ?"_s, {u"Nouveau catalogue"_s}), 0);
            // After any refusal the window is back to its starting state: file panel on, progress
            // panel off, no status, not importing.
            EXPECT_TRUE(window->filePanel()->isEnabled());
            EXPECT_FALSE(window->progressPanel()->isEnabled());
            EXPECT_TRUE(window->LEtat()->text().isEmpty());
            EXPECT_FALSE(window->importing());
            // Only the number refusals move the focus; the other cases leave it unchecked.
            if (c.message == kBadNumber) {
                QWidget* focused = kind.numberTakesFocus ? static_cast<QWidget*>(window->distributionNumber())
                                                         : window->fileName();
                EXPECT_EQ(window->focusWidget(), focused);
            }
        }
    }
}

TEST_P(StatementImportWindowsTest, ImportASmallStatementToItsEnd)
{
    for (const WindowKind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        ScriptedPrompter prompter;
        const auto window = kind.make(db(), prompter);
        // 400 records, enough to create works and fill the group.
        fill(*window, statement(kind, 400), u"669"_s);
        // Both statements draw on the same works: each kind starts from an empty catalogue.
        db().exec(u"DELETE FROM OeGroupes"_s);
        db().exec(u"DELETE FROM OEU"_s);

        window->BDemarrer()->click();

        EXPECT_TRUE(prompter.allTexts().isEmpty()) << qPrintable(prompter.allTexts().join(u'\n'));
        EXPECT_EQ(window->LEtat()->text(), u"Import terminé"_s);
        EXPECT_EQ(window->LbLignes()->text(), u"400"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.lines), 400);
        // OEU was emptied just before the click, so every row counted here was created by this
        // import.
        const qint64 created = count(u"SELECT COUNT(*) FROM OEU"_s);
        EXPECT_GT(created, 0);
        EXPECT_EQ(window->LbOeu()->text(), QString::number(created));
        // Left at its default name, the group gets the distribution number.
        const QString group = kind.defaultGroup + today() + u"-669"_s;
        // Each work created is placed in the group named prefix, date and "-669", so its member
        // count equals the works created.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OeGroupes g JOIN Groupes n ON n.id = g.idgr WHERE n.nom = ?"_s,
                        {group}),
                  created);
        // After a finished import the file panel and Interrompre both stay disabled, so the same
        // window cannot be started again.
        EXPECT_FALSE(window->filePanel()->isEnabled());
        EXPECT_FALSE(window->BAnnuler()->isEnabled());
        EXPECT_FALSE(window->importing());
    }
}

TEST_P(StatementImportWindowsTest, InterruptedImportKeepsWhatItReadAndResumesWhereItStopped)
{
    for (const WindowKind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        // 1200 records, enough that the import lets the event loop run before reaching the end.
        const QString file = statement(kind, 1200);
        {
            ScriptedPrompter prompter;
            const auto window = kind.make(db(), prompter);
            fill(*window, file, u"669"_s);
            // With no work creation, nothing but distribution lines is stored, so the second run
            // below resumes from lines alone.
            window->CbNoOe()->setChecked(true);
            // Clicked as soon as the import lets the window take a click.
            QTimer::singleShot(0, window.get(), [&window] {
                EXPECT_TRUE(window->importing());
                EXPECT_FALSE(window->filePanel()->isEnabled());
                EXPECT_TRUE(window->BAnnuler()->isEnabled());
                window->BAnnuler()->click();
            });

            // Returns only after the import has stopped in response to the click scheduled above.
            window->BDemarrer()->click();

            EXPECT_EQ(window->LEtat()->text(), u"Import interrompu"_s);
            const qint64 stored = count(u"SELECT COUNT(*) FROM "_s + kind.lines);
            EXPECT_GT(stored, 0);
            EXPECT_LT(stored, 1200);
            // Every record read before the click is committed.
            EXPECT_EQ(window->LbLignes()->text(), QString::number(stored));
            // "Ne pas créer automatiquement les oeuvres inconnues": no work, no group.
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM OEU"_s), 0);
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM Groupes"_s), 0);
            EXPECT_TRUE(prompter.allTexts().isEmpty());
        }

        ScriptedPrompter prompter;
        // Yes answers the already-imported question, letting the resumed import continue.
        prompter.planAnswer(Answer::Yes);
        const auto window = kind.make(db(), prompter);
        fill(*window, file, u"669"_s);
        window->CbNoOe()->setChecked(true);
        window->BDemarrer()->click();

        EXPECT_EQ(prompter.allTexts(), QStringList{kAlreadyImported});
        EXPECT_EQ(window->LEtat()->text(), u"Import terminé"_s);
        EXPECT_EQ(window->LbLignes()->text(), u"1200"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.lines), 1200);
        // 1200 distinct SignNumLigne values over 1200 rows shows the resumed import added each
        // missing line once and duplicated none of the lines kept.
        EXPECT_EQ(count(u"SELECT COUNT(DISTINCT SignNumLigne) FROM "_s + kind.lines), 1200);
    }
}

TEST_P(StatementImportWindowsTest, ClosingTheWindowWhileItImportsStopsTheImportFirst)
{
    for (const WindowKind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        ScriptedPrompter prompter;
        const auto window = kind.make(db(), prompter);
        fill(*window, statement(kind, 1200), u"669"_s);
        // Shown so isVisible() can tell whether closing took effect.
        window->show();
        QTimer::singleShot(0, window.get(), [&window] {
            // Closing during the import stops it first; the window stays visible until the import
            // has let it go.
            window->close();
            // Still there until the import has let go of it.
            EXPECT_TRUE(window->isVisible());
        });

        window->BDemarrer()->click();

        EXPECT_FALSE(window->isVisible());
        // A window closed this way ends Rejected.
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_EQ(window->LEtat()->text(), u"Import interrompu"_s);
        const qint64 stored = count(u"SELECT COUNT(*) FROM "_s + kind.lines);
        EXPECT_GT(stored, 0);
        EXPECT_LT(stored, 1200);
        EXPECT_EQ(window->LbLignes()->text(), QString::number(stored));
    }
}

TEST_P(StatementImportWindowsTest, MainWindowCommandsOpenThemModally)
{
    NoServer locator;
    ScriptedPrompter prompter;
    RecordingStartupUi startup;
    // A real data module over the scratch directory, with no server to locate.
    TDM dm(startup, prompter, locator, scratch->directory());
    QMdiArea area;
    ListWindowManager windows(&area);
    CommandRegistry registry(&area, prompter);
    CommandContext context{dm, db(), prompter, registry, windows, &area};
    // Binds the two statement import commands into the registry under the names tested below.
    bindStatementImportCommands(context);

    for (const auto& [command, caption] : {std::pair{u"aImportFeuilletDG"_s, kinds().at(0).caption},
                                           std::pair{u"aImportFeuilletPHONO"_s, kinds().at(1).caption}}) {
        SCOPED_TRACE(qPrintable(command));
        ASSERT_TRUE(registry.isBound(command));
        QString shown;
        bool modal = false;
        // Fires once trigger() has entered the modal dialog's event loop; reject() ends that loop
        // so trigger() returns and the loop goes on to the next command.
        QTimer::singleShot(0, &area, [&] {
            auto* window = qobject_cast<StatementImportWindow*>(QApplication::activeModalWidget());
            // With no modal window, shown stays empty and modal stays false, so both expectations
            // below fail.
            if (!window)
                return;
            shown = window->windowTitle();
            modal = window->isModal() && window->parentWidget() == &area;
            window->reject();
        });
        registry.action(command)->trigger();
        EXPECT_EQ(shown, caption);
        EXPECT_TRUE(modal);
    }
    // Each window is deleted once closed, so none remains a child of the area.
    EXPECT_TRUE(area.findChildren<StatementImportWindow*>().isEmpty()) << "released when closed";
}

} // namespace

// Instantiates every TEST_P above once per database engine.
LIRADO_ON_EVERY_ENGINE(StatementImportWindowsTest);
