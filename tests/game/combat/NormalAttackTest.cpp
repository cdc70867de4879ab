/*
 * Fires bullets of each kind into a test world, steps that world one frame at a time and compares
 * the result with worked figures: path, speed, removal, hit words, boxes and pictures. A bullet
 * comes with a separate look object that draws it and, for some kinds, a second damage box, so
 * checks on one often read the others. The object lists, the recorded drawings and the game state
 * are shared, so loops destroy all objects between cases and clear the drawings before the update
 * they inspect.
 */
#include <cmath>
#include <vector>

#include "game/combat/EnemyDamageObject.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameConstants.h"
#include "tests/game/combat/CombatWorld.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/ObjectQueries.h"

namespace combat_test {
namespace {

using core_test::Probe;

class NormalAttack : public CombatWorld {
 protected:
  // Returns a plain pointer that the test must not delete: the object joins the world's lists and
  // ends in an update or in DestroyAllObjects. Where a bullet may vanish during an update, the
  // tests hold an ObjectRef, which turns false instead of dangling.
  static CENormalAttack* Fire(int32_t kind, float x, float z, float heading, float speed) {
    auto* bullet = new CENormalAttack(kind, x, z, heading, speed);
    EXPECT_NE(bullet, nullptr);
    return bullet;
  }
  // Searches by parent, so it finds the right look even with several bullets alive. It gives null
  // once the look has faded away, and also for a bullet that has none.
  static CEDispNormalAttack* LookOf(const CENormalAttack* bullet) {
    for (CEDispNormalAttack* look : harness::FindObjects<CEDispNormalAttack>()) {
      if (GetParent(look) == bullet) return look;
    }
    return nullptr;
  }
  // A hitter that overlaps the whole field and records the targets it saw.
  Probe* Scanner() {
    auto* scanner = new Probe("scanner");
    scanner->listChoice = 0;
    scanner->halfExtentX = scanner->halfExtentZ = 30.0f;
    return scanner;
  }
};

TEST_F(NormalAttack, FliesAlongItsHeadingAtItsSpeed) {
  struct Case {
    float heading, speed;
    float vx, vz;  // expected velocity
  };
  // Headings count in half turns, so the velocity is speed times (sin, cos) of heading times pi:
  // 0.5 gives (0.1, 0). The last row shows that a negative speed is raised to 0.001 rather than
  // flying backwards: along heading 1.0 that is -0.001 in z.
  const Case cases[] = {
      {0.0f, 0.1f, 0.0f, 0.1f},    // toward +z
      {0.5f, 0.1f, 0.1f, 0.0f},    // toward +x
      {1.0f, 0.1f, 0.0f, -0.1f},   // toward -z
      {0.0f, 0.0f, 0.0f, 0.001f},  // never slower than 0.001
      {1.0f, -0.5f, 0.0f, -0.001f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " speed " << c.speed);
    auto* bullet = Fire(0, 1.0f, 2.0f, c.heading, c.speed);
    for (int frame = 1; frame <= 3; ++frame) {
      UpdateObjects();
      EXPECT_NEAR(bullet->GetX(), 1.0f + frame * c.vx, 1e-5f);
      EXPECT_NEAR(bullet->GetZ(), 2.0f + frame * c.vz, 1e-5f);
      EXPECT_EQ(bullet->GetY(), 0.0f);
    }
    DestroyAllObjects();
  }
}

// The difficulty's speed bonus is 0 on every difficulty: a bullet flies at
// the speed it was fired at (0.001 at the least) and keeps it as fired.
TEST_F(NormalAttack, SpeedAsFiredByDifficulty) {
  for (int32_t difficulty : {0, 1, 2}) {
    SCOPED_TRACE(harness::DifficultyName(difficulty));
    // Set before firing, so that a bonus applied at construction would show in the figures as well
    // as one applied in flight.
    gGameState->rankingCategory = difficulty;
    std::vector<float> asFired, flying, moved;
    for (float given : {0.2f, 0.55f, 0.0f}) {
      auto* bullet = Fire(0, 0.0f, 0.0f, 0.0f, given);
      // Both speeds are read before the first update, so they show what the constructor stored.
      // The bullet starts at z = 0 with heading 0, so its z after one update is the distance of
      // that move.
      asFired.push_back(bullet->initialSpeed);
      flying.push_back(bullet->workFloat[1]);
      UpdateObjects();
      moved.push_back(bullet->GetZ());
      DestroyAllObjects();
    }
    EXPECT_TRUE(harness::FiguresNear(asFired, {0.2f, 0.55f, 0.001f})) << "the speeds as fired (0.2, 0.55 and 0)";
    EXPECT_TRUE(harness::FiguresNear(flying, {0.2f, 0.55f, 0.001f})) << "the speeds they fly at";
    EXPECT_TRUE(harness::FiguresNear(moved, {0.2f, 0.55f, 0.001f}, 1e-6f)) << "how far each flew in its first move";
  }
}

// Each move takes 0.0075 off the speed. From 0.24, 18 moves leave 0.105, still above the floor;
// the 19th would give 0.0975 and is held at 0.1.
TEST_F(NormalAttack, DeceleratingKindsSlowToTheirFloorOnThe19thMove) {
  for (int32_t kind : {4, 5, 6, 7, 14, 15, 16, 17}) {
    SCOPED_TRACE(kind);
    // Heading 0.8 lies on no axis, so both velocity components are nonzero and the exact
    // comparison below tests each of them.
    auto* bullet = Fire(kind, 0.0f, 0.0f, 0.8f, 0.24f);
    for (int move = 1; move <= 25; ++move) {
      UpdateObjects();
      const float speed = bullet->workFloat[1];
      if (move < 19) {
        EXPECT_NEAR(speed, 0.24f - 0.0075f * move, 1e-6f) << move;
        EXPECT_GT(speed, 0.1f) << move;
      } else {
        EXPECT_FLOAT_EQ(speed, 0.1f) << move;
      }
      // Along the heading at the new speed, to the bit as turning (0, 0, speed) gives it.
      plat::Vector3 v;
      zet::RotateVector({0.0f, 0.8f * kPi, 0.0f}, &v, {0.0f, 0.0f, speed});
      EXPECT_EQ(bullet->velocityX, v.x);
      EXPECT_EQ(bullet->velocityZ, v.z);
    }
    DestroyAllObjects();
  }
}

TEST_F(NormalAttack, ConstantKindsKeepTheirSpeed) {
  for (int32_t kind : {0, 1, 2, 3, 9, 10, 11, 12, 13}) {
    auto* bullet = Fire(kind, 0.0f, 0.0f, 0.0f, 0.2f);
    for (int i = 0; i < 5; ++i) UpdateObjects();
    // Compared exactly, so even a rounding change to the stored speed fails. Five moves of 0.2
    // from z = 0 then give the 1.0 checked next.
    EXPECT_EQ(bullet->workFloat[1], 0.2f) << kind;
    EXPECT_NEAR(bullet->GetZ(), 1.0f, 1e-5f) << kind;
    DestroyAllObjects();
  }
}

// The gain is a sixteenth of the speed it was fired at, 0.16 / 16 = 0.01, and does not compound:
// after 40 moves the speed is 0.56. From the eighth move on, one flash ends for each one added, so
// the count holds at 7.
TEST_F(NormalAttack, HeavyBulletGainsASixteenthEveryFrameAndTrailsOneFlashPerFrame) {
  // z = -8 is as far back as the firing lines accept, and 40 moves cover less than 15 units, so
  // the bullet stays in the field for the whole loop.
  auto* bullet = Fire(kHeavyBullet, 0.0f, -8.0f, 0.0f, 0.16f);
  for (int move = 1; move <= 40; ++move) {
    UpdateObjects();
    EXPECT_NEAR(bullet->workFloat[1], 0.16f + 0.01f * move, 1e-5f) << move;
    // Each flash lasts eight moves, the last of them undrawn.
    EXPECT_EQ(static_cast<int>(harness::CountObjects<CEnemyEffectCommon>()), std::min(move, 7)) << move;
  }
  const auto* flash = harness::FindObject<CEnemyEffectCommon>();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->kind, kEffectFlash);
}

TEST_F(NormalAttack, FiredBeyondTheFiringLinesItIsDroppedOnItsFirstMove) {
  struct Case {
    float x, z;
    bool dropped;
  };
  // Pairs of positions bracket each line, and the accepted values show that 12.5, -12.5, -8 and 10
  // themselves still count as inside.
  const Case cases[] = {
      {0.0f, 10.5f, true},   {0.0f, 10.0f, false}, {12.5f, 0.0f, false}, {12.6f, 0.0f, true},
      {-12.5f, 0.0f, false}, {-12.6f, 0.0f, true}, {0.0f, -8.0f, false}, {0.0f, -8.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    // Kind 3 has a second box, so a surviving bullet leaves two objects in list A, itself and the
    // box, and its look in list B. A dropped one must leave both lists empty.
    ObjectRef<CENormalAttack> bullet(Fire(3, c.x, c.z, 0.0f, 0.1f));
    UpdateObjects();
    EXPECT_EQ(static_cast<bool>(bullet), !c.dropped);
    // Silently: no pop, no sound, and its look and second box go with it.
    EXPECT_EQ(gObjectListA.size(), c.dropped ? 0u : 2u);
    EXPECT_EQ(gObjectListB.size(), c.dropped ? 0u : 1u);
    EXPECT_EQ(gSoundEffectRequests[kSeExplodeBoss].playRequest, 0);
    DestroyAllObjects();
  }
  // The lines only hold for the first move.
  ObjectRef<CENormalAttack> bullet(Fire(0, 0.0f, 9.95f, 0.0f, 0.1f));
  for (int i = 0; i < 5; ++i) UpdateObjects();
  EXPECT_TRUE(bullet);
}

TEST_F(NormalAttack, LeavingTheClipBoxMakesItHarmlessForGoodAndRemovesItAfter120FramesOutside) {
  // After move n, x is 12 + 0.5n: exactly 20 after 16 moves and 20.5 after 17. The test of the box
  // comes before the step, so the bullet turns harmless on move 18.
  auto* bullet = Fire(10, 12.0f, 0.0f, 0.5f, 0.5f);
  ObjectRef<CENormalAttack> ref(bullet);
  ObjectRef<CEDispNormalAttack> look(LookOf(bullet));
  // Without this, the final check that the look is gone would also pass if there had never been
  // one.
  ASSERT_TRUE(look);
  // Past x = 20 after its 17th move; the next move finds it outside.
  for (int move = 1; move <= 18; ++move) {
    UpdateObjects();
    EXPECT_EQ(bullet->Harmless(), move == 18) << move;
    EXPECT_EQ(bullet->hitFlags.Any(), move < 18) << move;
  }
  // Back inside it stays harmless.
  bullet->velocityX = -0.5f;
  for (int i = 0; i < 5; ++i) UpdateObjects();
  EXPECT_LT(bullet->GetX(), 20.0f);
  EXPECT_TRUE(bullet->Harmless());
  EXPECT_FALSE(bullet->hitFlags.Any());
  // Parked outside: removed on its 121st frame there in a row. The look
  // has long faded.
  bullet->velocityX = 0.0f;
  bullet->modelBlock.x = 21.0f;
  // The frames spent outside before the return do not count towards the limit, or the removal
  // would come before frame 121. Only the reference is read here, since the plain pointer is dead
  // after that frame.
  for (int frame = 1; frame <= 121; ++frame) {
    UpdateObjects();
    ASSERT_EQ(static_cast<bool>(ref), frame < 121) << frame;
  }
  EXPECT_FALSE(look);
}

TEST_F(NormalAttack, OnlyTheInvisibleKindStaysOutOfTheTargetList) {
  Probe* scanner = Scanner();
  // All kinds share one spot at the lowest speed, so they stay well inside the scanner's box, and
  // the expected list follows the order of firing.
  for (int32_t kind = 0; kind < kNormalAttackKinds; ++kind) Fire(kind, 0.0f, 0.0f, 0.0f, 0.001f);
  UpdateObjects();
  std::vector<int32_t> targets;
  for (CEnemyGlobal* o : scanner->seenTargets) {
    // The cast passes over targets that are not bullets themselves.
    if (auto* bullet = dynamic_cast<CENormalAttack*>(o)) targets.push_back(bullet->kind);
  }
  EXPECT_EQ(targets, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17}));
}

TEST_F(NormalAttack, HitWordsAndBoxesByKind) {
  struct Row {
    std::vector<int32_t> kinds;
    int32_t shotHit, blastHit, third;
    int32_t destructionClass;
    float halfExtent;  // x, and y and z but for the invisible kind
    bool secondBox;
  };
  // Kinds 4 to 7 and 14 to 17 share rows with 0 to 3 and 10 to 13: they differ in slowing down,
  // not in how they are hit. Kinds from 10 up also take damage from shots, while kind 8 takes none
  // from shots or blasts.
  const Row rows[] = {
      {{0, 1, 4, 5}, kHitNone, kHitTakesDamage, kHitTakesDamage, kDestroyBullet, 0.05f, false},
      {{2, 6}, kHitNone, kHitTakesDamage, kHitTakesDamage, kDestroyBullet, 0.1f, false},
      {{3, 7}, kHitNone, kHitTakesDamage, kHitTakesDamage, kDestroyBullet, 0.05f, true},
      {{8}, kHitNone, kHitNone, kHitNone, kDestroyBullet, 0.3f, false},
      {{9}, kHitNone, kHitTakesDamage, kHitTakesDamage, kDestroyBullet, 0.0f, false},
      {{10, 11, 14, 15}, kHitTakesDamage, kHitTakesDamage, kHitTakesDamage, kDestroyLargeBullet, 0.05f, false},
      {{12, 16}, kHitTakesDamage, kHitTakesDamage, kHitTakesDamage, kDestroyLargeBullet, 0.1f, false},
      {{13, 17}, kHitTakesDamage, kHitTakesDamage, kHitTakesDamage, kDestroyLargeBullet, 0.05f, true},
  };
  for (const Row& row : rows) {
    for (int32_t kind : row.kinds) {
      SCOPED_TRACE(kind);
      auto* b = Fire(kind, 0.0f, 0.0f, 0.5f, 0.1f);
      EXPECT_EQ(b->hitFlags.shotHit, row.shotHit);
      EXPECT_EQ(b->hitFlags.blastHit, row.blastHit);
      EXPECT_EQ(b->hitFlags.third, row.third);
      EXPECT_EQ(b->hitFlags.playerHarm, kHarmAttack);
      EXPECT_EQ(b->destructionClass, row.destructionClass);
      EXPECT_EQ(b->clearWord, 1);
      EXPECT_EQ(b->chainByte, 0);
      EXPECT_EQ(b->wideClear, 1);
      EXPECT_EQ(b->life, 1);
      EXPECT_EQ(b->halfExtentX, row.halfExtent);
      EXPECT_EQ(b->halfExtentY, kind == kInvisibleBullet ? 0.7f : row.halfExtent);
      // A search by type is enough because one bullet is alive at a time; a box left from the
      // previous kind would break the check.
      auto* box = harness::FindObject<CEnemyDamageObject>();
      ASSERT_EQ(box != nullptr, row.secondBox);
      if (box != nullptr) {
        // Half a unit ahead along the heading (+x), 0.05 each way.
        EXPECT_NEAR(box->GetX(), 0.5f, 1e-6f);
        EXPECT_NEAR(box->GetZ(), 0.0f, 1e-6f);
        EXPECT_EQ(box->halfExtentX, 0.05f);
        EXPECT_EQ(box->halfExtentZ, 0.05f);
        EXPECT_EQ(GetOwner(box), b);
        // The box must follow its owner: for kind 3 the bullet moves to x = 0.1 and the box to
        // 0.6.
        UpdateObjects();
        EXPECT_NEAR(box->GetX(), b->GetX() + 0.5f, 1e-6f);
        EXPECT_EQ(box->hitFlags.playerHarm, kHarmAttack);
        EXPECT_EQ(box->hitFlags.shotHit, row.shotHit);
      }
      DestroyAllObjects();
    }
  }
}

TEST_F(NormalAttack, LooksByKind) {
  struct Row {
    std::vector<int32_t> kinds;
    int32_t baseCell;
    float scale;
    zet::BillboardForm form;
    int32_t blendMode;
  };
  const Row rows[] = {
      {{0, 4}, 32, 1.1f, zet::BillboardForm::kFacingInParent, zet::kBlendAlpha},
      {{1, 5}, 40, 1.25f, zet::BillboardForm::kFacingInParent, zet::kBlendAlpha},
      {{2, 6}, 48, 1.35f, zet::BillboardForm::kFacingInParent, zet::kBlendAlpha},
      {{3, 7}, 56, 1.0f, zet::BillboardForm::kRotated, zet::kBlendAlpha},
      {{8}, 1, 1.0f, zet::BillboardForm::kFacingInParent, zet::kBlendAdd},
      {{10, 14}, 36, 0.88f, zet::BillboardForm::kFacingInParent, zet::kBlendAlpha},
      {{11, 15}, 44, 1.0f, zet::BillboardForm::kFacingInParent, zet::kBlendAlpha},
      {{12, 16}, 52, 1.08f, zet::BillboardForm::kFacingInParent, zet::kBlendAlpha},
      {{13, 17}, 60, 1.0f, zet::BillboardForm::kRotated, zet::kBlendAlpha},
  };
  for (const Row& row : rows) {
    for (int32_t kind : row.kinds) {
      SCOPED_TRACE(kind);
      Fire(kind, 0.0f, 0.0f, 0.0f, 0.001f);
      drawn.Clear();
      // One update is enough to read the base cell, since the animation does not reach its second
      // cell until the second frame.
      UpdateObjects();
      ASSERT_FALSE(drawn.billboards.empty());
      const DrawnBillboard& look = drawn.billboards.front();  // list B: the look before its trail
      EXPECT_EQ(look.form, row.form);
      EXPECT_EQ(look.block.texture, CombatSink::Fake<zet::CzetTexture>(33));
      EXPECT_EQ(look.block.patternCell, row.baseCell);
      EXPECT_EQ(look.block.scaleX, row.scale);
      EXPECT_EQ(look.block.scaleY, row.scale);
      EXPECT_EQ(look.block.blendMode, row.blendMode);
      EXPECT_EQ(look.block.fog, 0);
      DestroyAllObjects();
    }
  }
  // The invisible kind has no picture at all.
  Fire(kInvisibleBullet, 0.0f, 0.0f, 0.0f, 0.1f);
  // Drops what the last kind drew, so that an empty list speaks for this bullet alone.
  drawn.Clear();
  UpdateObjects();
  EXPECT_TRUE(drawn.billboards.empty());
}

TEST_F(NormalAttack, LookSitsTwoUnitsInFrontOfItsBulletAndCyclesItsCellsOver8Frames) {
  gCameraEye = kDefaultEye;
  auto* bullet = Fire(0, 3.0f, 1.0f, 0.5f, 0.1f);
  for (int frame = 1; frame <= 16; ++frame) {
    drawn.Clear();
    UpdateObjects();
    ASSERT_EQ(drawn.billboards.size(), 1u);
    const zet::BillboardDrawBlock& b = drawn.billboards[0].block;
    // Integer division holds each of the four cells for two frames: frame 1 shows 32, frames 2 and
    // 3 show 33, frames 6 and 7 show 35, and frame 8 is back at 32. Sixteen frames cover the cycle
    // twice.
    EXPECT_EQ(b.patternCell, 32 + (frame % 8) / 2) << frame;
    const plat::Vector3 at = bullet->GetPosition();
    const plat::Vector3 toEye{gCameraEye.x - at.x, gCameraEye.y - at.y, gCameraEye.z - at.z};
    const float length = std::sqrt(toEye.x * toEye.x + toEye.y * toEye.y + toEye.z * toEye.z);
    EXPECT_NEAR(b.x, at.x + 2.0f * toEye.x / length, 1e-5f) << frame;
    EXPECT_NEAR(b.y, at.y + 2.0f * toEye.y / length, 1e-5f) << frame;
    EXPECT_NEAR(b.z, at.z + 2.0f * toEye.z / length, 1e-5f) << frame;

    // To the bit where the general placement in the parent would put it.
    CEDispNormalAttack* look = LookOf(bullet);
    // Keeps a copy of the look's own result, because the block is now overwritten with an offset
    // relative to the bullet and run through the base class placement. The qualified call picks
    // that version even if the look's class overrides it.
    const zet::BillboardDrawBlock placed = look->billboardBlock;
    plat::Vector3 offset;
    zet::GetAimVector(gCameraEye, at, &offset, 2.0f);
    look->billboardBlock.x = offset.x;
    look->billboardBlock.y = offset.y;
    look->billboardBlock.z = offset.z;
    look->CEnemyRenderBB::ApplyParentTransform();
    const zet::BillboardDrawBlock& general = look->billboardBlock;
    EXPECT_EQ(general.x, placed.x);
    EXPECT_EQ(general.y, placed.y);
    EXPECT_EQ(general.z, placed.z);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) EXPECT_EQ(general.world.m[r][c], placed.world.m[r][c]) << r << c;
    }
    // Must follow the comparisons, since the other name refers to this same block. It also lets
    // the next frame start from the look's own state.
    look->billboardBlock = placed;
  }
}

TEST_F(NormalAttack, HarmlessBulletsLookFadesFrom255ToNothingIn32Frames) {
  auto* bullet = Fire(2, 0.0f, 0.0f, 0.0f, 0.001f);
  ObjectRef<CEDispNormalAttack> look(LookOf(bullet));
  UpdateObjects();
  EXPECT_EQ(look->alpha, 255);
  // Marks the bullet harmless by hand, which starts the fade without flying it out of the clip
  // box.
  bullet->workInt[29] = 1;
  for (int frame = 1; frame <= 32; ++frame) {
    drawn.Clear();
    UpdateObjects();
    // Alpha drops by 8 a frame: 247 after the first and 7 after the 31st. The 32nd step would pass
    // below zero, so the look is removed and draws nothing.
    if (frame < 32) {
      ASSERT_EQ(drawn.billboards.size(), 1u) << frame;
      EXPECT_FLOAT_EQ(drawn.billboards[0].block.colour1[3], static_cast<float>(255 - 8 * frame) / 255.0f) << frame;
    } else {
      EXPECT_TRUE(drawn.billboards.empty());
      EXPECT_FALSE(look);
    }
  }
}

TEST_F(NormalAttack, SpinningKindsTurnAndNeedlesPointAlongTheirHeading) {
  auto* spinner = Fire(11, -3.0f, 0.0f, 0.0f, 0.001f);
  auto* needle = Fire(13, 3.0f, 0.0f, 0.5f, 0.001f);
  for (int i = 0; i < 3; ++i) UpdateObjects();
  // The spin is 0.1 a frame, so three frames give 0.3.
  EXPECT_NEAR(LookOf(spinner)->billboardBlock.roll, 0.3f, 1e-6f);

  const CEDispNormalAttack* look = LookOf(needle);
  EXPECT_EQ(look->billboardKind, 1);
  EXPECT_EQ(look->billboardBlock.roll, 0.0f);
  // Corners 0 and 1 form the front edge, 2 and 3 the back one. The needle's direction lies in
  // these corners, which is why its roll stays 0.
  const auto& c = look->billboardBlock.corners;
  // The front edge is 2.4 ahead of the back edge along +x, and the quad is
  // centred on the look.
  for (int axis = 0; axis < 3; ++axis) {
    const float front = (c[0][axis] + c[1][axis]) / 2, back = (c[2][axis] + c[3][axis]) / 2;
    EXPECT_NEAR(front - back, axis == 0 ? 2.4f : 0.0f, 1e-5f) << axis;
  }
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre of the quad.
  EXPECT_NEAR((c[0][0] + c[2][0]) / 2, look->billboardBlock.x, 1e-5f);
  EXPECT_NEAR((c[0][2] + c[2][2]) / 2, look->billboardBlock.z, 1e-5f);
  // Across: as wide as 1.2 when the camera looks straight down on it.
  EXPECT_NEAR(c[0][2] - c[1][2], 1.2f, 0.1f);
}

}  // namespace
}  // namespace combat_test
