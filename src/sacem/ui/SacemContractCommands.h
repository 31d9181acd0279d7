#pragma once

struct CommandContext;

// The windows of the general contracts and of the original publishers'
// contracts: TFHrf2Importcg, TFHrf2ListeCg, TFHrf2AttribCat.
void bindSacemContractCommands(CommandContext& context);
