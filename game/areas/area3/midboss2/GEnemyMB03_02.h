#pragma once
// The stage's mid-boss (GEnemyMB03_02) is still to be built. Until it is,
// this stand-in takes its place and tells the stage what the real one
// does:
//   - the stage makes it at frame 1000 of its sea's sub-state 8 and holds
//     its counter until it is done;
//   - made, it stops the map (StopMapScroll), as the real one's controller
//     does; its body drops in from above the field and hovers, untouchable;
//   - 900 frames on it tells the stage that the mid-boss is done
//     (StageSignal::kMidBossDone), where the real one reports after its
//     fight and its set piece, and climbs away, gone 120 frames later.
#include <cstdint>

#include "game/areas/common/StageController.h"

class GEnemyMB03_02StandIn final : public CEnemyRender3D {
 public:
  static constexpr int32_t kDone = 900;
  static constexpr int32_t kGone = 1020;

  explicit GEnemyMB03_02StandIn(CStageController* stage);
  void Move() override;

  ObjectRef<CStageController> stage;
};

// The stage's maker of its mid-boss.
CEnemyGlobal* MakeGEnemyMB03_02(CStageController* stage);
