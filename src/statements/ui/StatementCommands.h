#pragma once

struct CommandContext;

// The statement and account windows bind the main window's commands that open them.
void bindStatementCommands(CommandContext& context);   // TFImprimeDecomptes, zero statements
void bindClosingCommands(CommandContext& context);     // TFCloture ("Clôturer le semestre")
void bindAccountToolCommands(CommandContext& context); // prior balances, balance, checks, calculators
