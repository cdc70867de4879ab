// The reader of an enemy's life that the areas' enemy tables use: it must
// see the turns, the settling, the state's frames, the wreck's length, the
// sounds, items and explosions of the frames they came on, and tell a kill
// from an enemy that left the field.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/combat/EnemyItem.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/harness/GameHarness.h"

namespace enemy_life_test {
namespace {

// Drifts right for 10 frames, back left for 10, then stands; sounds on its
// 5th frame. With its life out it waits 3 frames, drops an item, blows up
// and goes.
class Drifter : public CEnemyRender3D {
 public:
  Drifter() : CEnemyRender3D(0) {
    life = 10;
    destructionClass = kDestroyLivesOn;  // its Move plays its wreck out
  }
  void Move() override {
    int32_t& counter = workInt[0];
    int32_t& state = workInt[1];
    if (life <= 0) {
      if (state != 9) {
        state = 9;
        counter = 0;
      }
      if (++counter == 3) {
        new CEnemyItem(kItemKind, modelBlock.x, 0.0f, modelBlock.z, 0.0f, 0.0f);
        Explode(kExplosionKind, *this);
        KillObject(this);
      }
      return;
    }
    ++counter;
    if (counter == 5) Sound(kSeExplode2);
    if (counter <= 10) {
      modelBlock.x += 0.1f;
    } else if (counter <= 20) {
      state = 1;
      modelBlock.x -= 0.1f;
    }
  }
  static constexpr int32_t kItemKind = 1;
  static constexpr int32_t kExplosionKind = 2;
};

TEST(EnemyLife, ReadsTurnsSettlingStatesWreckSoundsAndWhatWasMade) {
  harness::GameHarness game;
  auto* drifter = new Drifter;
  drifter->points = 300;
  const lives::Life life = lives::Follow(game, drifter, {.frames = 100, .killAt = 40});

  EXPECT_EQ(life.TurnsX(), (std::vector<int64_t>{10})) << life.Story();
  EXPECT_EQ(life.TurnsZ(), (std::vector<int64_t>{})) << life.Story();
  EXPECT_EQ(life.SettledFrom(), 19) << "the frame that brought it where it stands";
  EXPECT_EQ(life.States(), (std::vector<std::pair<int64_t, int32_t>>{{0, 0}, {10, 1}, {40, 9}})) << life.Story();
  EXPECT_EQ(life.lifeOut, 40);
  EXPECT_EQ(life.gone, 42) << "the third frame of its wreck";
  EXPECT_EQ(life.WreckFrames(), 2);
  EXPECT_EQ(life.pointsAtKill, 300);
  EXPECT_EQ(life.SoundFrames(kSeExplode2), (std::vector<int64_t>{4}));
  ASSERT_EQ(life.ItemKinds(), (std::vector<int32_t>{Drifter::kItemKind}));
  EXPECT_EQ(life.items[0].frame, 42);
  ASSERT_FALSE(life.explosions.empty());
  EXPECT_EQ(life.explosions[0].kind, Drifter::kExplosionKind) << "an explosion may make more of its own";
  EXPECT_NEAR(life.Moved(0, 9).x, 0.9f, 1e-5f);
}

TEST(EnemyLife, AnEnemyThatLeavesHasNoLifeOutAndOneThatStaysIsNeverGone) {
  harness::GameHarness game;
  auto* leaver = new Drifter;
  game.Step(3);
  KillObject(leaver);
  auto* stayer = new Drifter;
  const lives::Life left = lives::Follow(game, leaver, {.frames = 10});
  EXPECT_EQ(left.gone, 0);
  EXPECT_EQ(left.lifeOut, -1);
  EXPECT_EQ(left.WreckFrames(), -1);
  const lives::Life stayed = lives::Follow(game, stayer, {.frames = 30});
  EXPECT_EQ(stayed.gone, -1);
  EXPECT_EQ(stayed.path.size(), 30u);
}

}  // namespace
}  // namespace enemy_life_test
