#pragma once

struct CommandContext;

// The catalogue windows bind the main window's commands that open them, and
// fill the CatalogueNavigator with the openers they provide.
void bindRightsHolderCommands(CommandContext& context); // TFListeAD, TFSaisieAD
void bindWorkListCommands(CommandContext& context);     // TFListeOeu, duplication, share reports
void bindWorkFormCommands(CommandContext& context);     // TFSaisieOEU and its dialogs
void bindWorkGroupCommands(CommandContext& context);    // TFGroupesOe, TFFicheGroupe
void bindSupportCommands(CommandContext& context);      // supports, disc groups, films and their checks
