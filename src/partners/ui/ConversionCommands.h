#pragma once

struct CommandContext;

// The conversion of the previous major version's data files.
void bindConversionCommands(CommandContext& context);
