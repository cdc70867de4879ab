// The weapon pods: the mine's drift and burst, the bomb's flight, landing
// and burning strip, and what each leaves when shot down.
#include <vector>

#include "game/combat/EnemyWeapons.h"
#include "game/combat/SpAttack.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/SoundEffects.h"
#include "tests/game/combat/CombatWorld.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/ObjectQueries.h"

namespace combat_test {
namespace {

using core_test::Probe;

// Counts what dying pods ask for and then passes each call on to the base class, so the explosions
// and items still appear on the field as they would without the counting.
class CountingSpawns : public CombatDeathSpawns {
 public:
  void Explosion(int32_t kind, const CEnemyRender3D& dying) override {
    explosions.push_back(kind);
    CombatDeathSpawns::Explosion(kind, dying);
  }
  void GaugeItem(plat::Vector3 position, float vx, float vz) override {
    ++items;
    CombatDeathSpawns::GaugeItem(position, vx, vz);
  }
  std::vector<int32_t> explosions;
  int items = 0;
};

class WeaponPods : public CombatWorld {
 protected:
  void SetUp() override {
    CombatWorld::SetUp();
    // SetDeathSpawns() hands back the handler it replaces, which is kept for TearDown().
    previous_ = SetDeathSpawns(&spawns);
  }
  void TearDown() override {
    // `spawns` is a member and dies with the fixture, so the earlier handler must be back in place
    // before that, or the global would point at a destroyed object.
    SetDeathSpawns(previous_);
    gPlayer = nullptr;
    CombatWorld::TearDown();
  }
  // The pod is made with no owner. Without a velocity argument it starts at rest, and any motion
  // in the test is its own.
  static CEnemyWeapons* Make(int32_t kind, plat::Vector3 at, plat::Vector3 v = {0.0f, 0.0f, 0.0f}) {
    return new CEnemyWeapons(nullptr, kind, at.x, at.y, at.z, v.x, v.y, v.z);
  }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) UpdateObjects();
  }

  CountingSpawns spawns;

 private:
  DeathSpawns* previous_ = nullptr;
};

TEST_F(WeaponPods, BothKindsAreShootableHarmfulPodsAndOtherKindsAreInert) {
  struct Case {
    int32_t kind, destruction;
  };
  for (const Case& c : {Case{kWeaponMine, kDestroyWithItem}, Case{kWeaponBomb, kDestroyWithItemRing}}) {
    const CEnemyWeapons* pod = Make(c.kind, {1.0f, 0.0f, 2.0f}, {0.1f, 0.0f, 0.0f});
    EXPECT_EQ(pod->life, 60);
    EXPECT_EQ(pod->halfExtentX, 0.8f);
    EXPECT_EQ(pod->hitFlags.shotHit, kHitTakesDamage);
    EXPECT_EQ(pod->hitFlags.blastHit, kHitTakesDamage);
    EXPECT_EQ(pod->hitFlags.playerHarm, kHarmAttack);
    EXPECT_EQ(pod->homingTarget, 1);
    EXPECT_EQ(pod->destructionClass, c.destruction);
    EXPECT_EQ(pod->model, zet::GetDrawSink().ModelSlot(kModelWeaponPod));
    DestroyAllObjects();
  }
  // Kind 2 is neither mine nor bomb. It gets no hit flags and no model, yet it still moves: 1.0 +
  // 0.1 = 1.1 after one frame.
  CEnemyWeapons* other = Make(2, {1.0f, 0.0f, 2.0f}, {0.1f, 0.0f, 0.0f});
  EXPECT_FALSE(other->hitFlags.Any());
  EXPECT_EQ(other->model, nullptr);
  UpdateObjects();
  EXPECT_NEAR(other->GetX(), 1.1f, 1e-6f) << "it only keeps its velocity";
}

TEST_F(WeaponPods, MineDriftsAfterTheShipOrTheOriginAndBurstsAtFrame120WithoutItems) {
  struct Case {
    bool ship;
    plat::Vector3 target;
  };
  // Without a ship the mine aims at the origin. Both targets lie at lower x and z than the mine's
  // start at 5 and 6, so the same negative velocities are expected in both rounds.
  for (const Case& c : {Case{false, {0.0f, 0.0f, 0.0f}}, Case{true, {-6.0f, 0.0f, -5.0f}}}) {
    SCOPED_TRACE(c.ship);
    if (c.ship) {
      auto* ship = new Probe("ship");
      ship->modelBlock.x = c.target.x;
      ship->modelBlock.z = c.target.z;
      gPlayer = ship;
    }
    CEnemyWeapons* mine = Make(kWeaponMine, {5.0f, 0.5f, 6.0f});
    const ObjectRef<> ref(mine);
    UpdateObjects();
    EXPECT_NEAR(mine->velocityX, -0.002f, 1e-7f);
    EXPECT_NEAR(mine->velocityZ, -0.002f, 1e-7f);
    EXPECT_NEAR(mine->velocityY, -0.002f, 1e-7f) << "it settles onto the play plane";
    EXPECT_EQ(mine->yawVelocity, 0.04f);
    // Gaining 0.002 a frame, the mine reaches 0.1 after 50 frames. By the 71st it has moved about
    // 2.55 + 2.1 = 4.65 from x 5, so it is still on the right of the origin and has had no reason
    // to turn back.
    Run(70);
    EXPECT_NEAR(mine->velocityX, -0.1f, 1e-6f) << "never faster than 0.1 on an axis";
    // That makes 1 + 70 + 49 = 120 updates, counts 0 to 119. The mine is still whole, and the next
    // update is the one at count 120.
    Run(49);
    EXPECT_NE(ref.Live(), nullptr);
    EXPECT_EQ(harness::CountObjects<CESpecialAttack>(kSpecialPillar), 0u);
    UpdateObjects();  // frame 120
    EXPECT_EQ(ref.Live(), nullptr);
    EXPECT_EQ(harness::CountObjects<CESpecialAttack>(kSpecialPillar), 1u);
    EXPECT_EQ(gSoundEffectRequests[kSeExplode3].playRequest, 1);
    // Bursting by itself is not a death by gunfire: neither the item nor the explosion of a mine
    // shot down is asked for.
    EXPECT_EQ(spawns.items, 0);
    EXPECT_TRUE(spawns.explosions.empty());
    DestroyAllObjects();
    // The probe went with the rest of the field, so the global must not keep pointing at it.
    gPlayer = nullptr;
  }
}

TEST_F(WeaponPods, ShotDownTheMineLeavesOneItemAndTheBombInFlightEight) {
  struct Case {
    int32_t kind, items, explosion;
  };
  for (const Case& c : {Case{kWeaponMine, 1, 12}, Case{kWeaponBomb, 8, 13}}) {
    SCOPED_TRACE(c.kind);
    // The counters keep adding up over the life of the fixture, so each row starts them afresh.
    spawns.items = 0;
    spawns.explosions.clear();
    CEnemyWeapons* pod = Make(c.kind, {0.0f, 0.0f, 3.0f});
    // Five frames keep the bomb well inside its flight, which ends in its 40th frame. Once it
    // burns on the ground it can no longer be shot down.
    Run(5);
    pod->life = 0;
    UpdateObjects();
    EXPECT_EQ(spawns.items, c.items);
    EXPECT_EQ(spawns.explosions, std::vector<int32_t>{c.explosion});
    DestroyAllObjects();
  }
}

TEST_F(WeaponPods, BombLandsOnlyBelowMinusThreeAndBurnsAsAnIndestructibleStrip) {
  // Lobbed from the play plane it rises 0.3 on its first frame and 0.02 a
  // frame less on each after: after its 39th it stands at 39 x 0.3 - 0.02 x
  // (38 x 39 / 2) = -3.12, and strikes in its 40th.
  CEnemyWeapons* bomb = Make(kWeaponBomb, {2.0f, 0.0f, 4.0f});
  int landed = -1;
  std::vector<int> sounded;  // the frames of sound 2
  for (int frame = 1; frame <= 60 && landed < 0; ++frame) {
    // The bomb compares the height it has at the start of a frame, so the height is taken before
    // the update. After the 38th frame it is at -2.66, still above the limit, and after the 39th
    // at -3.12.
    const float y = bomb->GetY();
    // Cleared every frame, so that a request can be dated to the frame that made it.
    gSoundEffectRequests[kSeExplode3].playRequest = 0;
    UpdateObjects();
    if (gSoundEffectRequests[kSeExplode3].playRequest == 1) sounded.push_back(frame);
    if (bomb->workInt[kWeaponState] == 2) {
      landed = frame;
      EXPECT_LT(y, -3.0f);
    } else {
      EXPECT_GE(y, -3.0f) << frame;
    }
  }
  EXPECT_EQ(landed, 40) << "the frame it strikes the ground on";
  EXPECT_EQ(sounded, std::vector<int>{40}) << "the frames of sound 2: as it strikes";
  EXPECT_EQ(bomb->hitFlags.shotHit, kHitNone);
  EXPECT_EQ(bomb->hitFlags.blastHit, kHitNone);
  EXPECT_EQ(bomb->hitFlags.playerHarm, kHarmBody);
  EXPECT_EQ(bomb->halfExtentY, 5.0f) << "a tall strip that reaches the play plane";
  EXPECT_EQ(bomb->homingTarget, 0);
  EXPECT_EQ(bomb->model, zet::GetDrawSink().ModelSlot(kModelPlaceholder));
  EXPECT_EQ(bomb->velocityZ, -0.2f);
  EXPECT_EQ(bomb->velocityY, 0.0f);
  // A flame on every fourth frame of its burning, hurting as a body.
  std::vector<int> flamed;  // the frames of its burning
  for (int frame = 1; frame <= 17; ++frame) {
    // Earlier flames may still be burning, so only those added by this one update are counted.
    const harness::Snapshot<CESpecialAttack> before;
    UpdateObjects();
    if (!before.New(harness::OfKind{kSpecialBlast}).empty()) flamed.push_back(frame);
  }
  EXPECT_EQ(flamed, (std::vector<int>{4, 8, 12, 16})) << "the frames of its burning a flame rises on";
  const std::vector<CESpecialAttack*> flames = harness::FindObjects<CESpecialAttack>(kSpecialBlast);
  ASSERT_FALSE(flames.empty());
  EXPECT_EQ(flames[0]->velocityY, 0.4f);
  EXPECT_EQ(flames[0]->hitFlags.playerHarm, kHarmBody);

  // Exactly at -3.0 it is still in the air.
  DestroyAllObjects();
  bomb = Make(kWeaponBomb, {0.0f, -3.0f, 0.0f});
  // State and speed are set by hand to skip the lob. The loss of 0.02 a frame brings the speed to
  // exactly 0, which leaves the bomb at exactly -3.0 for the next check.
  bomb->workInt[kWeaponState] = 1;
  bomb->velocityY = 0.02f;
  UpdateObjects();  // falls to 0 speed at -3.0
  UpdateObjects();  // checked at -3.0, then falls below
  EXPECT_EQ(bomb->workInt[kWeaponState], 1);
  UpdateObjects();
  EXPECT_EQ(bomb->workInt[kWeaponState], 2);
}

TEST_F(WeaponPods, TheBurningStripCannotBeShotDown) {
  // Already below -3, so with the flight state set by hand the first update makes it strike.
  CEnemyWeapons* bomb = Make(kWeaponBomb, {0.0f, -3.5f, 0.0f});
  bomb->workInt[kWeaponState] = 1;
  UpdateObjects();
  ASSERT_EQ(bomb->workInt[kWeaponState], 2);
  // A hitter that damages whatever its shots may hurt finds nothing to hit.
  auto* shot = new Probe("shot");
  shot->listChoice = 0;
  shot->halfExtentX = shot->halfExtentY = shot->halfExtentZ = 3.0f;
  int seen = 0, damaged = 0;
  // The callback captures the locals and `bomb` by reference, so no update may call it after the
  // test body has ended.
  shot->onCollide = [&](Probe&, HitListEntry&, HitList& targets) {
    for (const HitListEntry& t : targets) {
      if (t.object != bomb) continue;
      ++seen;  // a target still: it burns the ship
      if ((t.object->hitFlags.shotHit & kHitTakesDamage) != 0) ++damaged;
    }
  };
  Run(3);
  // Once in each of the three frames. This shows that the strip really was offered to the shot,
  // without which the zero damage below would prove nothing.
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(damaged, 0);
  EXPECT_EQ(spawns.items, 0);
}

}  // namespace
}  // namespace combat_test
