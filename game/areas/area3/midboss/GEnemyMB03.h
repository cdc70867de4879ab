#pragma once
// The map's mid-boss (GEnemyMB03, map id 6) is still to be built. Until it
// is, this stand-in takes its place in the factory and moves the stage on
// as the real one does:
//   - made, it stops the map (StopMapScroll);
//   - its body rises from below the field and hovers there, untouchable;
//   - 600 frames on, where the real one's wings would be beaten, it raises
//     the stage phase (3 -> 4: the scenery tumbles);
//   - 1000 frames later, where its body would be, it raises the phase
//     again (4 -> 5: the stage rights the view and lets the map scroll on)
//     and flies off, gone 120 frames later.
// The map places its id on a row that spawns after stage phase 3 has
// begun: the stage waits for it there.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class GEnemyMB03StandIn final : public CEnemyRender3D {
 public:
  static constexpr int32_t kWingsBeaten = 600;
  static constexpr int32_t kBodyBeaten = 1600;
  static constexpr int32_t kGone = 1720;

  GEnemyMB03StandIn();
  void Move() override;
};

// The factory's maker; the mid-boss places itself, whatever the column.
CEnemyGlobal* MakeGEnemyMB03(int32_t variant, int32_t column);
