#pragma once
// The game's own makers and hand-overs, put into the seams through which the
// lower folders reach the upper ones: the scene makers (Scenes.h) and the
// play hooks (PlayHooks.h). BindGameToEngine installs them at start, the
// tests' main once for every test.
#include "game/scenes/Scenes.h"

void InstallGameSeams();

// The controller and enemy-factory makers of every scene, and the area
// scenes' load rows and enemy maps (SceneMakers.cpp).
void InstallSceneMakers();
// The makers InstallSceneMakers installs, as a value: the headless harness
// takes the game's own from here for the scenes a run goes on to.
SceneMakers GameSceneMakers();
// Only the area scenes' load rows and enemy maps, from the areas'
// descriptors: for the tools that read the load tables without running
// the game.
void InstallAreaLoadRows();
// The area scenes' looks (SceneLooks.h), from the areas' descriptors.
void InstallAreaLooks();
// The game's own play hooks.
void InstallPlayHooks();
