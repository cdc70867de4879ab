#pragma once
// Area 4's script as the rest of the area sees it: its scene and the phases
// of gStagePhase that are waited on. Only the stage controller
// (stage/BGArea004.h) moves the phase; the others move it on through the
// stage's signals (StageSignal, common/StageController.h), each taken in
// the phase written beside it. It includes nothing of the area, so that the
// boss and the stage need not include each other.
#include <cstdint>

#include "game/areas/contract/Objects.h"

inline constexpr int32_t kSceneArea4 = kSceneArea1 + 3;

namespace area4 {

enum Phase : int32_t {
  // The mid-boss, made 120 frames in; its end (kMidBossDone, one sub-state
  // on) ends the phase two frames later.
  kMidBossPhase = 7,
  // The scroll master brakes over the shaft; its stop (kScrollStopped)
  // starts the boss fight.
  kBrakingPhase = 10,
  // The boss's end (kBossDown) has the scroll master end its course, whose
  // end (kSetPieceDone) the next frame is the boss beaten.
  kBossPhase = 11,
  kBossBeatenPhase = 13,
  kClearPhase = 14,
};

}  // namespace area4
