#pragma once

struct CommandContext;

// TFImportsChoix, TFExtListeImports, TFHrf2Extoe (and its cards TFHrf2OAD),
// TFHrf2ExtAd (and TFHrf2ExtAdFiche).
void bindSacemHoldingCommands(CommandContext& context);
