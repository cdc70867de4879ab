#pragma once
// The boss (GSBoss03, a tracked ground unit that carries GSBoss03_2, the
// flying unit) is still to be built. Until it is, this stand-in takes its
// place and moves the stage on as the real fight does:
//   - the stage makes it as it enters phase 6; it hangs below the stage and
//     shows the ground unit's body riding the platform holder (the stage's
//     Platform pose), untouchable;
//   - at phase 7, as the ground unit's entrance does, it starts the boss
//     track, stops the map and shows the boss caption;
//   - 600 frames into phase 9, where the ground unit would be beaten, it
//     raises the phase to 10, as the flying unit does when it takes off;
//   - 900 frames later, where the flying unit would go down, it stops the
//     boss track, tells the stage the boss is down (StageSignal::kBossDown)
//     and goes.
#include <cstdint>

#include "game/areas/common/StageController.h"

class GSBoss03StandIn final : public CEnemyRender3D {
 public:
  static constexpr int32_t kGroundUnitBeaten = 600;
  static constexpr int32_t kFlyingUnitDown = 900;

  explicit GSBoss03StandIn(CStageController* stage);
  void Move() override;

  ObjectRef<CStageController> stage;
};

// The stage's maker of its boss.
CEnemyGlobal* MakeGSBoss03(CStageController* stage);
