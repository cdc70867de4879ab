#pragma once
// One area, described in one place: what the scene switch makes for its
// scene (its stage controller and its enemy factory), the enemy map it
// plays, the rows of its scene's load tables (with the model slots named
// in the area's Models.h, where its classes use them), its scene's looks
// (the ripples, the key light, the sun's flare, the ship's cold start),
// its names, and how the headless runs play it. Every area folder defines one
// (game/areas/areaN/AreaN.cpp) and game/areas/AreaList.cpp lists them;
// the scene makers, the timeline probe, the whole-area, recorded-run and
// map tests, the benchmarks and the combat bench all read it:
//
//   constexpr ModelLoadEntry kModels[] = {
//       {kModelA2Gunship, "area02\\a02_se006.bmp", "area02\\a02_se006.x", 0},
//       ...
//   };
//   constexpr AreaDescriptor kArea2{
//       .number = 2,
//       .name = "area 2",
//       .key = "area2",
//       .makeStage = &MakeArea2Stage,
//       .makeFactory = &MakeEnemyFactoryArea02,
//       .map = "map\\enemy02.dat",
//       .load = {.models = kModels, .patterns = kPatterns, .sprites = kSprites, .music = kMusic},
//       .runs = {.recorded = true, .frameBudget = 34000, .digestEvery = 2000},
//   };
#include <cstdint>

#include "game/areas/contract/Loading.h"

// The difficulties a game starts on, as StartGame takes them.
enum RunDifficulty : int32_t { kRunEasy = 0, kRunNormal = 1, kRunHard = 2 };

// How the headless runs play the area: the whole-area runs (a firing,
// drifting ship and an idle one, which cannot be hit), its recorded
// opening and the timeline probe.
struct AreaRuns {
  // Its runs are kept under tests/runs: <key>_opening.pad and .digest (the
  // recorded opening), <key>_whole_fire.digest, <key>_whole_idle.digest and
  // <key>_timeline.txt (the whole-area runs). The tests play every area
  // that says so, and the area list's test fails on one that does not.
  bool recorded = false;
  // The game the harness starts: 0 a full game from area 1 (area 1's
  // way), else a game started at the area, as the area select starts one.
  int32_t harnessArea = -1;  // -1: the area's own number
  // The game's start area once started, for the firing run (0: a full game,
  // which goes on to the next area) and the idle run (the area's number:
  // a game of one area, which ends with the game-over caption); -1 leaves
  // it as the harness started it.
  int32_t fireStartArea = 0;
  int32_t idleStartArea = -1;
  // The stage waits on an enemy of its map (area 3's phase 3 waits for the
  // map's mid-boss): the timeline probe plays the area's own waves through
  // its factory instead of an empty map.
  bool probeOnWaves = false;
  // Each whole run must reach the area's end within this many frames; the
  // digests are taken every so many frames and at the end.
  int64_t frameBudget = 30000;
  int64_t digestEvery = 2000;
  // From this frame on the firing ship makes every fourth move a special
  // attack (0: never).
  int64_t specialAttackFrom = 0;
  // The difficulty of the recorded opening and of the idle run: EASY and
  // HARD between them, so that with the firing run, which plays NORMAL,
  // the area's three recorded runs play every difficulty. The idle run,
  // the longer, plays HARD where HARD's added fire costs it little, else
  // EASY. The timeline probe plays NORMAL, as the firing run does.
  RunDifficulty openingDifficulty = kRunEasy;
  RunDifficulty idleDifficulty = kRunHard;
};

struct AreaDescriptor {
  int32_t number = 0;     // 1 to 5
  const char* name = "";  // "area 2": bench rows, log lines, the probe
  const char* key = "";   // "area2": its files under tests/runs (area2_opening.pad, ...)
  SceneControllerMaker makeStage = nullptr;
  EnemyFactoryMaker makeFactory = nullptr;
  const char* map = "";  // the enemy map its scene loads, beside the program: "map\\enemy02.dat"
  SceneLoadRows load = {};
  SceneLooks looks = {};
  AreaRuns runs = {};

  int32_t Scene() const { return kSceneArea1 + number - 1; }
};
