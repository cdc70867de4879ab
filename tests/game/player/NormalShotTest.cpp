// The normal shot: where each way's shot leaves the ship at each power
// level, how fast it flies and where its muzzle flash sits.
#include <cmath>
#include <string>
#include <vector>

#include "game/player/EffectPlayer.h"
#include "game/player/NormalShot.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test::normal_shot_test {
namespace {

using harness::FindObjects;
using harness::GameHarness;

// From the ship, across and ahead.
struct Offset {
  float dx, dz;
};

TEST(NormalShot, EachWayLeavesFromItsOffsetAtItsLevelsSpeed) {
  const Offset narrow[5] = {{-0.75f, 0.0f}, {-0.5f, 0.375f}, {0.0f, 0.0f}, {0.5f, 0.375f}, {0.75f, 0.0f}};
  const Offset middle[5] = {{-0.75f, 0.0f}, {-0.75f, 0.375f}, {0.0f, 0.75f}, {0.75f, 0.375f}, {0.75f, 0.0f}};
  const Offset wide[5] = {{-0.75f, 0.0f}, {-1.0f, 0.375f}, {0.0f, 0.75f}, {1.0f, 0.375f}, {0.75f, 0.0f}};
  const struct {
    int32_t level;
    const Offset* ways;
    float speed;
  } levels[] = {
      {0, narrow, 0.6f}, {1, narrow, 0.63125f}, {2, narrow, 0.6625f}, {3, middle, 0.69375f}, {4, wide, 0.725f}};
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(1.0f, -3.0f);
  for (const auto& l : levels) {
    ship->powerLevel = l.level;
    for (int32_t way = 0; way < 5; ++way) {
      SCOPED_TRACE("power level " + std::to_string(l.level) + ", way " + std::to_string(way));
      const Offset& o = l.ways[way];
      const auto* shot = new CEnemyMyNormalShot(ship, way);
      EXPECT_NEAR(shot->GetX() - 1.0f, o.dx, 1e-6f) << "the shot leaves this far across from the ship";
      EXPECT_NEAR(shot->GetZ() + 3.0f, o.dz, 1e-6f) << "the shot leaves this far ahead of the ship";
      EXPECT_NEAR(std::hypot(shot->velocityX, shot->velocityZ), l.speed, 1e-6f) << "its speed";
      // The flash rides on the ship 1.8 ahead of where the shot leaves.
      const CEnemyEffectPlayer* flash = FindObjects<CEnemyEffectPlayer>(way).back();
      EXPECT_NEAR(flash->workFloat[11], o.dx, 1e-6f) << "the muzzle flash across";
      EXPECT_EQ(flash->workFloat[12], 0.0f) << "the muzzle flash up";
      EXPECT_NEAR(flash->workFloat[13], o.dz + 1.8f, 1e-6f) << "the muzzle flash ahead";
    }
  }
}

}  // namespace
}  // namespace player_test::normal_shot_test
