#pragma once

struct CommandContext;

// The reintegration of SACEM's return (TFHrf2VersLirado) and the works it
// brought back (TFHrf2OeValides).
void bindSacemReturnCommands(CommandContext& context);
