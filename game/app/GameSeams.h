#pragma once
// The game's own makers and hand-overs, put into the seams through which the
// lower folders reach the upper ones: the scene makers (Scenes.h) and the
// play hooks (PlayHooks.h). BindGameToEngine installs them at start, the
// tests' main once for every test.
void InstallGameSeams();

// The controller and enemy-factory makers of every scene (SceneMakers.cpp).
void InstallSceneMakers();
// The game's own play hooks.
void InstallPlayHooks();
