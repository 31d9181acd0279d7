#pragma once

#include "core/ui/CommandBinder.h"

#include <QList>
#include <memory>

class Prompter;
class TDM;
class TFMain;
class QWidget;

// Where the subsystems meet: the one place that knows them all. A new
// subsystem adds its binders here and nowhere else.
namespace subsystems {

// The command binders of every subsystem, floor by floor.
QList<CommandBinder> commandBinders();

// The main window as the program shows it, every subsystem's commands bound.
std::unique_ptr<TFMain> makeMainWindow(TDM& dm, Prompter& prompter, QWidget* parent = nullptr);

} // namespace subsystems
