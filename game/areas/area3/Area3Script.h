#pragma once
// Area 3's script as the rest of the area sees it: its scene and the phases
// of gStagePhase that the mid-bosses, the bosses and the scenery key on.
// Only the stage controller (stage/BGArea003.h) moves the phase; the others
// move it on through the stage's signals (StageSignal, common/
// StageController.h), each taken in the phase written beside it. It
// includes nothing of the area, so that the boss and the stage need not
// include each other.
#include <cstdint>

#include "game/areas/contract/Objects.h"

inline constexpr int32_t kSceneArea3 = kSceneArea1 + 2;

namespace area3 {

enum Phase : int32_t {
  // The map's mid-boss: its wings beaten (kMidBossPhase) start the tumble,
  kPhaseMapMidBoss = 3,
  // and its end (kMidBossDone) brings the sea.
  kPhaseTumble = 4,
  // The platform holder settling under the field (kSetPieceDone) ends
  // sub-state 1; the stage's mid-boss done (kMidBossDone) ends the wait of
  // sub-state 8.
  kPhaseSea = 5,
  // The platform holder aside (kSetPieceDone) starts the pendulum,
  kPhaseYawKeys = 6,
  // and risen to the boss's riding height (kSetPieceDone) the turn.
  kPhasePendulum = 7,
  kPhaseTurn = 8,
  // The boss's flying unit taking off (kBossPhase) ends the wait,
  kPhaseBossWaits = 9,
  // and the boss's end (kBossDown, one sub-state on) the fight.
  kPhaseBossEnd = 10,
  kPhaseClear = 11,
};

}  // namespace area3
