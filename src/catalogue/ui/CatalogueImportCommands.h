#pragma once

struct CommandContext;

// The SACEM catalogue import (TFImportAD).
void bindCatalogueImportCommands(CommandContext& context);
