#pragma once

#include "core/ui/CommandRegistry.h"
#include "core/ui/ListWindowManager.h"

#include <QString>
#include <memory>

class Database;
class Prompter;
class QWidget;
class TDM;

// What the windows opened by the main window's commands are made from, and
// the three ways a command opens its window. Each group of windows binds its
// commands in one function taking this context (a CommandBinder), called once
// by the main window: bindCoreCommands for the windows of core/ui, the
// subsystems' binders as src/app hands them over.
struct CommandContext {
    TDM& dm;
    Database& db;
    Prompter& prompter;
    CommandRegistry& commands;
    ListWindowManager& windows;
    QWidget* frame; // the main window: parent of the modal windows

    // List window: one per class, brought forward when open. T is made from
    // args (held by reference: they live as long as the main window).
    template <class T, class... Args>
    void bindList(const QString& name, Args&... args)
    {
        ListWindowManager& area = windows;
        commands.setOpener(name, [&area, &args...] { area.showListWindow<T>(args...); });
    }

    // New window: a new one each time, not modal.
    template <class T, class... Args>
    void bindNew(const QString& name, Args&... args)
    {
        ListWindowManager& area = windows;
        commands.setOpener(name, [&area, &args...] { area.showNewWindow<T>(args...); });
    }

    // Modal: made with the main window as its last constructor argument,
    // run, destroyed when it closes.
    template <class T, class... Args>
    void bindModal(const QString& name, Args&... args)
    {
        QWidget* parent = frame;
        commands.setOpener(name, [parent, &args...] {
            const auto window = std::make_unique<T>(args..., parent);
            // Owned here: a window that deletes itself on closing would be
            // deleted twice.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->exec();
        });
    }
};

// The windows of core/ui (settings, maintenance, about).
void bindCoreCommands(CommandContext& context);
