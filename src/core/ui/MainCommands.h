#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How a command of the main window opens what it opens.
enum class CommandMode {
    ListWindow,  // one window per class: an open one is brought forward
    Modal,       // a new window, shown modally, destroyed when it closes
    NewWindow,   // a new window every time, not modal
    Operation,   // a short operation run by the main window itself
    NoOperation, // present and enabled, does nothing
};

// One entry of the menu map of the main window.
struct CommandEntry {
    QString name;     // object name of the action ("aListeAD")
    QString caption;  // menu text, leading spaces and '&' included
    QString shortcut; // portable key sequence text ("Ctrl+O"), may be empty
    QString hint;     // status and tool-tip text, may be empty
    QString menu;     // title of the menu it belongs to
    QString submenu;  // title of its submenu inside that menu, may be empty
    CommandMode mode = CommandMode::ListWindow;
    QString window;   // class of the window it opens, empty for operations
    // A plain menu entry that has no action of its own in the original map
    // ("Cloture Rururez"); it is still a QAction here so it can be bound.
    bool menuEntryOnly = false;
};

namespace MainCommands {

// Every command of the main window, in menu order.
const QList<CommandEntry>& all();
// The command of that name, or nullptr.
const CommandEntry* find(const QString& name);
// Titles of the menus of the menu bar, left to right.
QStringList menuTitles();
// Names of the commands of the tool bar, left to right; an empty name is a
// separator.
QStringList toolBar();

// Names of the operations the main window runs itself.
inline QString reinitRegistry() { return QStringLiteral("aReinitRegistry"); }
inline QString cleanupDisques() { return QStringLiteral("aCleanupDisques"); }
inline QString hrf2Help() { return QStringLiteral("AHRF2help"); }
inline QString quitter() { return QStringLiteral("aQuitter"); }
inline QString aPropos() { return QStringLiteral("aAPropos"); }

} // namespace MainCommands
