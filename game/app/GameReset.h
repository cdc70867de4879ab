#pragma once
// The one way back to the state a fresh start finds the game in, for the
// tests' fixtures: every object deleted; the game's globals, the camera's
// mode and shake, both random generators and the engine's shared flags at
// their start values; the sound requests, the enemy map, the stage phase and
// the replay log emptied.
//
// Left alone: the game system and what it owns (its owner deletes it), the
// settings and the save data (files the game loads), and the test seams
// (draw sink, death spawns, scene loading and makers).
void ResetGameState();
