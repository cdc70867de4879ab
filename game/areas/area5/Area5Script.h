#pragma once
// Area 5's script as the rest of the area sees it: its scene and the phases
// of gStagePhase, which the mid-boss, the bosses and the scenery key on.
// Only the stage controller (stage/BGArea005.h) moves the phase; the others
// move it on through the stage's signals (StageSignal, common/
// StageController.h), each taken in the phase written beside it. It
// includes nothing of the area, so that the bosses and the stage need not
// include each other.
#include <cstdint>

#include "game/areas/contract/Objects.h"

inline constexpr int32_t kSceneArea5 = kSceneArea1 + 4;

namespace area5 {

enum Phase : int32_t {
  kSetUp = 0,
  // The scroll master's rise over (kSetPieceDone) starts the turn.
  kRise = 1,
  kTurn = 2,
  // The mid-boss's end (kMidBossDone) brings the white-out.
  kTunnel = 3,
  kMidBossDone = 4,
  kWhiteOut = 5,
  // The scroll master bringing the area boss in (kSetPieceDone) starts the
  // fight.
  kBossFog = 6,
  // The area boss's end (kBossDown) has the master lay out the shaft, which
  // it reports the next frame (kSetPieceDone).
  kBoss = 7,
  kBossBeaten = 8,
  // The final boss's destruction (kBossPhase) moves the phase on by one
  // from here (9 goes straight to the pitch),
  kShaft = 9,
  kPitched = 10,
  // and its end (kBossDown) ends the game from 10 on.
  kFinale = 11,
};

}  // namespace area5
