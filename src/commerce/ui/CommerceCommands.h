#pragma once

struct CommandContext;

// The commerce windows bind the main window's commands that open them.
void bindSongBookCommands(CommandContext& context); // TFListeRecueils, TFFicheRecueil
// TFGesCoListeDepots, TFGesCoListeTypesMvts, TFGesCoListeProduits, TFGesCoListeMvts
void bindStockCommands(CommandContext& context);
