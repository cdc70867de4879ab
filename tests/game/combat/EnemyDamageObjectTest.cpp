#include <cmath>

#include "game/combat/EnemyDamageObject.h"
#include "game/objects/DestructionClass.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

using core_test::Probe;
using HitBoxChild = CombatWorld;

TEST_F(HitBoxChild, FollowsItsTurningParentAndDiesWithIt) {
  auto* boss = new Probe("boss");
  SetModel(boss, 0);  // drawn, so its world matrix follows it
  boss->modelBlock.x = 2.0f;
  boss->modelBlock.z = 3.0f;
  boss->velocityX = 0.05f;
  boss->yawVelocity = 0.1f;
  struct Box {
    CEnemyDamageObject* object;
    float x, z;  // offset in the boss's frame
  };
  const Box boxes[] = {{new CEnemyDamageObject(boss, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f), 1.0f, 0.0f},
                       {new CEnemyDamageObject(boss, 0.0f, 0.0f, -1.5f, 0.3f, 0.3f, 0.3f), 0.0f, -1.5f}};
  for (int frame = 1; frame <= 20; ++frame) {
    UpdateObjects();
    // Turned by the boss's yaw about y, then carried to the boss.
    const float c = std::cos(boss->modelBlock.yaw), s = std::sin(boss->modelBlock.yaw);
    for (const Box& box : boxes) {
      EXPECT_NEAR(box.object->GetX(), boss->GetX() + box.x * c + box.z * s, 1e-5f) << frame;
      EXPECT_NEAR(box.object->GetY(), 0.0f, 1e-5f) << frame;
      EXPECT_NEAR(box.object->GetZ(), boss->GetZ() - box.x * s + box.z * c, 1e-5f) << frame;
    }
  }
  ObjectRef<CEnemyDamageObject> first(boxes[0].object), second(boxes[1].object);
  KillObject(boss);
  UpdateObjects();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

TEST_F(HitBoxChild, HurtsTheShipExactlyAsItsParentDidTheFrameBefore) {
  // The ship touches only the box, three units right of the boss.
  auto* boss = new Probe("boss");
  boss->halfExtentX = boss->halfExtentZ = 0.5f;
  boss->hitFlags.shotHit = kHitTakesDamage;
  boss->hitFlags.playerHarm = kHarmBody;
  auto* box = new CEnemyDamageObject(boss, 3.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f);
  auto* ship = new Probe("ship");
  ship->listChoice = 0;
  ship->modelBlock.x = 3.0f;
  ship->halfExtentX = ship->halfExtentZ = 0.2f;
  bool hurt = false;
  ship->onCollide = [&](Probe& self, HitListEntry&, HitList& targets) {
    for (const HitListEntry& t : targets) {
      if (t.object->hitFlags.playerHarm != 0 && CheckObjectsOverlap(&self, t.object)) hurt = true;
    }
  };
  int frame = 0;
  boss->onMove = [&](Probe& self) {
    if (frame == 3) self.hitFlags.playerHarm = kHarmNone;  // the boss closes up
  };
  // Frame 1: the box has not copied anything yet.
  const bool expected[] = {false, true, true, false, false};
  for (frame = 1; frame <= 5; ++frame) {
    hurt = false;
    UpdateObjects();
    EXPECT_EQ(hurt, expected[frame - 1]) << frame;
    EXPECT_EQ(box->hitFlags.playerHarm, boss->hitFlags.playerHarm) << frame;
    EXPECT_EQ(box->hitFlags.shotHit, kHitTakesDamage) << frame;
  }
  EXPECT_EQ(GetRootOwner(box), boss);
  EXPECT_EQ(box->destructionClass, kDestroyLivesOn);
}

}  // namespace
}  // namespace combat_test
