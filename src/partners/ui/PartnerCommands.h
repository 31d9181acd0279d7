#pragma once

struct CommandContext;

// The exchanges with partner publishers abroad.
void bindPartnerCommands(CommandContext& context);
