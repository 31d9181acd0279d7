#pragma once

struct CommandContext;

// The statement and account windows bind the main window's commands that open them.
void bindAccountToolCommands(CommandContext& context); // prior balances, balance, checks, calculators
