#pragma once
// What the boss tests put around a boss in place of the area: a stage that
// stands still, and the model slot a part draws.
#include <cstdint>

#include "engine/render/Render3DObject.h"
#include "game/areas/common/StageController.h"
#include "game/objects/EnemyRender.h"

namespace harness {

// A stage controller that does nothing each frame: a boss finds a stage to
// tell and to read, and the test sets what the stage would.
class StillStage : public CStageController {
 public:
  StillStage() : CStageController(StandIn{}) {}
  void Move() override {}
};

// The model slot the object draws, or -1 without a model.
inline int32_t ModelSlot(const CEnemyRender3D* o) {
  return o->model == nullptr ? -1 : static_cast<int32_t>(o->model - &zet::gModels[0]);
}

}  // namespace harness
