#pragma once

struct CommandContext;

// The analyses and listings bind the main window's commands that open them.
// TFRentabiliteOeuvres, TFAttributionsProportionnelles, works without rights
void bindReportCommands(CommandContext& context);
