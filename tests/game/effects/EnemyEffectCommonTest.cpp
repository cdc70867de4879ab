/*
 * Makes common effects one kind at a time, steps them with UpdateObjects and checks each move
 * against the expected size, colour, cell and lifetime. What an effect draws is read from the
 * fixture's record of billboards, which has to be cleared before an update for its entries to
 * belong to that update alone. An ObjectRef tells when an effect has ended, because the object
 * lists delete it and a plain pointer would dangle. The last test makes each kind from 0 to 35
 * under both values of the simple-effects setting and compares the state of the gameplay generator
 * afterwards.
 */
#include <cmath>

#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/save/EffectSettings.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test::enemy_effect_common_test {
namespace {

using core_test::Probe;

using CommonEffect = CombatWorld;

// Measures only how far the block is from the camera, so a pull toward the eye shows as a shorter
// distance whatever the viewing direction.
float DistanceToEye(const zet::BillboardDrawBlock& b) {
  return std::hypot(gCameraEye.x - b.x, gCameraEye.y - b.y, gCameraEye.z - b.z);
}

// Takes two billboard corners and reads three floats from each.
float Distance(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// Puts the kind first and gives the rest defaults, while the constructor wants the parent first.
// The velocity and the last two parameters mean different things to different kinds: the pop reads
// the integer as its colour row, and the ship sight reads velocity x as a switch.
CEnemyEffectCommon* MakeEffect(int32_t kind, CEnemyGlobal* parent = nullptr, plat::Vector3 at = {0, 0, 0},
                               plat::Vector3 velocity = {0, 0, 0}, int32_t intParameter = 0,
                               float floatParameter = 0.0f) {
  return new CEnemyEffectCommon(parent, kind, at.x, at.y, at.z, velocity.x, velocity.y, velocity.z, intParameter,
                                floatParameter);
}

// "EFFECT_SIMPLE" for one test.
class SimpleEffects {
 public:
  // The old value is read in the initialiser list, before the body overwrites it.
  explicit SimpleEffects(int32_t value) : previous_(GetSetting(SystemSetting::kEffectSimple)) {
    SetSetting(value, SystemSetting::kEffectSimple);
  }
  // The setting is global, so it is put back here, which also covers a test that leaves early on a
  // failed ASSERT.
  ~SimpleEffects() { SetSetting(previous_, SystemSetting::kEffectSimple); }

 private:
  int32_t previous_;
};

TEST_F(CommonEffect, PopRunsThroughItsColourRowTwoFramesACellAndGrows) {
  for (int32_t row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    auto* pop = new CEnemyEffectCommon(nullptr, kEffectPop, 1.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, row, 0.0f);
    ObjectRef<CEnemyEffectCommon> ref(pop);
    // Taken before the first update, since the pull happens in the pop's first move.
    const float startDistance = DistanceToEye(pop->billboardBlock);
    for (int frame = 0; frame < 16; ++frame) {
      drawn.Clear();
      UpdateObjects();
      if (frame < 15) {
        ASSERT_EQ(drawn.billboards.size(), 1u) << frame;
        const zet::BillboardDrawBlock& b = drawn.billboards[0].block;
        // Each row has eight cells, shown for two frames each: row 2 on frame 5 gives 64 + 16 + 2
        // = 82. Frame 14 shows the row's last cell for one frame only, as the next move ends the
        // pop.
        EXPECT_EQ(b.patternCell, 64 + 8 * row + frame / 2) << frame;
        EXPECT_FLOAT_EQ(b.scaleX, 1.0f + 0.25f * static_cast<float>(frame + 1)) << frame;
        EXPECT_EQ(b.texture, CombatSink::Fake<zet::CzetTexture>(23));
        EXPECT_EQ(b.blendMode, zet::kBlendAdd);
        // Pulled 3 toward the camera once, on its first frame.
        EXPECT_NEAR(DistanceToEye(b), startDistance - 3.0f, 1e-4f) << frame;
      } else {
        EXPECT_TRUE(drawn.billboards.empty());  // ends in its 16th move
      }
    }
    EXPECT_FALSE(ref);
  }
}

TEST_F(CommonEffect, FlashDimsAndShrinksForEightFrames) {
  ObjectRef<CEnemyEffectCommon> flash(
      new CEnemyEffectCommon(nullptr, kEffectFlash, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f));
  for (int frame = 1; frame <= 8; ++frame) {
    drawn.Clear();
    UpdateObjects();
    if (frame < 8) {
      ASSERT_EQ(drawn.billboards.size(), 1u) << frame;
      const zet::BillboardDrawBlock& b = drawn.billboards[0].block;
      // The flash dims before its first draw, so it starts at 230 and not at 255. Frame 7 draws 80
      // at a scale of 1.3, and the eighth move ends it while it is still well above black.
      const float grey = static_cast<float>(255 - 25 * frame) / 255.0f;
      EXPECT_FLOAT_EQ(b.colour1[0], grey) << frame;
      EXPECT_FLOAT_EQ(b.colour1[3], 1.0f);
      EXPECT_NEAR(b.scaleX, 2.0f - 0.1f * static_cast<float>(frame), 1e-5f) << frame;
      EXPECT_EQ(b.patternCell, 1);
      EXPECT_EQ(b.texture, CombatSink::Fake<zet::CzetTexture>(33));
    } else {
      EXPECT_TRUE(drawn.billboards.empty());
    }
  }
  EXPECT_FALSE(flash);
}

TEST_F(CommonEffect, HitFlashesDimBySixteenAndShrinkForSeventeenFrames) {
  struct Case {
    int32_t kind;
    float scale;
  };
  for (const Case& c : {Case{1, 6.0f}, Case{2, 4.0f}, Case{3, 5.0f}, Case{4, 5.0f}}) {
    SCOPED_TRACE(c.kind);
    ObjectRef<CEnemyEffectCommon> flash(MakeEffect(c.kind, nullptr, {0, 0, 0}, {0, 0, 0}, 3));
    for (int frame = 0; frame < 16; ++frame) {
      drawn.Clear();
      UpdateObjects();
      ASSERT_EQ(drawn.billboards.size(), 1u) << frame;
      const zet::BillboardDrawBlock& b = drawn.billboards[0].block;
      EXPECT_EQ(b.patternCell, 13);
      // Drawn before it dims, unlike the flash above: frame 0 has the full 255 and the full scale.
      // Frame 15 has 255 - 240 = 15, and one more step would give -1, which ends it in the 17th
      // move.
      EXPECT_FLOAT_EQ(b.colour1[0], static_cast<float>(255 - 16 * frame) / 255.0f) << frame;
      EXPECT_NEAR(b.scaleX, c.scale * std::pow(0.9f, static_cast<float>(frame)), 1e-4f) << frame;
    }
    drawn.Clear();
    UpdateObjects();  // the 17th move: below 1
    EXPECT_TRUE(drawn.billboards.empty());
    EXPECT_FALSE(flash);
  }
}

// Appears on the ship, closes in from five times its size while it fades
// in, sounds once fully seen, holds 40 frames and fades out.
TEST_F(CommonEffect, ShipSightFollowsTheShipSoundsOnceAndFades) {
  for (const int stay : {0, 1}) {
    SCOPED_TRACE(stay);
    auto& ship = *new Probe("ship");
    ship.modelBlock.x = 1.0f;
    ship.modelBlock.z = 2.0f;
    gPlayer = &ship;
    // Velocity x isn't a speed for this kind: 1 keeps the sight where the ship was, and 0 lets it
    // follow.
    ObjectRef<CEnemyEffectCommon> sight(MakeEffect(kEffectShipSight, nullptr, {0, 0, 0}, {float(stay), 0, 0}));
    int sounds = 0, soundMove = 0, moves = 0;
    // The counter goes up once more after the move that ends the sight, so the moves made are
    // moves - 1. The limit of 80 stops the loop if the sight should never end.
    for (moves = 1; moves <= 80 && sight; ++moves) {
      drawn.Clear();
      UpdateObjects();
      if (gSoundEffectRequests[kSeLockOn].playRequest != 0) {
        ++sounds;
        soundMove = moves;
        EXPECT_EQ(gSoundEffectRequests[kSeLockOn].pan, 0);
        // Cleared by hand, so that one request isn't counted again on the next move.
        gSoundEffectRequests[kSeLockOn].playRequest = 0;
      }
      // The size falls from 5.0 by 0.5 a move: 1.5 after seven moves and 1.0 after eight, well
      // before the fade-in is done.
      if (moves == 8) {
        EXPECT_FLOAT_EQ(sight->billboardBlock.scaleX, 1.0f);
      }
      if (moves == 7) {
        EXPECT_FLOAT_EQ(sight->billboardBlock.scaleX, 1.5f);
      }
      if (moves == 5) {
        // Four steps of 24 after five moves, because the first move only makes the sight appear.
        EXPECT_FLOAT_EQ(sight->billboardBlock.colour1[3], 4 * 24 / 255.0f);
      }
      if (moves == 20) ship.modelBlock.x = -3.0f;  // the ship moves while the sight holds
      if (moves == 25) {
        EXPECT_EQ(sight->GetX(), stay == 1 ? 1.0f : -3.0f);
      }
    }
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(soundMove, 12);  // one move to appear, eleven steps of 24 to 255
    EXPECT_EQ(moves - 1, 63);  // 12, then 20 and 20 held, then eleven steps down
    // Cleared before the ship is deleted, so that the global never points at a freed object. The
    // next pass makes a ship of its own.
    gPlayer = nullptr;
    KillObject(&ship);
    DeleteDeadObjects();
  }
}

TEST_F(CommonEffect, ShipSightWithoutAShipEndsAtOnce) {
  ObjectRef<CEnemyEffectCommon> sight(MakeEffect(kEffectShipSight));
  UpdateObjects();
  EXPECT_FALSE(sight);
}

// The marked object may go away first, killed or deleted: the sight ends in
// its next move and never reads the object again.
TEST_F(CommonEffect, MarkedSightEndsWithItsObject) {
  for (const bool deleteFirst : {false, true}) {
    SCOPED_TRACE(deleteFirst);
    auto* target = new Probe("target");
    target->modelBlock.x = 2.0f;
    ObjectRef<CEnemyEffectCommon> sight(MakeEffect(kEffectMarkedSight, target));
    // Twenty moves are past the twelve of the fade-in and still within the hold, so the sight
    // can't be ending by itself when its target goes.
    for (int i = 0; i < 20; ++i) UpdateObjects();
    ASSERT_TRUE(sight);
    EXPECT_EQ(sight->GetX(), 2.0f);
    EXPECT_EQ(sight->workInt[1], 2);  // holding
    KillObject(target);
    // Without this the dead target is still in memory on the sight's next move. With it the memory
    // is already freed, so the sight must learn of the loss without reading the target.
    if (deleteFirst) DeleteDeadObjects();
    UpdateObjects();
    EXPECT_FALSE(sight);
  }
}

TEST_F(CommonEffect, StreakIsAsLongAsTenTimesItsSpeedAndFacesTheCamera) {
  struct Case {
    float speed;  // after its first slow-down
    float length;
  };
  // The first case is too slow for the rule: ten times 0.0001 would be 0.001, so the length is
  // held at 0.2, the same as the width.
  for (const Case& c : {Case{0.0001f, 0.2f}, Case{0.1f, 1.0f}, Case{0.3f, 3.0f}}) {
    SCOPED_TRACE(c.speed);
    const plat::Vector3 at{1.0f, 0.5f, -2.0f};
    // The streak slows to 11/12 of its speed before it draws, so the starting speed is scaled up
    // to cancel that: 0.3 becomes about 0.327 and is 0.3 again when measured. The factors 0.6 and
    // 0.8 form a unit direction and leave the speed unchanged.
    const float v = c.speed * 12.0f / 11.0f;
    ObjectRef<CEnemyEffectCommon> streak(MakeEffect(kEffectStreak, nullptr, at, {v * 0.6f, 0.0f, v * 0.8f}));
    drawn.Clear();
    UpdateObjects();
    ASSERT_EQ(drawn.billboards.size(), 1u);
    EXPECT_EQ(drawn.billboards[0].form, zet::BillboardForm::kRotated);
    const auto& corner = drawn.billboards[0].block.corners;
    EXPECT_NEAR(Distance(corner[0], corner[3]), c.length, 1e-4f);
    EXPECT_NEAR(Distance(corner[1], corner[2]), c.length, 1e-4f);
    EXPECT_NEAR(Distance(corner[0], corner[1]), 0.2f, 1e-5f);
    // Lengthwise along the velocity, across square to the line to the eye.
    const plat::Vector3 along{corner[0][0] - corner[3][0], corner[0][1] - corner[3][1], corner[0][2] - corner[3][2]};
    EXPECT_NEAR(along.y, 0.0f, 1e-5f);
    // The cross product with the direction (0.6, 0.8), which is 0 only when the long edge runs
    // along the velocity.
    EXPECT_NEAR(along.x * 0.8f - along.z * 0.6f, 0.0f, 1e-5f);
    const plat::Vector3 across{corner[0][0] - corner[1][0], corner[0][1] - corner[1][1], corner[0][2] - corner[1][2]};
    const plat::Vector3 toEye{gCameraEye.x - at.x, gCameraEye.y - at.y, gCameraEye.z - at.z};
    // A dot product of 0 means a right angle to the line to the eye, which turns the flat side to
    // the camera.
    EXPECT_NEAR(across.x * toEye.x + across.y * toEye.y + across.z * toEye.z, 0.0f, 1e-4f);
    KillObject(streak.Get());
    DeleteDeadObjects();
  }
}

TEST_F(CommonEffect, RibbonStreamsEightSegmentsBehindItsHeadAndStaysDarkUntilThePulse) {
  auto& carrier = *new Probe("carrier");
  carrier.model = core_test::FakeModel();  // drawn, so its world matrix places the ribbon
  carrier.modelBlock.z = 1.0f;
  // The carrier's z of 1.0 and the offset of -0.5 put the head at z = 0.5. The last argument, 0.5,
  // is the half-width, so the front corners lie at x = -0.5 and 0.5.
  ObjectRef<CEnemyEffectCommon> head(MakeEffect(kEffectRibbonHead, &carrier, {0, 0, -0.5f}, {0, 0, 0}, 0, 0.5f));
  for (int i = 0; i < 12; ++i) UpdateObjects();
  // Collects the segments afresh on each call, in list order, so no pointer is kept across an
  // update that might delete one. The cast skips other types of object in the same list.
  const auto segments = [] {
    std::vector<CEnemyEffectCommon*> found;
    for (CEnemyGlobal* o : gObjectListB) {
      auto* e = dynamic_cast<CEnemyEffectCommon*>(o);
      if (e != nullptr && e->kind == kEffectRibbonSegment) found.push_back(e);
    }
    return found;
  };
  ASSERT_EQ(segments().size(), 8u);
  // Segment 0 hangs from the head's edge, at its placed position, half-width
  // either side; each next one from the last's back edge, two units behind.
  const CEnemyEffectCommon* first = segments()[0];
  EXPECT_NEAR(first->billboardBlock.corners[0][0], -0.5f, 1e-5f);
  EXPECT_NEAR(first->billboardBlock.corners[1][0], 0.5f, 1e-5f);
  EXPECT_NEAR(first->billboardBlock.corners[0][2], 0.5f, 1e-5f);
  EXPECT_NEAR(first->billboardBlock.corners[3][2], 0.5f - 2.0f, 1e-5f);
  EXPECT_NEAR(segments()[1]->billboardBlock.corners[0][2], 0.5f - 2.0f, 1e-5f);
  for (const CEnemyEffectCommon* s : segments()) EXPECT_EQ(s->billboardBlock.colour1[0], 0.0f);

  gRibbonPulseFlag = 1;
  for (int i = 0; i < 200; ++i) UpdateObjects();
  EXPECT_GT(segments()[3]->billboardBlock.colour1[0], 0.2f);
  KillObject(&carrier);
  // A single update has to end the head and its eight segments together once the carrier is dead.
  UpdateObjects();
  EXPECT_FALSE(head);
  EXPECT_TRUE(segments().empty());
}

// Which kinds the setting removes as they are made: those never draw, and
// nothing they would have drawn from the random generators matters to a
// replay, which runs on the gameplay generator alone.
TEST_F(CommonEffect, SimpleEffectsRemoveTheDecorativeKindsAndNeverTouchTheGameplayGenerator) {
  const auto spawnAll = [](CEnemyGlobal* parent) {
    for (int32_t kind = 0; kind <= 35; ++kind) MakeEffect(kind, parent, {0.5f, 0, 1}, {0.05f, 0, 0.1f}, 1, 1.0f);
  };
  uint32_t generatorAfter[2] = {};
  for (const int32_t simple : {0, 1}) {
    SCOPED_TRACE(simple);
    SimpleEffects setting(simple);
    // Both passes start from the same seed. Otherwise the states compared at the end would differ
    // whatever the effects did.
    gGameRandom = LcgRandom(7);
    auto& parent = *new Probe("parent");
    parent.glowLevel = 3;  // the attached glow throws sparks at this level
    parent.workFloat[0] = 1.0f;
    gPlayer = &parent;
    spawnAll(&parent);
    std::vector<int32_t> alive;
    for (CEnemyGlobal* o : gObjectListB) {
      const auto* e = dynamic_cast<CEnemyEffectCommon*>(o);
      // A kind the setting removes is dead as soon as it is made but may still be in the list
      // until the next update, so being listed isn't enough to count as alive.
      if (e != nullptr && !e->IsDead()) alive.push_back(e->kind);
    }
    for (int32_t kind = 0; kind <= 35; ++kind) {
      const bool removed = kind == 13 || kind == 14 || kind == 15 || kind == 17 || kind == 18 || kind == 19 ||
                           (kind >= 26 && kind <= 29) || kind == 32 || kind == 35;
      EXPECT_EQ(CEnemyEffectCommon::RemovedBySimpleEffects(kind), removed) << kind;
      const bool isAlive = std::find(alive.begin(), alive.end(), kind) != alive.end();
      EXPECT_EQ(isAlive, simple == 0 || !removed) << kind;
    }
    // The spark source throws its streaks in this first move, so they are counted right after it,
    // before they can fade.
    UpdateObjects();
    int streaks = 0;
    for (CEnemyGlobal* o : gObjectListB) {
      const auto* e = dynamic_cast<CEnemyEffectCommon*>(o);
      streaks += e != nullptr && e->kind == kEffectStreak ? 1 : 0;
    }
    EXPECT_EQ(streaks, simple == 0 ? 1 + 8 : 0);  // one made here, the spark source's fan of eight
    for (int i = 0; i < 100; ++i) UpdateObjects();
    generatorAfter[simple] = gGameRandom.State();
    gPlayer = nullptr;
    DestroyAllObjects();
  }
  // Twelve of the kinds live in only one of the two passes. If one of them drew from the gameplay
  // generator, the two states would part here, and a replay would depend on the player's setting.
  EXPECT_EQ(generatorAfter[0], generatorAfter[1]);
}

}  // namespace
}  // namespace combat_test::enemy_effect_common_test
