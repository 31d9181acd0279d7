#pragma once

struct CommandContext;

// What a subsystem gives the main window: a function that binds the commands
// opening its windows (setOpener on the context's registry). The program
// hands the main window one binder per group of windows, so that core never
// knows the subsystems.
using CommandBinder = void (*)(CommandContext& context);
