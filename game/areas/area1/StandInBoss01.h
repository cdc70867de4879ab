#pragma once
// Until area 1's boss exists: a boss controller that plays the boss's
// arrival (the alert, the caption, the boss track) and sends the four
// signals of the fight at fixed frames, so the area reaches its clear. It
// keeps the stage controller by a weak reference and goes, as the boss
// does, when there is no ship.
#include <cstdint>

#include "game/areas/AreaContract.h"

class CStandInBoss01 : public CEnemyRender3D {
 public:
  // The frames after its making at which the four signals go out: the
  // first attack phase begins, the second phase's intro, the boss is
  // destroyed, its last blast.
  static constexpr int32_t kSignalFrames[4] = {600, 1500, 2400, 2700};
  static constexpr int32_t kBodyFrame = 60;  // the boss track starts

  explicit CStandInBoss01(CEnemyGlobal* stage);
  void Move() override;

  ObjectRef<> stage;
};
