#pragma once

struct CommandContext;

// The revenue analyses bind the main window's commands that open them: the
// hit parade, the revenue per work and period, the analysis by origin and the
// rights per account.
void bindAnalysisCommands(CommandContext& context);
