// The bullets and effects in the game's own frame: what dying objects leave
// behind once the game runs, and what the frame plays and draws of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/EngineMath.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"

namespace combat_test {
namespace {

using harness::FindObject;
using harness::FindObjects;

// An enemy that dies in the frame after it is made.
class Doomed : public CEnemyRender3D {
 public:
  Doomed(int32_t destruction, float x, float z) : CEnemyRender3D(0) {
    destructionClass = destruction;
    modelBlock.x = x;
    modelBlock.z = z;
    life = 0;
  }
  void Move() override {}
};

TEST(CombatFrame, DestroyedEnemiesFireRealBulletsAtTheShip) {
  harness::GameHarness game({.returnShot = 1});
  const plat::Vector3 at{2.0f, 0.0f, 4.0f};
  new Doomed(kDestroyWithItem, at.x, at.z);
  game.Step();
  const std::vector<CENormalAttack*> bullets = FindObjects<CENormalAttack>(0);
  ASSERT_EQ(bullets.size(), 2u);
  const float heading = zet::GetDirectionAngle(at, gPlayer->GetPosition());
  EXPECT_EQ(bullets[0]->workFloat[0], heading);
  EXPECT_EQ(bullets[0]->initialSpeed, 0.125f);
  EXPECT_EQ(bullets[1]->initialSpeed, 0.1875f);
  // Both move in their first frame and their looks draw.
  EXPECT_NE(bullets[0]->GetZ(), at.z);
  // The explosion's sparks draw from the same texture: count only the
  // billboards on a bullet.
  int looks = 0;
  for (const harness::DrawRecord& d : game.Draws()) {
    if (d.kind != harness::DrawKind::kBillboard || d.slot != kPatternParticles) continue;
    for (const CEDispNormalAttack* look : FindObjects<CEDispNormalAttack>(0)) {
      looks += d.position.x == look->billboardBlock.x && d.position.z == look->billboardBlock.z ? 1 : 0;
    }
  }
  EXPECT_EQ(looks, 2);
}

// The destruction class picks the explosion; 12 and 13 also leave items.
TEST(CombatFrame, DestroyedEnemiesLeaveTheirClasssExplosionAndItems) {
  struct Case {
    int32_t destruction;
    int32_t explosion;
    size_t items;
  };
  const Case cases[] = {{1, 1, 0},   {2, 2, 0},   {3, 3, 0},   {5, 6, 0},   {11, 11, 0}, {12, 12, 1}, {13, 13, 8},
                        {14, 14, 0}, {15, 15, 0}, {16, 16, 0}, {17, 17, 0}, {21, 11, 0}, {22, 12, 0}, {23, 13, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destruction);
    harness::GameHarness game;
    new Doomed(c.destruction, 1.0f, 2.0f);
    game.Step();
    std::vector<int32_t> kinds;
    for (const CEnemyExplode* e : FindObjects<CEnemyExplode>()) {
      if (e->GetX() == 1.0f && e->GetZ() == 2.0f) kinds.push_back(e->Kind());
    }
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), c.explosion), kinds.end());
    EXPECT_EQ(FindObjects<CEnemyItem>().size(), c.items);
  }
}

TEST(CombatFrame, ShotDownBulletsPopInTheirClassColourAndOnlyTheLargeOnesSound) {
  struct Case {
    int32_t kind;
    int32_t colourRow;
    int sounds;
  };
  for (const Case& c : {Case{0, 2, 0}, Case{10, 3, 1}}) {
    SCOPED_TRACE(c.kind);
    harness::GameHarness game;
    auto* bullet = new CENormalAttack(c.kind, 1.0f, 2.0f, 0.0f, 0.1f);
    bullet->life = 0;  // as a player's weapon leaves it
    game.Step();
    EXPECT_EQ(FindObject<CENormalAttack>(), nullptr);
    EXPECT_EQ(FindObject<CEDispNormalAttack>(), nullptr);
    const CEnemyEffectCommon* pop = FindObject<CEnemyEffectCommon>(kEffectPop);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->workInt[31], c.colourRow);
    EXPECT_EQ(pop->billboardBlock.patternCell, 64 + 8 * c.colourRow);
    EXPECT_EQ(game.SoundCount(kSeExplodeBoss), c.sounds);
    game.Step(20);
    EXPECT_EQ(FindObject<CEnemyEffectCommon>(kEffectPop), nullptr);
  }
}

}  // namespace
}  // namespace combat_test
