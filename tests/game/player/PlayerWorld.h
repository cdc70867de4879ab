#pragma once
// What the ship's tests share: the game run headless with the ship, the
// mapped action buttons, and things that touch the ship.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/EnemyRender.h"
#include "game/player/BulletClearSphere.h"
#include "game/player/Player.h"
#include "game/system/PadBits.h"
#include "tests/harness/GameHarness.h"

namespace player_test {

inline int32_t Fighter() { return harness::GameHarness::MappedButton("FIGHTER"); }
inline int32_t Armer() { return harness::GameHarness::MappedButton("ARMER"); }
inline int32_t Special() { return harness::GameHarness::MappedButton("SP_ATK"); }

// Something in the target list that can touch the ship: an enemy attack by
// default, a one-unit box on the play plane.
class Hazard : public CEnemyRender3D {
 public:
  Hazard(float x, float z, int32_t harm = kHarmAttack) : CEnemyRender3D(0) {
    modelBlock.x = x;
    modelBlock.z = z;
    hitFlags.playerHarm = harm;
    halfExtentX = halfExtentZ = 0.5f;
    halfExtentY = 0.5f;
  }
  void Move() override {}
};

// Made after the ship, it runs after it in the pass and keeps what the
// ship's flash word was in each frame (the pass clears it after drawing):
// '#' flashed, '.' not.
class FlashWatch : public CEnemyRender3D {
 public:
  FlashWatch() : CEnemyRender3D(0) { hitFlags = HitFlags{}; }
  void Move() override {
    const CEnemyPlayer* ship = GetPlayerShip();
    frames += ship != nullptr && ship->hitFlash != 0 ? '#' : '.';
  }
  std::string frames;
};

// The clearing spheres made in the frame just run: made in list A during
// the frame, they have had their first update.
inline int SpheresMadeLastFrame(int32_t kind = kSphereWholeField) {
  int made = 0;
  for (CEnemyPlayerEnemybulletBunishCheck* s : harness::FindObjects<CEnemyPlayerEnemybulletBunishCheck>(kind)) {
    made += s->workInt[0] == 1 ? 1 : 0;
  }
  return made;
}

// The frames of the run so far that played a sound effect.
inline std::vector<int64_t> SoundFrames(const harness::GameHarness& game, int32_t slot) {
  std::vector<int64_t> frames;
  for (const harness::SoundRecord& s : game.Sounds())
    if (s.slot == slot) frames.push_back(s.frame);
  return frames;
}

}  // namespace player_test
