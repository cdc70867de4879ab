// The shot emitters: what each kind fires and when, from where on its
// parent, and the beam emitter's warning, flare and fade.
#include <algorithm>
#include <cmath>
#include <set>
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
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/ObjectQueries.h"

namespace combat_test {
namespace {

using core_test::Probe;

// Hangs one emitter on a Probe and steps the world by hand. The emitter takes its position, aim,
// fire word and life from this owner, so a test steers it by writing to the owner and never to the
// emitter itself.
class ShotEmitter : public CombatWorld {
 protected:
  // The enemy the emitter hangs on, at (2, 0, 5), aiming straight down.
  Probe* MakeOwner() {
    owner = new Probe("owner");
    owner->model = core_test::FakeModel();  // drawn, so its world matrix carries the emitter
    owner->modelBlock.x = 2.0f;
    owner->modelBlock.z = 5.0f;
    // Headings run in half turns: 1.0 points straight down the field, toward -z, and a full turn
    // is 2.0.
    owner->workFloat[kWorkFloatEmitterAim] = 1.0f;
    // An unusual value, so that finding 7 on an emitter shows it was taken from the owner.
    owner->life = 7;
    return owner;
  }
  // The word is a level and keeps its value between updates, so one Fire(true) covers each later
  // frame until Fire(false).
  void Fire(bool on) { owner->workInt[kWorkIntFireWord] = on ? 1 : 0; }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) UpdateObjects();
  }
  // The heads alive now (each lives two updates: the newest is the last).
  static std::vector<CEneyBeam*> Heads() { return harness::FindObjects<CEneyBeam>(kBeamHead); }
  // Called just before an update, so that a request found at 1 afterwards was made by that update
  // and not by an earlier one.
  static void ClearSounds() {
    for (SoundEffectRequest& r : gSoundEffectRequests) r.playRequest = 0;
  }

  // Set by MakeOwner and not owned here. It goes stale once the objects are destroyed, so a test
  // that clears the world must call MakeOwner again before Fire.
  Probe* owner = nullptr;
};

TEST_F(ShotEmitter, RidesItsParentAndDiesWithIt) {
  MakeOwner();
  owner->modelBlock.yaw = 0.5f * kPi;  // turned a quarter: the offset's z points along +x
  auto* emitter = new CEneyShotPutEnemy(owner, kEmitAimed, 0.0f, 0.0f, 1.0f, 0.2f, 0.0f);
  // The emitter is placed through the matrix that drawing the owner writes, so it is given two
  // updates. Its offset of 1 along the turned z then lands at x = 2 + 1 = 3, with z still 5.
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
  // One bullet for each update with the word up: ten updates, ten bullets, with no delay before
  // the first.
  Run(10);
  std::vector<CENormalAttack*> bullets = harness::FindObjects<CENormalAttack>(1);
  ASSERT_EQ(bullets.size(), 10u);
  EXPECT_EQ(bullets[0]->workFloat[0], 1.0f);
  EXPECT_EQ(bullets[0]->initialSpeed, 0.2f);
  Fire(false);
  Run(5);
  // Still ten means two things: the emitter stopped at once, and the bullets already in flight are
  // still there.
  EXPECT_EQ(harness::CountObjects<CENormalAttack>(1), 10u);
  DestroyAllObjects();

  MakeOwner();
  new CEneyShotPutEnemy(owner, kEmitFan, 0.0f, 0.0f, 0.0f, 0.1f, 0.0f);
  Fire(true);
  UpdateObjects();
  bullets = harness::FindObjects<CENormalAttack>(1);
  ASSERT_EQ(bullets.size(), 3u);
  // The fan is made in the order middle, plus, minus, so with an aim of 1.0 these two head at
  // about 1.157 and 0.843. The compare is exact, so the step has to be added to the aim in single
  // precision as written here.
  EXPECT_EQ(bullets[1]->workFloat[0], 1.0f + 0.1570796f);
  EXPECT_EQ(bullets[2]->workFloat[0], 1.0f - 0.1570796f);
}

TEST_F(ShotEmitter, OrbFliesAtTheShipOrStraightDownFromOnTopOfIt) {
  auto* ship = new Probe("ship");
  // Straight below the owner: from (2, 5) to (2, 1) the way is (0, -4), so the whole speed of 0.3
  // goes into -z and none into x.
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
  // The first ship was deleted with the rest of the world, so gPlayer needs a new one before the
  // next update reads it.
  ship = new Probe("ship");
  ship->modelBlock.x = 2.0f;
  ship->modelBlock.z = 1.0f;
  gPlayer = ship;
  MakeOwner();
  // The offset of -4 puts the emitter at z = 5 - 4 = 1, exactly on the ship. The direction then
  // has length zero and can't be scaled to a speed, so the orb has to fall back to straight down.
  new CEneyShotPutEnemy(owner, kEmitOrb, 0.0f, 0.0f, -4.0f, 0.3f, 0.0f);
  Fire(true);
  UpdateObjects();
  orb = harness::FindObject<CESpecialAttack>(kSpecialOrb);
  ASSERT_NE(orb, nullptr);
  EXPECT_EQ(orb->velocityX, 0.0f);
  EXPECT_EQ(orb->velocityZ, -0.3f);
  // One more update moves the orb off z = 1. An orb left with no velocity would sit on the ship
  // for good.
  UpdateObjects();
  EXPECT_LT(harness::FindObjects<CESpecialAttack>(kSpecialOrb)[0]->GetZ(), 1.0f) << "it leaves";
  // The ship belongs to the object lists, so the global is cleared before they can delete it and
  // leave it dangling.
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

  // One laser, with its pop and sound 20, on every frame the owner fires.
  std::vector<int> lasers, sounded;
  // The word is up on frames 1 to 3 and down on 4 to 6, so both the steady fire and the stop are
  // seen in one run.
  for (int frame = 1; frame <= 6; ++frame) {
    Fire(frame <= 3);
    // Taken before the update, so New() gives just the lasers made in this frame, and the older
    // ones still flying don't count.
    const harness::Snapshot<CENormalLaser001> before;
    ClearSounds();
    UpdateObjects();
    const size_t made = before.New().size();
    EXPECT_LE(made, 1u) << "frame " << frame;
    if (made > 0) lasers.push_back(frame);
    if (gSoundEffectRequests[kSeEnemyLaser1].playRequest == 1) sounded.push_back(frame);
  }
  EXPECT_EQ(lasers, (std::vector<int>{1, 2, 3})) << "the frames of its lasers: while the owner fires";
  EXPECT_EQ(sounded, lasers) << "the frames of sound 20 (the straight laser's)";
}

// The beam is made anew each frame: the emitter makes a head, which lives only two updates, and
// the test reads the newest one to follow brightness and length. The fire word stays up for all
// 150 frames, so the fade comes from the emitter's own count and not from the owner letting go.
TEST_F(ShotEmitter, BeamWarnsDimForASecondFlaresHoldsAndFadesThenRestarts) {
  MakeOwner();
  new CEneyShotPutEnemy(owner, kEmitBeam, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f);
  Fire(true);
  std::vector<float> brightness;
  std::vector<int32_t> counts;
  std::vector<int> charge, cannon;  // the frames of sounds 8 and 9
  for (int frame = 0; frame < 150; ++frame) {
    ClearSounds();
    UpdateObjects();
    if (gSoundEffectRequests[kSeCannon2].playRequest == 1) charge.push_back(frame);
    if (gSoundEffectRequests[kSeCannon3].playRequest == 1) cannon.push_back(frame);
    const std::vector<CEneyBeam*> heads = Heads();
    // A head outlives the update that made it, so a list with something in it doesn't prove a new
    // one. A last head whose workInt[0] isn't 1 is left over from the frame before.
    if (heads.empty() || heads.back()->workInt[0] != 1) {
      // No real brightness or count is negative, so -1 can stand for no beam. Pushing it keeps the
      // index into both lists equal to the frame number, which the checks below rely on.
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
  // The warning takes 61 frames at 0.5, then each frame adds 0.03: frame 61 has 0.53 and frame 76
  // has 0.5 + 16 * 0.03 = 0.98. Frame 77 would reach 1.01 and is held at exactly 1.0, which
  // matters because the hit boxes are tied to that value.
  for (int frame = 0; frame <= 60; ++frame) EXPECT_EQ(brightness[frame], 0.5f) << frame;
  EXPECT_NEAR(brightness[61], 0.53f, 1e-6f);
  EXPECT_LT(brightness[76], 1.0f);
  for (int frame = 77; frame <= 120; ++frame) EXPECT_EQ(brightness[frame], 1.0f) << "exactly full, held";
  // The fade takes 0.06 a frame from 1.0: 0.94 on frame 121, 1.0 - 16 * 0.06 = 0.04 on frame 136,
  // and the next step would fall below 0, so frame 137 has no beam.
  EXPECT_NEAR(brightness[121], 0.94f, 1e-6f);
  EXPECT_NEAR(brightness[136], 0.04f, 1e-5f) << "the last";
  EXPECT_EQ(brightness[137], -1.0f) << "then spent";
  EXPECT_EQ(brightness[149], -1.0f);
  std::vector<int> every4;  // the later frames of the beam that are multiples of 4
  // Starts at 4 because frame 0 has the charge sound instead, and ends at 136, the last frame with
  // a beam.
  for (int frame = 4; frame <= 136; frame += 4) every4.push_back(frame);
  EXPECT_EQ(charge, std::vector<int>{0}) << "the frames of sound 8 (the beam's start)";
  EXPECT_EQ(cannon, every4) << "the frames of sound 9 (the beam's hum)";
  EXPECT_EQ(harness::FindObject<CEneyShotPutEnemy>()->life, owner->life);

  // The fire word dropping and rising again starts over.
  Fire(false);
  // This update lets the emitter see the word down. Without it the word would just seem to stay
  // up, and a spent beam stays spent under a steady word, as frames 137 to 149 show.
  UpdateObjects();
  Fire(true);
  UpdateObjects();
  ASSERT_FALSE(Heads().empty());
  EXPECT_EQ(Heads().back()->brightness, 0.5f);
  EXPECT_EQ(Heads().back()->count, 0);
}

// Kinds 5 and 6 by difficulty: a volley every 10, 8 or 6 frames from their
// first, two bullets 0.15 either side of the angle plus the aim (on hard a
// third 0.3 ahead) at 0.175, a flash and sound 39 with each; the angle turns
// 0.15 (kind 5) or -0.15 (kind 6) on every volley's frame.
TEST_F(ShotEmitter, SpreadsByDifficulty) {
  struct Row {
    int32_t difficulty;
    int32_t every;  // frames between volleys
    // In ascending order, because the measured headings are sorted before the two are compared.
    std::vector<float> offsets;
  };
  const Row rows[] = {
      {0, 10, {-0.15f, 0.15f}},
      {1, 8, {-0.15f, 0.15f}},
      {2, 6, {-0.15f, 0.15f, 0.3f}},
  };
  // A multiple of 10 and 6 but not of 8, so in the middle row the later phases begin partway
  // between two volleys.
  constexpr int32_t kFrames = 60;
  for (const int32_t kind : {kEmitSpreadCw, kEmitSpreadCcw}) {
    const float turn = kind == kEmitSpreadCw ? 0.15f : -0.15f;
    for (const Row& r : rows) {
      SCOPED_TRACE(harness::DifficultyName(r.difficulty) + (kind == kEmitSpreadCw ? ", kind 5" : ", kind 6"));
      gGameState->rankingCategory = r.difficulty;
      MakeOwner();
      const float aim = owner->workFloat[kWorkFloatEmitterAim];
      // The last argument is the starting angle, so the first volley heads at 0.3 + 1.0 - 0.15 =
      // 1.15 and at 1.45. The fire word is never raised here: these kinds fire on their own count.
      auto* emitter = new CEneyShotPutEnemy(owner, kind, 0.0f, 0.0f, 0.0f, 0.0f, 0.3f);
      // Each volley's headings off the angle plus the aim, as the angle stood
      // before its frame.
      std::vector<int32_t> frames, sounded, flashed, turned;
      std::vector<std::vector<float>> offsets, speeds, turns;
      for (int32_t frame = 0; frame < kFrames; ++frame) {
        // Read before the update because the emitter fires first and turns afterwards in the same
        // frame. Read later, each offset would be out by one turn of 0.15.
        const float angle = emitter->angle;
        const harness::Snapshot<CENormalAttack> bullets;
        const harness::Snapshot<CEnemyEffectCommon> effects;
        ClearSounds();
        UpdateObjects();
        if (gSoundEffectRequests[kSeEnemyBulletSmall].playRequest == 1) sounded.push_back(frame);
        if (!effects.New(harness::OfKind{kEffectHitFlash}).empty()) flashed.push_back(frame);
        if (emitter->angle != angle) {
          turned.push_back(frame);
          // Taking the remainder by a full turn keeps the step right if the angle wraps: from 1.95
          // to 0.10 the plain difference is -1.85, which comes back as 0.15.
          turns.push_back({std::remainder(emitter->angle - angle, 2.0f)});
        }
        const std::vector<CENormalAttack*> made = bullets.New();
        if (made.empty()) continue;
        frames.push_back(frame);
        offsets.emplace_back();
        speeds.emplace_back();
        for (const CENormalAttack* b : made) {
          EXPECT_EQ(b->kind, 2) << "frame " << frame;
          offsets.back().push_back(b->workFloat[0] - angle - aim);
          speeds.back().push_back(b->initialSpeed);
        }
        std::sort(offsets.back().begin(), offsets.back().end());
      }
      std::vector<int32_t> want;
      // Counted from frame 0: a row with 8 frames between volleys gives 0, 8, and so on to 56,
      // eight in all.
      for (int32_t at = 0; at < kFrames; at += r.every) want.push_back(at);
      EXPECT_EQ(frames, want) << "the frames of its volleys, one every " << r.every;
      EXPECT_EQ(harness::FrameGaps({frames.begin(), frames.end()}), std::set<int64_t>{r.every})
          << "the frames between its volleys";
      EXPECT_TRUE(harness::VolleysNear(frames, offsets, std::vector(want.size(), r.offsets), 1e-5f))
          << "a volley's headings off its angle plus the aim";
      EXPECT_TRUE(harness::VolleysNear(frames, speeds, std::vector(want.size(), std::vector(r.offsets.size(), 0.175f))))
          << "a volley's speeds";
      EXPECT_EQ(sounded, want) << "the frames of sound 39 (the small bullet's), one with each volley";
      EXPECT_EQ(flashed, want) << "the frames of its muzzle flash, one with each volley";
      EXPECT_EQ(turned, want) << "the frames its angle turns on";
      EXPECT_TRUE(harness::VolleysNear(turned, turns, std::vector(want.size(), std::vector{turn}), 1e-5f))
          << "how far its angle turns on each";

      // Raised to the edge of the play plane it is silent, but keeps
      // turning on the same frames; just inside it fires again.
      owner->modelBlock.y = 2.0f;
      std::vector<int32_t> silentTurns;
      std::vector<std::vector<float>> silentTurned;
      for (int32_t frame = kFrames; frame < kFrames + 2 * r.every; ++frame) {
        const float angle = emitter->angle;
        const harness::Snapshot<CENormalAttack> bullets;
        ClearSounds();
        UpdateObjects();
        EXPECT_TRUE(bullets.New().empty()) << "fired at height 2, frame " << frame;
        EXPECT_EQ(gSoundEffectRequests[kSeEnemyBulletSmall].playRequest, 0) << "sounded at height 2, frame " << frame;
        if (emitter->angle != angle) {
          silentTurns.push_back(frame);
          silentTurned.push_back({std::remainder(emitter->angle - angle, 2.0f)});
        }
      }
      std::vector<int32_t> wantTurns;
      // The count goes on from frame 0 and doesn't restart when the owner is raised: with a volley
      // every 8 frames the turns fall on 64 and 72, not on 60 and 68.
      for (int32_t at = kFrames; at < kFrames + 2 * r.every; ++at)
        if (at % r.every == 0) wantTurns.push_back(at);
      EXPECT_EQ(silentTurns, wantTurns) << "the frames it turns on at height 2";
      EXPECT_TRUE(
          harness::VolleysNear(silentTurns, silentTurned, std::vector(wantTurns.size(), std::vector{turn}), 1e-5f))
          << "how far its angle turns on each at height 2";
      // Below the plane this time, so the limit is tried on its negative side as well.
      owner->modelBlock.y = -1.9f;
      frames.clear();
      offsets.clear();
      // One period long, so it holds exactly one volley frame wherever the count stands.
      for (int32_t frame = kFrames + 2 * r.every; frame < kFrames + 3 * r.every; ++frame) {
        const float angle = emitter->angle;
        const harness::Snapshot<CENormalAttack> bullets;
        UpdateObjects();
        const std::vector<CENormalAttack*> made = bullets.New();
        if (made.empty()) continue;
        frames.push_back(frame);
        offsets.emplace_back();
        for (const CENormalAttack* b : made) offsets.back().push_back(b->workFloat[0] - angle - aim);
        std::sort(offsets.back().begin(), offsets.back().end());
      }
      // Rounds the first frame of this phase up to a multiple of the period. With 8 that is (60 +
      // 16 + 7) / 8 * 8 = 80, inside the frames 76 to 83 just run.
      const int32_t next = (kFrames + 2 * r.every + r.every - 1) / r.every * r.every;
      EXPECT_EQ(frames, std::vector<int32_t>{next}) << "the frame of its next volley at height -1.9";
      EXPECT_TRUE(harness::VolleysNear(frames, offsets, {r.offsets}, 1e-5f))
          << "its whole volley at height -1.9: two bullets, on hard three";

      // The owner itself isn't killed, so the emitter has to end on the stop word alone.
      owner->workInt[kWorkIntStopWord] = 1;
      UpdateObjects();
      EXPECT_EQ(harness::CountObjects<CEneyShotPutEnemy>(), 0u) << "gone on its parent's stop word";
      // Clears the owner and the bullets of this row, so that the next one starts in an empty
      // world with an owner at height 0.
      DestroyAllObjects();
    }
  }
}

// Kind 7: three needles 0.05 apart about its angle plus the aim at 0.5,
// with a flash, every 8th frame from its first, on every difficulty.
TEST_F(ShotEmitter, TripleFiresThreeNeedlesEveryEighthFrame) {
  for (int32_t difficulty : {0, 1, 2}) {
    SCOPED_TRACE(harness::DifficultyName(difficulty));
    gGameState->rankingCategory = difficulty;
    MakeOwner();
    // Again without the fire word. The angle of 0.1 is added to the aim of 1.0, which puts the
    // middle needle at 1.1.
    auto* emitter = new CEneyShotPutEnemy(owner, kEmitTriple, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f);
    std::vector<int32_t> frames, flashed;
    std::vector<std::vector<float>> headings, speeds;
    for (int32_t frame = 0; frame < 40; ++frame) {
      const harness::Snapshot<CENormalAttack> bullets;
      const harness::Snapshot<CEnemyEffectCommon> effects;
      UpdateObjects();
      if (!effects.New(harness::OfKind{kEffectHitFlash}).empty()) flashed.push_back(frame);
      const std::vector<CENormalAttack*> made = bullets.New(harness::OfKind{3});
      if (made.empty()) continue;
      frames.push_back(frame);
      headings.emplace_back();
      speeds.emplace_back();
      for (const CENormalAttack* b : made) {
        headings.back().push_back(b->workFloat[0]);
        speeds.back().push_back(b->initialSpeed);
      }
      std::sort(headings.back().begin(), headings.back().end());
    }
    // The same list for the three difficulties, unlike the spreads. The next volley would fall on
    // frame 40, just past the run.
    const std::vector<int32_t> want{0, 8, 16, 24, 32};
    EXPECT_EQ(frames, want) << "the frames of its volleys, one every 8";
    EXPECT_EQ(flashed, want) << "the frames of its muzzle flash";
    EXPECT_TRUE(
        harness::VolleysNear(frames, headings, std::vector(want.size(), std::vector{1.05f, 1.1f, 1.15f}), 1e-6f))
        << "a volley's headings: 0.05 apart about its angle 0.1 plus the aim 1.0";
    EXPECT_TRUE(harness::VolleysNear(frames, speeds, std::vector(want.size(), std::vector(3, 0.5f))))
        << "a volley's speeds";
    EXPECT_EQ(emitter->angle, 0.1f) << "it does not turn";
    DestroyAllObjects();
  }
}

}  // namespace
}  // namespace combat_test
