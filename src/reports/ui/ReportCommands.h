#pragma once

struct CommandContext;

// The analyses and listings bind the main window's commands that open them.
// TFRentabiliteOeuvres, TFAttributionsProportionnelles, and the listings that
// go straight to the preview: works without rights, DEP/DRM checks.
void bindReportCommands(CommandContext& context);
