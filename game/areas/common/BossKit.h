#pragma once
// What a boss or a mid-boss is built with, besides its construction table
// (Construction.h: its rows' figures, their parent and owner links to the
// piece that made them, their hit boxes):
//
// - the music of the fight: the area scene's track slots by name, and the
//   boss's entrance, which stops the area's track and starts the boss's;
// - the life gauges it shows of its targets, stacked by row;
// - the stage signal: the controller keeps its stage by weak reference
//   (ObjectRef<CStageController>) and tells it how the fight goes
//   (StageSignal: a stage of the fight passed, the fight over), never by
//   writing the stage's work data.
//
// A boss is one class for every piece of it, each piece a kind fixed at
// construction (a routine may rewrite its own kind); the stage makes its
// controller through the boss's make function, which the boss's folder
// declares in its header.
#include <cstdint>

#include "game/areas/common/Construction.h"
#include "game/areas/common/StageController.h"

class CEnemyLifeGauge;

// The track slots of an area scene: its descriptor's music rows in order.
enum AreaTrack : int {
  kAreaTrack = 0,   // the area's own
  kBossTrack = 1,   // its boss's
  kThirdTrack = 2,  // a third, where the scene has one
};

// Each does nothing for a slot without a track.
void PlayTrack(int slot);
void StopTrack(int slot);
// A factor of the music volume, 0 (silent) to 1.
void SetTrackVolume(int slot, double factor);
// A boss's entrance: the area's track stops and the boss's plays.
void StartBossTrack();

// A boss life gauge of `target` on row `row` of the stacked gauges (y = 36
// + 16 x row), full at the target's life as it is now; it follows the
// target's life and goes when the life runs out.
CEnemyLifeGauge* ShowLifeGauge(CEnemyGlobal* target, int32_t row = 0);

// The stage's signal, when the stage is there and not killed this frame.
void SignalStage(const ObjectRef<CStageController>& stage, StageSignal signal);

// A ring of 32 streaks flying out level from `at` (children of `parent`,
// which may be null), each at a speed of 0.3 to 0.9 drawn from `generator`,
// one draw a streak in ring order. The generator is the caller's because
// the whole-area runs' digests hold each boss's draws as it has made them:
// area 2's boss (where a holder locks on) and area 3's (where the flying
// unit's sides separate) draw from the gameplay generator; area 4's boss
// (its arms folding in and flipping over) from the cosmetic one. The
// streaks touch nothing, so either is safe for a replay; moving one to the
// other would change those runs' digests.
void StreakRing(CEnemyGlobal* parent, plat::Vector3 at, LcgRandom& generator);
