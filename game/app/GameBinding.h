#pragma once
// Plugs the game into the engine: settings, save file and the user
// application, after the game's own seams (GameSeams.h). The program's main
// calls it before the engine's entry.
void BindGameToEngine();
