// The bullet-clearing sphere: what each kind removes, where, with which
// pop, and that nothing it removes scores or leaves anything behind.
#include <string>
#include <vector>

#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectRef.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;

// A bullet, or anything else in the target list, with the words the
// spheres read. It scores and leaves an explosion if it dies the normal way.
class Target : public CEnemyRender3D {
 public:
  Target(float x, float z, int32_t blastHit, int32_t clearWord, uint8_t wide) : CEnemyRender3D(0) {
    modelBlock.x = x;
    modelBlock.z = z;
    // In the target list: a box and something that hits it.
    halfExtentX = halfExtentZ = 0.2f;
    hitFlags.shotHit = kHitTakesDamage;
    hitFlags.blastHit = blastHit;
    hitFlags.playerHarm = 0;
    this->clearWord = clearWord;
    wideClear = wide;
    destructionClass = kDestroyBullet;
    points = 500;
  }
  void Move() override {}
};

// Counts what dying objects leave.
class SpawnCount : public DeathSpawns {
 public:
  void Explosion(int32_t, const CEnemyRender3D&) override { ++made; }
  void GaugeItem(plat::Vector3, float, float) override { ++made; }
  void EnemyBullet(int32_t, plat::Vector3, float, float) override { ++made; }
  void CommonEffect(int32_t, CEnemyGlobal*, plat::Vector3, int32_t) override { ++made; }
  int made = 0;
};

TEST(BulletClearSphere, EachKindClearsWhatItSelectsWithinItsReach) {
  struct Case {
    const char* what;
    int32_t kind;
    float x, z;  // the target; the sphere sits at (1, 0, 1)
    int32_t blastHit, clearWord;
    uint8_t wide;
    bool cleared;
  };
  const Case cases[] = {
      {"small, at exactly 4", kSphereSmall, 5.0f, 1.0f, kHitTakesDamage, 1, 0, true},
      {"small, at 4.01", kSphereSmall, 5.01f, 1.0f, kHitTakesDamage, 1, 0, false},
      {"small, a blocker", kSphereSmall, 1.0f, 3.0f, kHitBlocks, 1, 0, true},
      {"small, blast-proof", kSphereSmall, 1.0f, 3.0f, 0, 1, 0, false},
      {"large, at 6", kSphereLarge, 1.0f, -5.0f, kHitTakesDamage, 1, 0, true},
      {"large, at 6.01", kSphereLarge, 1.0f, -5.01f, kHitTakesDamage, 1, 0, false},
      {"large, clear word 0", kSphereLarge, 1.0f, 2.0f, kHitTakesDamage, 0, 1, false},
      {"large, clear word 2", kSphereLarge, 1.0f, 2.0f, kHitTakesDamage, 2, 0, false},
      {"whole field, far off the field", kSphereWholeField, 30.0f, -25.0f, 0, 0, 1, true},
      {"whole field, unmarked", kSphereWholeField, 1.0f, 1.0f, kHitTakesDamage, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpawnCount spawns;
    GameHarness game({.settings = {{"EFFECT_SIMPLE", 0}}});
    game.Step(1);  // the entry flight's own clears go first
    DeathSpawns* previous = SetDeathSpawns(&spawns);
    GetPlayerShip()->state = kPlayerReset;  // no more clears from the ship
    game.Step(2);
    const int32_t score = gGameState->score;
    // A cleared target dies in its own death check in the frame of the
    // clear, and is deleted at its end.
    ObjectRef<Target> target(new Target(c.x, c.z, c.blastHit, c.clearWord, c.wide));
    const size_t popsBefore = CountObjects<CEnemyEffectCommon>(kEffectPop);
    new CEnemyPlayerEnemybulletBunishCheck(c.kind, 1.0f, 0.0f, 1.0f);
    game.Step(2);  // made in the frame before its collision
    EXPECT_EQ(target.Get() == nullptr, c.cleared);
    EXPECT_EQ(CountObjects<CEnemyEffectCommon>(kEffectPop) - popsBefore, c.cleared ? 1u : 0u);
    EXPECT_EQ(gGameState->score, score) << "no score";
    EXPECT_EQ(spawns.made, 0) << "no explosion, no item";
    SetDeathSpawns(previous);
  }
}

// The pop's colour row follows the removed object's destruction class; the
// small spheres' pops drift out from the centre at 0.3.
TEST(BulletClearSphere, PopsTakeTheirColourFromTheDestructionClassAndDriftOutward) {
  struct Case {
    int32_t kind;
    int32_t destruction;
    int32_t colour;
  };
  const Case cases[] = {
      {kSphereWholeField, kDestroyBullet, 2},       {kSphereWholeField, kDestroyLargeBullet, 3},
      {kSphereWholeField, kDestroyHomingLaser0, 0}, {kSphereWholeField, kDestroyHomingLaser1, 1},
      {kSphereWholeField, kDestroyHomingLaser2, 2}, {kSphereWholeField, kDestroyHomingLaser3, 3},
      {kSphereWholeField, kDestroyExplosion1, 2},   {kSphereSmall, kDestroyLargeBullet, 3},
      {kSphereSmall, kDestroyHomingLaser0, 2},      {kSphereLarge, kDestroyHomingLaser3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + ", class " + std::to_string(c.destruction));
    GameHarness game;
    GetPlayerShip()->state = kPlayerReset;
    game.Step(3);
    auto* target = new Target(0.0f, 3.0f, kHitTakesDamage, 1, 1);
    target->destructionClass = c.destruction;
    new CEnemyPlayerEnemybulletBunishCheck(c.kind, 0.0f, 0.0f, 0.0f);
    game.Step(2);
    const auto pops = FindObjects<CEnemyEffectCommon>(kEffectPop);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0]->workInt[31], c.colour) << "its colour row";
    if (c.kind == kSphereWholeField) {
      EXPECT_EQ(pops[0]->velocityZ, 0.0f) << "the whole-field pops stay";
    } else {
      EXPECT_NEAR(pops[0]->velocityZ, 0.3f, 1e-6f) << "straight out from the centre";
      EXPECT_NEAR(pops[0]->velocityX, 0.0f, 1e-6f);
    }
  }
}

// A sphere lives two updates and collides once, whether it was made during
// the pass before the collision step (list A) or outside it.
TEST(BulletClearSphere, ClearsOnceAndEndsOnItsSecondUpdate) {
  GameHarness game;
  GetPlayerShip()->state = kPlayerReset;
  game.Step(3);
  auto* sphere = new CEnemyPlayerEnemybulletBunishCheck(kSphereWholeField, 0.0f, 0.0f, 0.0f);
  ObjectRef<Target> first(new Target(2.0f, 2.0f, 0, 0, 1));
  game.Step(1);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_FALSE(sphere->IsDead());
  ObjectRef<Target> second(new Target(3.0f, 2.0f, 0, 0, 1));
  game.Step(1);
  ASSERT_NE(second.Get(), nullptr) << "a bullet arriving later survives";
  EXPECT_EQ(second.Get()->life, 1);
  EXPECT_EQ(CountObjects<CEnemyPlayerEnemybulletBunishCheck>(), 0u);
}

// What a sphere shows where it clears: one dim ring of 1.6 for the small
// sphere, two of 2.4 for the rifle's, none for the whole-field clear.
TEST(BulletClearSphere, RingsShowWhereTheSmallSpheresClear) {
  const struct {
    int32_t kind;
    size_t rings;
    float size;
    int32_t cell;
  } cases[] = {{kSphereSmall, 1, 1.6f, 1}, {kSphereLarge, 2, 2.4f, 0}, {kSphereWholeField, 0, 0.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("sphere kind " + std::to_string(c.kind));
    GameHarness game;
    GetPlayerShip()->state = kPlayerReset;
    game.Step(3);
    const size_t before = CountObjects<CEnemyEffectCommonParent>(kHolderRingDim);
    (new CEnemyPlayerEnemybulletBunishCheck(c.kind, 1.0f, 0.0f, 2.0f))->Move();
    const std::vector<CEnemyEffectCommonParent*> rings = FindObjects<CEnemyEffectCommonParent>(kHolderRingDim);
    ASSERT_EQ(rings.size() - before, c.rings) << "rings";
    for (const CEnemyEffectCommonParent* r : rings) {
      EXPECT_NEAR(r->workFloat[0], c.size, 1e-5f) << "the ring's size";
      EXPECT_EQ(r->workInt[3], c.cell) << "the ring's segment cell";
      EXPECT_EQ(r->GetX(), 1.0f);
      EXPECT_EQ(r->GetZ(), 2.0f);
    }
  }
}

}  // namespace
}  // namespace player_test
