#pragma once

#include "core/DataModule.h"
#include "core/StartupUi.h"
#include "core/ui/CommandContext.h"
#include "core/ui/CommandRegistry.h"
#include "core/ui/ListWindowManager.h"
#include "support/NoServer.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QString>
#include <QTimer>

// What the main window gives the commands it binds (data module, MDI area,
// list windows, registry), on a test's own database and with no server to
// look for: enough to trigger a command as the menu does.
class CommandHarness {
public:
    CommandHarness(Database& db, Prompter& prompter, const QString& directory)
        : dm(startup, prompter, locator, directory), windows(&area), registry(&area, prompter),
          context{dm, db, prompter, registry, windows, &area}
    {
    }

    // Triggers the command and gives the caption of the modal window of type
    // Window it opened, closed at once; empty when none opened.
    template <class Window>
    QString captionOfModal(const QString& command)
    {
        QString shown;
        QTimer::singleShot(0, &area, [&shown] {
            if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
                shown = window->windowTitle();
                window->reject();
            }
        });
        registry.action(command)->trigger();
        return shown;
    }

private:
    NoServer locator;
    RecordingStartupUi startup;

public:
    TDM dm;
    QMdiArea area;
    ListWindowManager windows;
    CommandRegistry registry;
    CommandContext context;
};
