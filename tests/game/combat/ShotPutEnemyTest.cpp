// The shot emitters: what each kind fires and when, from where on its
// parent, and the beam emitter's warning, flare and fade.
#include <cmath>
#include <vector>

#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/combat/ShotPutEnemy.h"
#include "game/combat/SpAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameConstants.h"
#include "tests/game/combat/CombatWorld.h"
#include "tests/harness/ObjectQueries.h"

namespace combat_test {
namespace {

using core_test::Probe;

class ShotEmitter : public CombatWorld {
 protected:
  // The enemy the emitter hangs on, at (2, 0, 5), aiming straight down.
  Probe* MakeOwner() {
    owner = new Probe("owner");
    owner->model = core_test::FakeModel();  // drawn, so its world matrix carries the emitter
    owner->modelBlock.x = 2.0f;
    owner->modelBlock.z = 5.0f;
    owner->workFloat[kWorkFloatEmitterAim] = 1.0f;
    owner->life = 7;
    return owner;
  }
  void Fire(bool on) { owner->workInt[kWorkIntFireWord] = on ? 1 : 0; }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) UpdateObjects();
  }
  // The heads alive now (each lives two updates: the newest is the last).
  static std::vector<CEneyBeam*> Heads() { return harness::FindObjects<CEneyBeam>(kBeamHead); }
  static void ClearSounds() {
    for (SoundEffectRequest& r : gSoundEffectRequests) r.playRequest = 0;
  }

  Probe* owner = nullptr;
};

TEST_F(ShotEmitter, RidesItsParentAndDiesWithIt) {
  MakeOwner();
  owner->modelBlock.yaw = 0.5f * kPi;  // turned a quarter: the offset's z points along +x
  auto* emitter = new CEneyShotPutEnemy(owner, kEmitAimed, 0.0f, 0.0f, 1.0f, 0.2f, 0.0f);
  Run(2);
  EXPECT_NEAR(emitter->GetX(), 3.0f, 1e-5f);
  EXPECT_NEAR(emitter->GetZ(), 5.0f, 1e-5f);
  EXPECT_EQ(emitter->hitFlags.playerHarm, kHarmNone);
  EXPECT_EQ(emitter->halfExtentX, 0.2f);
  KillObject(owner);
  UpdateObjects();
  EXPECT_EQ(harness::CountObjects<CEneyShotPutEnemy>(), 0u);
}

TEST_F(ShotEmitter, AimedAndFanFireEveryFrameTheOwnerFires) {
  MakeOwner();
  new CEneyShotPutEnemy(owner, kEmitAimed, 0.0f, 0.0f, -1.0f, 0.2f, 0.0f);
  Fire(true);
  Run(10);
  std::vector<CENormalAttack*> bullets = harness::FindObjects<CENormalAttack>(1);
  ASSERT_EQ(bullets.size(), 10u);
  EXPECT_EQ(bullets[0]->workFloat[0], 1.0f);
  EXPECT_EQ(bullets[0]->initialSpeed, 0.2f);
  Fire(false);
  Run(5);
  EXPECT_EQ(harness::CountObjects<CENormalAttack>(1), 10u);
  DestroyAllObjects();

  MakeOwner();
  new CEneyShotPutEnemy(owner, kEmitFan, 0.0f, 0.0f, 0.0f, 0.1f, 0.0f);
  Fire(true);
  UpdateObjects();
  bullets = harness::FindObjects<CENormalAttack>(1);
  ASSERT_EQ(bullets.size(), 3u);
  EXPECT_EQ(bullets[1]->workFloat[0], 1.0f + 0.1570796f);
  EXPECT_EQ(bullets[2]->workFloat[0], 1.0f - 0.1570796f);
}

TEST_F(ShotEmitter, OrbFliesAtTheShipOrStraightDownFromOnTopOfIt) {
  auto* ship = new Probe("ship");
  ship->modelBlock.x = 2.0f;
  ship->modelBlock.z = 1.0f;
  gPlayer = ship;
  MakeOwner();
  new CEneyShotPutEnemy(owner, kEmitOrb, 0.0f, 0.0f, 0.0f, 0.3f, 0.0f);
  Fire(true);
  UpdateObjects();
  const CESpecialAttack* orb = harness::FindObject<CESpecialAttack>(kSpecialOrb);
  ASSERT_NE(orb, nullptr);
  EXPECT_NEAR(orb->velocityZ, -0.3f, 1e-6f);
  EXPECT_NEAR(orb->velocityX, 0.0f, 1e-6f);
  const CEnemyEffectCommon* sight = harness::FindObject<CEnemyEffectCommon>(kEffectShipSight);
  ASSERT_NE(sight, nullptr);

  // On top of the ship there is no way toward it.
  DestroyAllObjects();
  ship = new Probe("ship");
  ship->modelBlock.x = 2.0f;
  ship->modelBlock.z = 1.0f;
  gPlayer = ship;
  MakeOwner();
  new CEneyShotPutEnemy(owner, kEmitOrb, 0.0f, 0.0f, -4.0f, 0.3f, 0.0f);
  Fire(true);
  UpdateObjects();
  orb = harness::FindObject<CESpecialAttack>(kSpecialOrb);
  ASSERT_NE(orb, nullptr);
  EXPECT_EQ(orb->velocityX, 0.0f);
  EXPECT_EQ(orb->velocityZ, -0.3f);
  UpdateObjects();
  EXPECT_LT(harness::FindObjects<CESpecialAttack>(kSpecialOrb)[0]->GetZ(), 1.0f) << "it leaves";
  gPlayer = nullptr;
}

TEST_F(ShotEmitter, LaserEmitterFiresAStraightLaserAndTakesItsOwnersLife) {
  MakeOwner();
  auto* emitter = new CEneyShotPutEnemy(owner, kEmitLaser, 0.0f, 0.0f, 0.0f, 0.35f, 0.0f);
  Fire(true);
  UpdateObjects();
  const CENormalLaser001* laser = harness::FindObject<CENormalLaser001>();
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(laser->mode, kLaserStraight);
  EXPECT_EQ(laser->workFloat[kLaserHeading], 1.0f);
  EXPECT_EQ(laser->workFloat[kLaserSpeed], 0.35f);
  EXPECT_EQ(harness::CountObjects<CEHomingLaser001_C001>(), 12u);
  EXPECT_EQ(gSoundEffectRequests[kSeEnemyLaser1].playRequest, 1);
  EXPECT_EQ(harness::CountObjects<CEnemyEffectCommon>(kEffectPop), 1u);
  EXPECT_EQ(emitter->life, 7);
}

TEST_F(ShotEmitter, BeamWarnsDimForASecondFlaresHoldsAndFadesThenRestarts) {
  MakeOwner();
  new CEneyShotPutEnemy(owner, kEmitBeam, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f);
  Fire(true);
  std::vector<float> brightness;
  std::vector<int32_t> counts;
  int cannon = 0;
  for (int frame = 0; frame < 150; ++frame) {
    ClearSounds();
    UpdateObjects();
    if (gSoundEffectRequests[kSeCannon2].playRequest == 1) {
      EXPECT_EQ(frame, 0);
    }
    cannon += gSoundEffectRequests[kSeCannon3].playRequest;
    const std::vector<CEneyBeam*> heads = Heads();
    if (heads.empty() || heads.back()->workInt[0] != 1) {
      brightness.push_back(-1.0f);  // none made this frame
      counts.push_back(-1);
      continue;
    }
    brightness.push_back(heads.back()->brightness);
    counts.push_back(heads.back()->count);
    // Only a beam at full power carries hit-box children.
    EXPECT_EQ(harness::CountObjects<CEnemyDamageObject>() > 0, brightness.back() == 1.0f) << frame;
  }
  // One segment more a frame, as the beam grows.
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[30], 30);
  for (int frame = 0; frame <= 60; ++frame) EXPECT_EQ(brightness[frame], 0.5f) << frame;
  EXPECT_NEAR(brightness[61], 0.53f, 1e-6f);
  EXPECT_LT(brightness[76], 1.0f);
  for (int frame = 77; frame <= 120; ++frame) EXPECT_EQ(brightness[frame], 1.0f) << "exactly full, held";
  EXPECT_NEAR(brightness[121], 0.94f, 1e-6f);
  EXPECT_NEAR(brightness[136], 0.04f, 1e-5f) << "the last";
  EXPECT_EQ(brightness[137], -1.0f) << "then spent";
  EXPECT_EQ(brightness[149], -1.0f);
  EXPECT_EQ(cannon, 136 / 4);
  EXPECT_EQ(harness::FindObject<CEneyShotPutEnemy>()->life, owner->life);

  // The fire word dropping and rising again starts over.
  Fire(false);
  UpdateObjects();
  Fire(true);
  UpdateObjects();
  ASSERT_FALSE(Heads().empty());
  EXPECT_EQ(Heads().back()->brightness, 0.5f);
  EXPECT_EQ(Heads().back()->count, 0);
}

TEST_F(ShotEmitter, SpreadsTurnOnTheirTimerByDifficultyAndStopOnTheWord) {
  struct Case {
    int32_t kind, difficulty;
    int32_t interval;
    size_t bulletsPerVolley;
    float turn;
  };
  for (const Case& c : {Case{kEmitSpreadCw, 0, 10, 2, 0.15f}, Case{kEmitSpreadCcw, 1, 8, 2, -0.15f},
                        Case{kEmitSpreadCw, 2, 6, 3, 0.15f}}) {
    SCOPED_TRACE(c.difficulty);
    gGameState->rankingCategory = c.difficulty;
    MakeOwner();
    auto* emitter = new CEneyShotPutEnemy(owner, c.kind, 0.0f, 0.0f, 0.0f, 0.0f, 0.3f);
    Run(c.interval * 3);
    EXPECT_EQ(harness::CountObjects<CENormalAttack>(2), 3 * c.bulletsPerVolley);
    EXPECT_NEAR(emitter->angle, std::fmod(0.3f + 3 * c.turn + 2.0f, 2.0f), 1e-5f);
    const std::vector<CENormalAttack*> bullets = harness::FindObjects<CENormalAttack>(2);
    EXPECT_NEAR(bullets[0]->workFloat[0], 0.3f + 1.0f - 0.15f, 1e-5f);
    EXPECT_EQ(bullets[0]->initialSpeed, 0.175f);

    // Raised or sunk off the play plane it is silent, but keeps turning.
    owner->modelBlock.y = 2.0f;
    Run(c.interval * 2);
    EXPECT_EQ(harness::CountObjects<CENormalAttack>(2), 3 * c.bulletsPerVolley);
    EXPECT_NEAR(emitter->angle, std::fmod(0.3f + 5 * c.turn + 2.0f, 2.0f), 1e-5f);
    owner->modelBlock.y = -1.9f;
    Run(c.interval);
    EXPECT_EQ(harness::CountObjects<CENormalAttack>(2), 4 * c.bulletsPerVolley);

    owner->workInt[kWorkIntStopWord] = 1;
    UpdateObjects();
    EXPECT_EQ(harness::CountObjects<CEneyShotPutEnemy>(), 0u);
    DestroyAllObjects();
  }
}

TEST_F(ShotEmitter, TripleFiresThreeNeedlesEveryEighthFrame) {
  MakeOwner();
  new CEneyShotPutEnemy(owner, kEmitTriple, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f);
  Run(17);
  const std::vector<CENormalAttack*> needles = harness::FindObjects<CENormalAttack>(3);
  ASSERT_EQ(needles.size(), 9u);
  EXPECT_NEAR(needles[0]->workFloat[0], 1.05f, 1e-6f);
  EXPECT_NEAR(needles[1]->workFloat[0], 1.1f, 1e-6f);
  EXPECT_NEAR(needles[2]->workFloat[0], 1.15f, 1e-6f);
  EXPECT_EQ(needles[0]->initialSpeed, 0.5f);
}

}  // namespace
}  // namespace combat_test
