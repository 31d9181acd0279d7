#pragma once

struct CommandContext;

// The windows of the HRF2 declaration export bind the main window's commands
// that open them: TFHrf2Simulation (AHRF2SimulExport), TFHrf2ExportSacem
// (aExportHRF2), TFHrf2GestionExports (AHRF2GestionExports).
void bindSacemExportCommands(CommandContext& context);
