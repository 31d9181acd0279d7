#pragma once

struct CommandContext;

// The analyses and listings bind the main window's commands that open them.
void bindReportCommands(CommandContext& context); // TFRentabiliteOeuvres
