// Area 2's mid-boss: its pieces' figures, the arrival and the orbit, when
// the gunships can be hurt, what a destroyed gunship leaves, the spread of
// the last one, and the extra-wave window: from the first finished wreck
// until the controller's frame 1680, and none if no gunship dies.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/areas/area2/enemies/EnemyFactoryArea02.h"
#include "game/areas/area2/enemies/GEnemyA02S01.h"
#include "game/areas/area2/midboss/GEnemyBM02.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/NormalAttack.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ShipFace.h"
#include "game/objects/SoundEffects.h"
#include "game/screen/EnemyLifeGauge.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area2/Area2Volleys.h"
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/game/areas/common/LifeMarks.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area2_test::genemy_bm02_test {
namespace {

using harness::GameHarness;
using B = GEnemyBM02;

std::vector<B*> Pieces(int32_t variant) {
  std::vector<B*> found;
  for (B* b : harness::FindObjects<B>())
    if (b->variant == variant) found.push_back(b);
  return found;
}

TEST(GEnemyBM02, ConstructionTable) {
  struct Row {
    int32_t variant;
    int model;
    int32_t life, points;
    float scale;
    float halfX, halfY, halfZ;
    float offsetX, offsetY, offsetZ;
    int boxes;
  };
  constexpr Row kRows[] = {
      {B::kLeftBody, 325, 9000, 15000, 4.5f, 0.5f, 0.8f, 1.5f, 0.0f, 0.0f, 0.0f, 8},
      {B::kRightBody, 325, 9000, 15000, 4.5f, 0.5f, 0.8f, 1.5f, 0.0f, 0.0f, 0.0f, 8},
      {B::kLeftWing, 326, 0, 0, 1.0f, 0.3f, 0.5f, 0.8f, -0.7f, 0.0f, 0.0f, 4},
      {B::kRightWing, 327, 0, 0, 1.0f, 0.3f, 0.5f, 0.8f, 0.7f, 0.0f, 0.0f, 4},
      {B::kBatteryOuterLeft, 328, 1, 0, 1.0f, 0.5f, 0.5f, 0.6f, -0.55f, 0.05f, -0.2f, 0},
      {B::kBatteryInnerLeft, 328, 1, 0, 1.0f, 0.5f, 0.5f, 0.6f, -0.32f, 0.05f, -0.15f, 0},
      {B::kBatteryInnerRight, 328, 1, 0, 1.0f, 0.5f, 0.5f, 0.6f, 0.32f, 0.05f, -0.15f, 0},
      {B::kBatteryOuterRight, 328, 1, 0, 1.0f, 0.5f, 0.5f, 0.6f, 0.55f, 0.05f, -0.2f, 0},
  };
  constexpr float kPi = 3.14159265f;
  GameHarness game;
  auto* controller = new B(B::kController, nullptr);
  EXPECT_EQ(controller->model, zet::GetDrawSink().ModelSlot(100));
  EXPECT_EQ(controller->destructionClass, kDestroyQuietly);
  EXPECT_EQ(controller->halfExtentX, 0.0f);
  EXPECT_EQ(controller->hitFlags.shotHit, kHitBlocks);
  EXPECT_EQ(controller->hitFlags.playerHarm, kHarmBody);
  EXPECT_EQ(controller->GetX(), 0.0f);
  EXPECT_EQ(controller->GetZ(), 15.0f);
  EXPECT_FLOAT_EQ(controller->modelBlock.roll, 3.0f * kPi);
  auto* body = new B(B::kLeftBody, controller);
  for (const Row& r : kRows) {
    SCOPED_TRACE("variant " + std::to_string(r.variant));
    const bool isBody = r.variant == B::kLeftBody || r.variant == B::kRightBody;
    const bool isWing = r.variant == B::kLeftWing || r.variant == B::kRightWing;
    CEnemyGlobal* parent = isBody ? static_cast<CEnemyGlobal*>(controller) : body;
    const B& e = *new B(r.variant, parent);
    EXPECT_EQ(e.model, zet::GetDrawSink().ModelSlot(r.model));
    EXPECT_EQ(e.life, r.life);
    EXPECT_EQ(e.points, r.points);
    EXPECT_EQ(e.modelBlock.scale, r.scale);
    EXPECT_EQ(e.halfExtentX, r.halfX);
    EXPECT_EQ(e.halfExtentY, r.halfY);
    EXPECT_EQ(e.halfExtentZ, r.halfZ);
    EXPECT_EQ(e.workFloat[B::kOffsetX], r.offsetX);
    EXPECT_EQ(e.workFloat[B::kOffsetY], r.offsetY);
    EXPECT_EQ(e.workFloat[B::kOffsetZ], r.offsetZ);
    EXPECT_EQ(e.destructionClass, kDestroyLivesOn);
    EXPECT_EQ(GetParent(&e), parent);
    EXPECT_EQ(GetOwner(&e), isWing ? parent : nullptr);
    EXPECT_EQ(harness::CountHitBoxes(&e), static_cast<size_t>(r.boxes));
    EXPECT_EQ(e.armour, 0);
    if (isBody || isWing) {
      EXPECT_EQ(e.hitFlags.shotHit, kHitBlocks) << "blocks shots until it is armed";
      EXPECT_EQ(e.hitFlags.playerHarm, kHarmBody);
    } else {
      EXPECT_FALSE(e.hitFlags.Any());
      EXPECT_FLOAT_EQ(e.modelBlock.pitch, kPi);
    }
    EXPECT_EQ(e.homingTarget, isBody ? 1 : 0);
    EXPECT_EQ(e.saberTarget, isBody ? 1 : 0);
    EXPECT_EQ(e.bladeStop, isBody ? 1 : 0);
    if (isBody) {
      const bool left = r.variant == B::kLeftBody;
      EXPECT_EQ(e.workInt[B::kSide], left ? 0 : 1);
      EXPECT_EQ(e.workFloat[B::kOrbit], left ? 1.5f : 0.5f);
    }
    if (isWing) {
      EXPECT_FLOAT_EQ(e.modelBlock.roll, r.variant == B::kLeftWing ? -kPi / 2.0f : kPi / 2.0f);
    }
  }
}

// The formation as the map makes it, a ship that never fires and cannot be
// hit (held as in a scripted sequence, so it clears no bullets either);
// whatever the test destroys, it destroys by setting a life to 0.
class MidBoss : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::ShipInPlay(0.0f, -6.0f, 0);
    SetPlayerSequenceHold(1);
    controller_ = static_cast<B*>(EnemyFactoryArea02().CreateEnemy(11, 3));
  }
  void TearDown() override { gExtraWave = 0; }

  static B* Body(int32_t variant) {
    const std::vector<B*> found = Pieces(variant);
    return found.empty() ? nullptr : found.front();
  }
  // Steps until the controller is gone; the counter it showed on its last
  // frame, or -1 after the limit.
  int32_t StepUntilTheControllerGoes(int64_t limit, bool flagStaysOn) {
    int32_t last = -1;
    while (game_.Frame() < limit) {
      const B* controller = Body(B::kController);
      if (controller == nullptr) return last;
      last = controller->workInt[B::kCounter];
      game_.Step();
      if (Body(B::kController) != nullptr) {
        EXPECT_EQ(gExtraWave == 1, flagStaysOn) << "frame " << game_.Frame();
      }
    }
    return -1;
  }

  GameHarness game_;
  B* controller_ = nullptr;
};

// It rolls in to z 1; the gunships stand at x -10 and 10 beside it, are
// armed on their 181st frame (life gauges in rows 0 and 1) and then circle
// it on an ellipse of 10 by 9, banking on the turns.
TEST_F(MidBoss, ArrivesStandsAndOrbits) {
  game_.Step();
  B* left = Body(B::kLeftBody);
  B* right = Body(B::kRightBody);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(Pieces(B::kLeftWing).size() + Pieces(B::kRightWing).size(), 4u);
  EXPECT_EQ(Pieces(B::kBatteryOuterLeft).size() + Pieces(B::kBatteryOuterRight).size(), 4u);
  int64_t arrived = 0;
  while (game_.Frame() < 300 && arrived == 0) {
    game_.Step();
    if (controller_->workInt[B::kState] == 2) arrived = game_.Frame();
  }
  EXPECT_LT(controller_->GetZ(), 1.05f);
  EXPECT_EQ(controller_->modelBlock.roll, 0.0f);
  EXPECT_LT(arrived, 180) << "it arrives before the gunships are armed";
  EXPECT_NEAR(left->GetX(), -10.0f, 1e-3f);
  EXPECT_NEAR(right->GetX(), 10.0f, 1e-3f);
  game_.Step(180 - game_.Frame());
  EXPECT_EQ(left->hitFlags.shotHit, kHitBlocks);
  game_.Step();
  EXPECT_EQ(left->workInt[B::kState], 3);
  EXPECT_EQ(left->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(right->hitFlags.blastHit, kHitTakesDamage);
  EXPECT_EQ(harness::CountObjects<CEnemyLifeGauge>(0), 2u);
  game_.Step(250);
  const float cz = controller_->GetZ();
  for (const B* b : {left, right}) {
    const float dx = b->GetX() / 10.0f, dz = (b->GetZ() - cz) / 9.0f;
    EXPECT_NEAR(dx * dx + dz * dz, 1.0f, 1e-3f);
  }
  EXPECT_NEAR(left->workFloat[B::kOrbit], 1.5f + 0.002f * 250.0f, 1e-3f);
}

// Without a destroyed gunship the flag never comes on; the controller goes
// on its frame 1680 and everything with it. It rolls in from z 15, easing
// a twentieth of the way to z 1 a frame and unwinding its roll of 3 pi (a
// quarter-turn a frame at most) until it is within 0.05 of z 1, on its
// 111th frame; it stands there until its frame 1500, then climbs away up
// the field (0.002 a frame faster each frame) as it sinks below the plane
// (0.003).
TEST_F(MidBoss, NoExtraWaveIfNoGunshipDies) {
  const lives::Life life = lives::Follow(game_, controller_, {.frames = 2200, .before = [&](int64_t frame) {
                                                                if (frame > 0) {
                                                                  EXPECT_EQ(gExtraWave, 0) << "frame " << frame;
                                                                }
                                                              }});
  const auto states = life.States();
  ASSERT_EQ(states.size(), 2u) << "rolling in, then standing\n" << life.Story();
  EXPECT_EQ(states[1], (std::pair<int64_t, int32_t>{111, 2})) << "it has rolled in";
  for (int64_t f = 1; f < 111; ++f) {
    EXPECT_LT(life.Moved(f - 1, f).z, 0.0f) << "it comes down the field, frame " << f;
    EXPECT_LT(life.At(f).roll, life.At(f - 1).roll) << "it unwinds its roll, frame " << f;
  }
  EXPECT_NEAR(life.Moved(1, 2).z, (1.0f - life.At(1).at.z) / 20.0f, 1e-5f) << "a twentieth of the way to z 1";
  EXPECT_NEAR(life.At(2).roll - life.At(1).roll, -0.25f, 1e-5f) << "a quarter-turn a frame at most";
  EXPECT_EQ(life.At(111).roll, 0.0f);
  int64_t leaves = -1;  // the frame its counter reads 1500
  for (const lives::Sample& s : life.path)
    if (leaves < 0 && s.counter == 1500) leaves = s.frame;
  ASSERT_GT(leaves, 0);
  EXPECT_EQ(life.Moved(leaves - 10, leaves - 1).z, 0.0f) << "standing until its frame 1500";
  EXPECT_NEAR(life.Moved(leaves + 9, leaves + 10).z, 0.002f * 11.0f, 1e-4f) << "climbing away up the field";
  EXPECT_NEAR(life.Moved(leaves + 9, leaves + 10).y, -0.003f * 11.0f, 1e-4f) << "sinking below the plane";
  EXPECT_EQ(life.gone - leaves, 180) << "gone at its frame 1680";
  EXPECT_EQ(gExtraWave, 0);
  game_.Step(2);
  EXPECT_EQ(harness::CountObjects<B>(), 0u);
  EXPECT_EQ(harness::CountObjects<CEnemyDamageObject>(), 0u);
}

// Once they fight the gunships circle the controller the same way, the left
// one up the field on the left, the right one down it on the right, each
// banking into its turn: their roll eases to 0.095 (0.005 a frame against a
// twentieth of it), down the left half of the ellipse and up the right.
TEST_F(MidBoss, TheGunshipsCircleTheSameWayBankingIntoTheTurn) {
  game_.Step(182);
  B* left = Body(B::kLeftBody);
  B* right = Body(B::kRightBody);
  ASSERT_EQ(left->workInt[B::kState], 3) << "fighting";
  const float cz = controller_->GetZ();
  game_.Step(100);
  // The orbit 0.2 half-turns on from where each stood.
  EXPECT_NEAR(left->GetX(), 10.0f * std::sin(1.7f * 3.14159265f), 0.05f) << "the left gunship";
  EXPECT_NEAR(left->GetZ(), cz + 9.0f * std::cos(1.7f * 3.14159265f), 0.05f) << "the left gunship, up the field";
  EXPECT_NEAR(right->GetX(), 10.0f * std::sin(0.7f * 3.14159265f), 0.05f) << "the right gunship";
  EXPECT_NEAR(right->GetZ(), cz + 9.0f * std::cos(0.7f * 3.14159265f), 0.05f) << "the right gunship, down the field";
  EXPECT_NEAR(left->modelBlock.roll, -0.095f, 1e-3f) << "the left gunship's bank";
  EXPECT_NEAR(right->modelBlock.roll, 0.095f, 1e-3f) << "the right gunship's bank";
}

// A destroyed gunship's wreck: the ring of eight items as its life runs
// out; on the next frame its wings break off (a blast of kind 3 each, and
// sound 2) and its batteries burn out (sound 1); it sinks 0.01 and falls
// back 0.03 a frame, turning 0.001 a frame (the left one), bursting (sound
// 1) every fourth frame; and 97 frames after its life ran out it blows up
// in three big blasts (kind 13, each with its sound 2), 4 to either side
// and 1 back of the middle one, with a sound 1, and goes.
TEST_F(MidBoss, AGunshipsWreckSinksBurstsAndBlowsUp) {
  game_.Step(200);
  const lives::Life life = lives::Follow(game_, Body(B::kLeftBody), {.frames = 200, .killAt = 2});
  EXPECT_EQ(life.pointsAtKill, 15000);
  EXPECT_EQ(life.WreckFrames(), 97) << "its wreck's frames, from its life running out to its going\n" << life.Story();
  EXPECT_EQ(life.ItemKinds(), std::vector<int32_t>(8, kItemGauge))
      << "the ring of eight gauge items as its life runs out\n"
      << life.Story();
  for (const lives::Made& item : life.items) EXPECT_EQ(item.frame, 2) << "the ring as its life runs out";
  // A slot sounds once a frame however many ask for it.
  const auto sounds = [&](int32_t slot, int64_t frame) {
    return std::any_of(life.sounds.begin(), life.sounds.end(),
                       [&](const harness::SoundRecord& s) { return s.slot == slot && s.frame == frame; });
  };
  EXPECT_TRUE(sounds(kSeExplode3, 3)) << "sound 2 as its wings break off";
  EXPECT_TRUE(sounds(kSeExplode2, 3)) << "sound 1 as its batteries burn out";
  std::vector<int64_t> bursts;
  for (int64_t f = 4; f <= 99; ++f)
    if (sounds(kSeExplode2, f)) bursts.push_back(f);
  std::vector<int64_t> want;
  for (int64_t f = 3 + 4; f <= 99; f += 4) want.push_back(f);
  EXPECT_EQ(bursts, want) << "sound 1 with each of the wreck's bursts and its end";
  EXPECT_TRUE(sounds(kSeExplode3, 99)) << "sound 2 with its big blasts";
  for (const harness::SoundRecord& s : life.sounds) {
    if (s.slot < kSeExplode1 || s.slot > kSeExplode5) continue;
    EXPECT_TRUE(s.slot == kSeExplode2 || s.slot == kSeExplode3)
        << "no explosion's sound but 1 and 2 from the wreck; sound " << s.slot << " on frame " << s.frame;
  }
  std::vector<plat::Vector3> big;
  size_t wings = 0;
  for (const lives::Made& m : life.explosions) {
    if (m.kind == kExplosionLarge && m.frame == 3) ++wings;
    if (m.kind == kExplosionBig) big.push_back(m.at);
  }
  EXPECT_EQ(wings, 2u) << "a blast (kind 3) as each wing breaks off";
  ASSERT_EQ(big.size(), 3u);
  EXPECT_TRUE(harness::IsAt({big[1].x - big[0].x, big[1].y - big[0].y, big[1].z - big[0].z}, {-4.0f, 0.0f, -1.0f}))
      << "the second big blast, 4 left of the first and 1 back";
  EXPECT_TRUE(harness::IsAt({big[2].x - big[0].x, big[2].y - big[0].y, big[2].z - big[0].z}, {4.0f, 0.0f, -1.0f}))
      << "the third, 4 right and 1 back";
  const plat::Vector3 sinks = life.Moved(20, 21);
  EXPECT_NEAR(sinks.y, -0.01f, 1e-5f) << "the wreck sinks";
  EXPECT_NEAR(sinks.z, -0.03f, 1e-5f) << "and falls back";
  EXPECT_NEAR(life.At(21).yaw - life.At(20).yaw, 0.001f, 1e-6f) << "turning";
  // The right one's wreck turns the other way, from the second frame after
  // the kill.
  const lives::Life right = lives::Follow(game_, Body(B::kRightBody), {.frames = 40, .killAt = 2});
  EXPECT_TRUE(marks::Holds(right, {.at = {{20, marks::kYaw, -0.001f * 17.0f, 1e-5f}},
                                   .ways = {{2, 3, marks::kYaw, 0}, {3, 30, marks::kYaw, -1}}}))
      << "the right gunship's wreck turning";
}

// Once the formation has rolled in (its gunships ready, from the frame
// counted 109 from the third after the controller is made), each wing
// unfolds from upright at 0.05 a frame, the left one rolling +, the right
// one -, until it is level (in 32 frames, the last one past level), the
// right one with the machine sound; each battery rises out of the hull,
// 0.0125 a frame (at the gunship's scale of 4.5) to 0.1 (where it stands
// a frame after it has risen, as it turns), then turns over, a 20th of a
// half-turn a frame, with the hatch sound as it comes up.
// Armed with their gunship (frame 178), the wings can be hit and the
// batteries fire.
TEST(GEnemyBM02, TheWingsUnfoldAndTheBatteriesRiseAndTurnUpOnceReady) {
  using marks::kPitch, marks::kRoll, marks::kY;
  constexpr float kQuarterTurn = 3.14159265f / 2.0f;
  const struct Row {
    int32_t variant;
    marks::Path path;
  } rows[] = {
      {B::kLeftWing,
       {.states = {{0, 1}, {109, 2}, {142, 3}, {178, 4}},
        .at = {{109, kRoll, -kQuarterTurn}, {140, kRoll, -kQuarterTurn + 0.05f * 31.0f}, {142, kRoll, 0.0f}},
        .ways = {{109, 141, kRoll, 1}, {142, 190, kRoll, 0}}}},
      {B::kRightWing,
       {.states = {{0, 1}, {109, 2}, {142, 3}, {178, 4}},
        .at = {{109, kRoll, kQuarterTurn}, {140, kRoll, kQuarterTurn - 0.05f * 31.0f}, {142, kRoll, 0.0f}},
        .ways = {{109, 141, kRoll, -1}, {142, 190, kRoll, 0}},
        .sounds = {{kSeMachine2, {142}}}}},
      {B::kBatteryOuterLeft,
       {.states = {{0, 1}, {109, 2}, {113, 3}, {133, 4}, {178, 5}},
        .at = {{111, kY, 4.5f * (0.05f + 0.0125f)}, {114, kY, 4.5f * 0.1f}, {113, kPitch, 3.14159265f},
               {123, kPitch, 3.14159265f * 0.5f}, {133, kPitch, 0.0f}},
        .ways = {{110, 114, kY, 1}, {114, 178, kY, 0}, {113, 133, kPitch, -1}},
        .sounds = {{kSeHatch, {133}}}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("variant " + std::to_string(r.variant));
    // The formation as the map makes it, the ship held as in the fixture below.
    GameHarness game;
    harness::ShipInPlay(0.0f, -6.0f, 0);
    SetPlayerSequenceHold(1);
    EnemyFactoryArea02().CreateEnemy(11, 3);
    game.Step(2);
    EXPECT_TRUE(marks::Holds(lives::Follow(game, Pieces(r.variant).front(), {.frames = 200}), r.path));
  }
}

// A single hit breaks a wing off (its life, which starts at 0, falls below
// 0) and in its next frame sends its gunship into a full extra roll the
// wing's way, which the gunship's easing then unwinds a twentieth a frame:
// up for the left wing, down for the right one.
TEST_F(MidBoss, ABrokenWingSpinsItsGunshipTheWingsWay) {
  using marks::kRoll;
  constexpr float kFullTurn = 2.0f * 3.14159265f;
  game_.Step(200);
  const struct {
    int32_t wing, body;
    float way;
  } rows[] = {{B::kLeftWing, B::kLeftBody, 1.0f}, {B::kRightWing, B::kRightBody, -1.0f}};
  for (const auto& r : rows) {
    SCOPED_TRACE("the wing of variant " + std::to_string(r.wing));
    B* body = Body(r.body);
    ASSERT_NE(body, nullptr);
    for (B* wing : Pieces(r.wing))
      if (GetParent(wing) == body) wing->life = -1;
    const lives::Life life = lives::Follow(game_, body, {.frames = 20});
    EXPECT_TRUE(marks::Holds(life, {.at = {{1, kRoll, life.At(0).roll + r.way * kFullTurn, 0.01f}},
                                    .ways = {{1, 19, kRoll, r.way > 0.0f ? -1 : 1}}}));
  }
}

// A destroyed gunship turns into its wreck at once: its wings break off and
// its batteries burn out, a ring of items drops, and 96 frames later the
// wreck blows up, counts as finished and goes with its pieces. From the
// next frame the flag is on; it stays on when the second dies early, and
// goes off with the controller at its frame 1680. The extra wave's ids make
// enemies only inside that window.
TEST_F(MidBoss, ExtraWaveFromTheFirstFinishedWreckToFrame1680) {
  game_.Step(200);
  B* left = Body(B::kLeftBody);
  ASSERT_NE(left, nullptr);
  left->life = 0;
  game_.Step();
  EXPECT_EQ(left->variant, B::kWreck);
  EXPECT_EQ(left->workInt[B::kCount], 1);
  EXPECT_EQ(harness::CountObjects<CEnemyItem>(kItemGauge), 8u);
  game_.Step();
  EXPECT_EQ(Pieces(B::kBrokenWing).size(), 2u);
  EXPECT_EQ(Pieces(B::kBurntBattery).size(), 4u);
  EXPECT_EQ(Pieces(B::kLeftWing).size(), 1u) << "the other gunship's";
  EXPECT_EQ(controller_->workInt[B::kCount], 0);

  EnemyFactoryArea02 factory;
  int64_t finished = 0, on = 0;
  while (game_.Frame() < 400 && on == 0) {
    EXPECT_EQ(factory.CreateEnemy(50, 15), nullptr) << "frame " << game_.Frame();
    game_.Step();
    if (finished == 0 && controller_->workInt[B::kCount] == 1) finished = game_.Frame();
    if (gExtraWave == 1) on = game_.Frame();
  }
  EXPECT_EQ(finished, 201 + 1 + 96) << "the wreck's 96 frames after its first";
  EXPECT_EQ(on, finished + 1);
  EXPECT_EQ(Pieces(B::kWreck).size(), 0u);
  EXPECT_EQ(Pieces(B::kBrokenWing).size(), 0u);
  EXPECT_EQ(Pieces(B::kBurntBattery).size(), 0u);
  CEnemyGlobal* extra = factory.CreateEnemy(50, 15);
  ASSERT_NE(extra, nullptr);
  KillObject(extra);

  Body(B::kRightBody)->life = 0;
  game_.Step(100);
  EXPECT_EQ(controller_->workInt[B::kCount], 2);
  EXPECT_EQ(Body(B::kRightBody), nullptr);
  EXPECT_EQ(StepUntilTheControllerGoes(2200, true), 1679) << "off on the controller's frame 1680";
  EXPECT_EQ(gExtraWave, 0);
  EXPECT_EQ(factory.CreateEnemy(50, 15), nullptr);
}

// Once the gunships fight, their batteries fire together while they are
// near the play plane: one bullet each (kind 1, speed 0.15) on the frames
// 3, 6 ... 30 of every 128 of their counter, with sound 39; each at its
// gunship's direction to the ship turned by +0.12, +0.09, -0.09 and -0.12
// from the outer left battery to the outer right, the turns the other way
// while the battery is at z 0 or below.
TEST_F(MidBoss, TheBatteriesFireTenShotsInEvery128Frames) {
  game_.Step(190);
  std::vector<int64_t> volleys;
  const std::map<int32_t, float> turnOf = {{B::kBatteryOuterLeft, 0.12f},
                                           {B::kBatteryInnerLeft, 0.09f},
                                           {B::kBatteryInnerRight, -0.09f},
                                           {B::kBatteryOuterRight, -0.12f}};
  std::set<std::pair<int32_t, float>> sidesSeen;  // (variant, s)
  // A whole circle of the orbit, so that every battery fires on both sides of
  // the depth 0.
  for (int frame = 0; frame < 1000; ++frame) {
    const harness::Snapshot<CENormalAttack> before;
    game_.Step();
    const auto made = before.New(harness::OfKind{1});
    if (made.empty()) continue;
    volleys.push_back(game_.Frame());
    EXPECT_TRUE(harness::FiguresNear(area2_test::SpeedsOf(made), std::vector<float>(made.size(), 0.15f)))
        << "frame " << game_.Frame();
    for (const CENormalAttack* bullet : made) {
      // The battery it left: the nearest; its gunship's direction to the
      // ship, taken this frame before the battery fired.
      const B* battery = nullptr;
      for (const auto& [variant, turn] : turnOf) {
        for (const B* b : Pieces(variant)) {
          if (battery == nullptr || zet::GetDistance(b->GetPosition(), bullet->GetPosition()) <
                                        zet::GetDistance(battery->GetPosition(), bullet->GetPosition()))
            battery = b;
        }
      }
      ASSERT_NE(battery, nullptr);
      const auto* body = static_cast<const B*>(GetParent(battery));
      const float s = battery->GetZ() > 0.0f ? 1.0f : -1.0f;
      const float turn = volleys::TurnFrom(area2_test::HeadingOf(*bullet), body->workFloat[B::kAim]);
      EXPECT_NEAR(turn, s * turnOf.at(battery->variant), 1e-4f)
          << "the battery of variant " << battery->variant << " at z " << battery->GetZ() << ", frame " << game_.Frame()
          << ": its bullet's turn from its gunship's direction to the ship";
      sidesSeen.insert({battery->variant, s});
    }
  }
  EXPECT_EQ(sidesSeen.size(), 8u) << "each battery fired on both sides of the depth 0";
  // From the first volley of a whole cycle (the first after a pause).
  size_t start = 1;
  while (start < volleys.size() && volleys[start] - volleys[start - 1] == 3) ++start;
  ASSERT_LE(start + 11, volleys.size());
  const std::vector<int64_t> cycle(volleys.begin() + static_cast<std::ptrdiff_t>(start),
                                   volleys.begin() + static_cast<std::ptrdiff_t>(start + 11));
  EXPECT_EQ(area2_test::FromFirst(cycle), (std::vector<int64_t>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 128}))
      << "the batteries' shots over a cycle: frames from its first";
  EXPECT_EQ(area2_test::SoundFrames(game_, kSeEnemyBulletSmall, volleys.front()), volleys) << "sound 39 with each";
}

// While exactly one gunship has finished exploding the other fires its
// spread: seven bullets on frames 70, 77, 84 and 91 of every 128 of its
// cycle, each spread a hundredth faster; with both alive, no spread.
TEST_F(MidBoss, TheLastGunshipFiresItsSpread) {
  const auto spreadBullets = [] { return harness::CountObjects<CENormalAttack>(2); };
  game_.Step(600);
  EXPECT_EQ(spreadBullets(), 0u);
  EXPECT_GT(harness::CountObjects<CENormalAttack>(1), 0u) << "the batteries fire";
  Body(B::kLeftBody)->life = 0;
  B* right = Body(B::kRightBody);
  game_.Step(98);
  ASSERT_EQ(controller_->workInt[B::kCount], 1);
  while (right->workInt[B::kCounter] != 64) game_.Step();
  std::vector<float> firstSpeeds;
  int spreads = 0;
  std::vector<int64_t> frames;
  const int64_t from = game_.Frame() + 1;
  for (int frame = 0; frame < 40; ++frame) {
    const int32_t counter = right->workInt[B::kCounter];
    const size_t before = spreadBullets();
    game_.Step();
    if (spreadBullets() > before) {
      ++spreads;
      frames.push_back(game_.Frame());
      EXPECT_EQ(spreadBullets() - before, 7u);
      EXPECT_TRUE(counter == 70 || counter == 77 || counter == 84 || counter == 91) << counter;
      std::vector<float> speeds, turns;
      for (const CENormalAttack* b : harness::FindObjects<CENormalAttack>(2)) {
        if (b->workInt[0] != 1) continue;
        speeds.push_back(b->initialSpeed);
        turns.push_back(volleys::TurnFrom(area2_test::HeadingOf(*b), right->workFloat[B::kAim]));
      }
      ASSERT_EQ(speeds.size(), 7u);
      EXPECT_TRUE(harness::FiguresNear(turns, {0.0f, 0.2f, 0.4f, 0.6f, -0.2f, -0.4f, -0.6f}, 1e-4f))
          << "the spread at counter " << counter << ": turns from the gunship's direction to the ship, in order";
      if (firstSpeeds.empty()) {
        firstSpeeds = speeds;
      } else {
        EXPECT_NEAR(speeds[0] - firstSpeeds[0], 0.01f * static_cast<float>(spreads - 1), 1e-5f);
      }
    }
  }
  EXPECT_EQ(spreads, 4);
  EXPECT_EQ(area2_test::SoundFrames(game_, kSeEnemyBulletLarge, from), frames) << "sound 40 with each spread";
  EXPECT_NEAR(firstSpeeds[6] - firstSpeeds[0], 0.03f, 1e-5f);
}

}  // namespace
}  // namespace area2_test::genemy_bm02_test
