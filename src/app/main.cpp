// lelirado: the desktop program.

#include "app/Subsystems.h"
#include "core/DataModule.h"
#include "core/Preferences.h"
#include "core/ServerLocator.h"
#include "core/ui/GuiPrompter.h"
#include "core/ui/ProgramIcon.h"
#include "core/ui/StartupWindow.h"
#include "core/ui/TFMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Qt's own dialogs (files, printing, preview) speak French like the rest of
// the program when the translations are installed.
void installQtTranslations(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::French, QLocale::France), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(Preferences::organisation());
    QCoreApplication::setApplicationName(Preferences::application());
    // No application display name on purpose: the platform would append it to
    // every caption ("Initialisations... — Le Lirado"), and each window sets
    // its own full caption, the product title included.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QApplication::setWindowIcon(programIcon());
    installQtTranslations(app);

    GuiPrompter prompter;
    StartupWindow startup;
    PostgresServerLocator locator;
    TDM dm(startup, prompter, locator, QCoreApplication::applicationDirPath() + u'/');
    DM = &dm;

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (!dm.DMCreate(arguments)) {
        DM = nullptr;
        return 1;
    }

    int result = 0;
    {
        // Closed before the data module so that no window outlives the
        // connection its tables and queries use.
        const std::unique_ptr<TFMain> mainWindow = subsystems::makeMainWindow(dm, prompter);
        // Maximised by the window manager; where there is none (a bare X
        // server), the whole screen all the same. A stored placement wins.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            mainWindow->setGeometry(screen->availableGeometry());
        mainWindow->showMaximized();
        result = QApplication::exec();
    }
    dm.DataModuleDestroy();
    DM = nullptr;
    return result;
}
