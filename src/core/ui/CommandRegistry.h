#pragma once

#include "core/ui/MainCommands.h"

#include <QHash>
#include <QObject>
#include <functional>

class Prompter;
class QAction;
class QWidget;

// The actions of the main window, one per entry of the menu map. A command
// whose window is not written yet stays disabled until something gives it an
// opener; the commands without an operation stay enabled and do nothing.
class CommandRegistry : public QObject {
    Q_OBJECT

public:
    // The actions are added to owner so that their shortcuts work wherever the
    // focus is inside it.
    CommandRegistry(QWidget* owner, Prompter& prompter);

    QAction* action(const QString& name) const;
    // Every action, in menu order.
    QList<QAction*> actions() const;

    // Gives the command what it does and enables it. False for a name the map
    // does not know.
    bool setOpener(const QString& name, std::function<void()> opener);
    bool isBound(const QString& name) const { return m_openers.contains(name); }

private:
    void run(const QString& name);

    Prompter& m_prompter;
    QList<QAction*> m_ordered;
    QHash<QString, QAction*> m_actions;
    QHash<QString, std::function<void()>> m_openers;
};
