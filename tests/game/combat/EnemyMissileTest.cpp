// The enemy missiles and their smoke: what each kind is made as, how the
// kinds fly, burst and land, and the puffs of the smoke chain.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "game/combat/EnemyMissile.h"
#include "game/combat/MissileSmoke.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/SpAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameConstants.h"
#include "tests/game/combat/CombatWorld.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/ObjectQueries.h"

namespace combat_test {
namespace {

using core_test::Probe;

// The kinds of the explosions on the field, in update order.
std::vector<int32_t> Explosions() {
  std::vector<int32_t> kinds;
  for (const CEnemyExplode* e : harness::FindObjects<CEnemyExplode>()) kinds.push_back(e->Kind());
  return kinds;
}

// Every test here drives real missiles through UpdateObjects() and reads their public work fields.
// A heading is counted in half-turns: 0 points up the field toward +z, 0.5 toward +x, 1 down the
// field and 1.5 toward -x, so a heading times pi is an angle in radians.
class Missiles : public CombatWorld {
 protected:
  // gPlayer is a global that Ship() points at a probe of this test's world. It is cleared before
  // the base class takes the world down, or the next test would start with the old pointer.
  void TearDown() override {
    gPlayer = nullptr;
    CombatWorld::TearDown();
  }
  // The defaults put the missile at z 8 flying down the field, so a test that cares only about the
  // kind can leave them out. The result is a raw pointer to an object the world updates and
  // removes. A test that may outlast the missile has to watch it through an ObjectRef and must not
  // read the pointer after it is gone.
  static CEneyMissile* Make(int32_t kind, plat::Vector3 at = {0.0f, 0.0f, 8.0f}, float heading = 1.0f,
                            float speed = 0.3f, float turn = 0.02f) {
    return new CEneyMissile(kind, at.x, at.y, at.z, heading, speed, turn);
  }
  // Stands a plain probe in for the player, with nothing but its position filled in. A second call
  // only redirects gPlayer and leaves the earlier probe on the field, so the loops below call
  // DestroyAllObjects() between their rows.
  Probe* Ship(plat::Vector3 at) {
    auto* ship = new Probe("ship");
    ship->modelBlock.x = at.x;
    ship->modelBlock.y = at.y;
    ship->modelBlock.z = at.z;
    gPlayer = ship;
    return ship;
  }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) UpdateObjects();
  }
  // Frames until the object is killed, at most `limit`.
  static int FramesUntilGone(CEnemyGlobal* o, int limit) {
    // The reference is taken before the first update, because `o` itself may not be touched once
    // the object is gone. Frames count from 1: a result of 24 means it was still live after 23
    // updates.
    const ObjectRef<> ref(o);
    for (int frame = 1; frame <= limit; ++frame) {
      UpdateObjects();
      if (ref.Live() == nullptr) return frame;
    }
    // No expected count is negative, so a missile that outlives the limit fails the caller's
    // comparison instead of passing as a long life.
    return -1;
  }
};

TEST_F(Missiles, EachKindIsMadeWithItsLifeBoxScaleAndSmoke) {
  struct Case {
    int32_t kind, life;
    float halfExtent, scale;
    size_t puffs;
  };
  // The columns are kind, life, half extent, scale and smoke puffs. No frame runs between making a
  // missile and checking it, so these are the values its construction leaves behind.
  for (const Case& c : {Case{0, 20, 0.25f, 1.0f, 22}, Case{3, 5, 0.25f, 1.0f, 22}, Case{4, 50, 0.4f, 1.5f, 22},
                        Case{7, 35, 0.25f, 1.0f, 22}, Case{8, 35, 0.0f, 1.0f, 22}, Case{9, 5, 0.25f, 1.0f, 0},
                        Case{12, 1, 0.0f, 1.0f, 0}}) {
    SCOPED_TRACE(c.kind);
    const CEneyMissile* m = Make(c.kind);
    EXPECT_EQ(m->life, c.life);
    EXPECT_EQ(m->halfExtentX, c.halfExtent);
    // The last row's kind, 12, is compared on its x extent alone.
    if (c.kind <= 9) {
      EXPECT_EQ(m->halfExtentY, c.halfExtent);
    }
    EXPECT_EQ(m->modelBlock.scale, c.scale);
    EXPECT_EQ(harness::CountObjects<CEneyMissileSmoke01>(), c.puffs);
    EXPECT_EQ(m->hitFlags.shotHit, kHitTakesDamage);
    EXPECT_EQ(m->hitFlags.playerHarm, kHarmAttack);
    EXPECT_EQ(m->homingTarget, 1);
    // The puffs are counted over the whole field, so each row has to start on an empty one.
    // Without this the second row would find its own 22 puffs and the 22 of the first.
    DestroyAllObjects();
  }
}

TEST_F(Missiles, EveryKindLightsAGlowOnItsTailOnce) {
  // The loop steps through the kinds as plain integers, so it relies on the constants from homing
  // to quick being consecutive.
  for (int32_t kind = kMissileHoming; kind <= kMissileQuick; ++kind) {
    SCOPED_TRACE(kind);
    // The kind that comes out of the ground starts at y -3, below the play plane; the others start
    // on it.
    const CEneyMissile* m = Make(kind, {0.0f, kind == kMissileFromGround ? -3.0f : 0.0f, 3.0f});
    // Three frames rather than one, so that a glow lit again on each update would show up as a
    // count of 3.
    Run(3);
    EXPECT_EQ(harness::CountObjects<CEnemyEffectCommonParent>(kHolderGlowAnchor), 1u);
    EXPECT_EQ(m->glowLevel, 1);
    DestroyAllObjects();
  }
}

TEST_F(Missiles, HeadingWrapsIntoZeroToTwo) {
  struct Case {
    float heading, wrapped;
  };
  // A heading outside the range is moved by one full circle of 2: -0.2 + 2 = 1.8 and 2.3 - 2 =
  // 0.3. Exactly 2.0 is left alone, so both 0 and 2 can occur although they point the same way.
  for (const Case& c : {Case{-0.2f, 1.8f}, Case{2.3f, 0.3f}, Case{2.0f, 2.0f}, Case{1.0f, 1.0f}}) {
    CEneyMissile* m = Make(kMissileStraight, {0.0f, 0.0f, 0.0f}, c.heading);
    UpdateObjects();
    EXPECT_NEAR(m->workFloat[kMissileHeading], c.wrapped, 1e-6f) << c.heading;
    EXPECT_NEAR(m->modelBlock.yaw, c.wrapped * kPi + 0.0f, 1e-5f);
    DestroyAllObjects();
  }
}

// One kind launched at a heading, after some frames: the heading it faces
// (its yaw that heading in half-turns) and its pitch.
struct Facing {
  const char* name;
  int32_t kind;
  float launchHeading;
  // Where the missile starts and where the ship stands.
  plat::Vector3 at, ship;
  int frames;
  // The expected values once the frames have run. The heading is in half-turns, the pitch in
  // radians.
  float heading, pitch;
};

// The signature is the one EXPECT_PRED_FORMAT2 calls: the two unnamed strings are the source text
// of the arguments and go unused. All three differences are gathered before the verdict, so one
// failure reports heading, yaw and pitch together.
testing::AssertionResult FacesAsTheRowGives(const char*, const char*, const Facing& row, const CEneyMissile& m) {
  const float heading = m.workFloat[kMissileHeading];
  std::ostringstream wrong;
  if (std::fabs(heading - row.heading) > 1e-4f) wrong << "; heading " << heading << ", not " << row.heading;
  // The yaw is held against the row's heading and not against the missile's own, so a missile that
  // faces its own wrong heading is reported for both.
  if (std::fabs(m.modelBlock.yaw - row.heading * 3.141592f) > 1e-4f)
    wrong << "; yaw " << m.modelBlock.yaw << ", not " << row.heading * 3.141592f;
  if (std::fabs(m.modelBlock.pitch - row.pitch) > 1e-5f)
    wrong << "; pitch " << m.modelBlock.pitch << ", not " << row.pitch;
  // An untouched stream still stands at position 0, which means that no check wrote anything.
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  std::ostringstream message;
  // Each difference starts with "; ". Dropping the first character removes the leading semicolon
  // and keeps the space, so the text reads "faces heading 0.5, not 0.6; yaw ...".
  message << "missile kind " << row.kind << " (" << row.name << ") launched at " << row.launchHeading << ", after "
          << row.frames << " frames faces" << wrong.str().substr(1);
  return testing::AssertionFailure() << message.str();
}

TEST_F(Missiles, EachKindFacesItsHeading) {
  // Three quarters and one quarter of a full turn in radians: 3 x pi / 2 lifts the nose straight
  // up, pi / 2 points it straight down.
  constexpr float kNoseUp = 4.712388f, kNoseDown = 1.570796f;
  constexpr plat::Vector3 kHigh{0.0f, 0.0f, 10.0f}, kBelow{0.0f, 0.0f, -6.0f};
  // Several rows show that the launch heading is not what counts. The scripted missile ends at
  // 1.75 whether launched at 1.0 or 0.3, and the mortar launched at 1.0 faces 0. The dive rows
  // show its aim held within 0.2 of straight down the field: 0.8 for a ship far to the right, 1.2
  // for one far to the left.
  const Facing rows[] = {
      {"homing, leaving the launcher", kMissileHoming, 0.6f, kHigh, kBelow, 10, 0.6f, 0.0f},
      {"snap, before its turn", kMissileSnap, 0.7f, kHigh, kBelow, 30, 0.7f, 0.0f},
      {"straight, never turning", kMissileStraight, 0.4f, kHigh, {6.0f, 0.0f, -6.0f}, 80, 0.4f, 0.0f},
      {"from the ground, rising", kMissileFromGround, 0.6f, {0.0f, -3.0f, 10.0f}, kBelow, 2, 0.0f, kNoseUp},
      // Out of the ground in its second frame: level, down the field.
      {"from the ground, levelled", kMissileFromGround, 0.6f, {0.0f, -0.2f, 10.0f}, kBelow, 2, 1.0f, 0.0f},
      {"heavy", kMissileHeavy, 1.0f, kHigh, {6.0f, 0.0f, -6.0f}, 30, 1.0f, 0.0f},
      {"swoop, set up", kMissileSwoop, 0.7f, kHigh, kBelow, 1, 0.0f, 0.0f},
      {"mortar, climbing", kMortar, 1.0f, kHigh, kBelow, 2, 0.0f, kNoseUp},
      {"mortar, falling", kMortar, 1.0f, kHigh, kBelow, 80, 0.0f, kNoseDown},
      {"dive, the ship below", kMissileDive, 1.0f, kHigh, {0.0f, 0.0f, -6.0f}, 1, 1.0f, 0.0f},
      {"dive, the ship far right", kMissileDive, 1.0f, kHigh, {20.0f, 0.0f, 10.0f}, 1, 0.8f, 0.0f},
      {"dive, the ship far left", kMissileDive, 1.0f, kHigh, {-20.0f, 0.0f, 10.0f}, 1, 1.2f, 0.0f},
      {"scripted, flying", kMissileScripted, 1.0f, {0.0f, 20.0f, 0.0f}, kBelow, 1, 1.75f, 0.392699f},
      {"scripted, exploding far away", kMissileScripted, 0.3f, {0.0f, 20.0f, 0.0f}, kBelow, 100, 1.75f, 0.392699f},
      {"quick, before its turns", kMissileQuick, 0.3f, kHigh, kBelow, 35, 0.3f, 0.0f},
  };
  for (const Facing& row : rows) {
    Ship(row.ship);
    CEneyMissile* m = Make(row.kind, row.at, row.launchHeading);
    // The check after this reads the raw pointer, so a row's frames must end while its missile is
    // still live. The mortar's 80, for example, fall after the 71 or so of its climb and well
    // before it lands.
    Run(row.frames);
    EXPECT_PRED_FORMAT2(FacesAsTheRowGives, row, *m);
    DestroyAllObjects();
  }
}

// The steering kinds turn toward the ship only in their frames (by their
// count before it steps): the homing missile from 20 to 99, the snap from 30
// to 34, the quick one in three bursts of five; the straight one never. The
// ship stands far off, so each of those frames turns it.
TEST_F(Missiles, SteeringKindsTurnOnlyInTheirFrames) {
  struct Case {
    const char* name;
    int32_t kind;
    std::vector<int32_t> turning;
  };
  std::vector<int32_t> homing;
  for (int32_t c = 20; c <= 99; ++c) homing.push_back(c);
  const Case cases[] = {
      {"homing", kMissileHoming, homing},
      {"snap", kMissileSnap, {30, 31, 32, 33, 34}},
      {"straight", kMissileStraight, {}},
      {"quick", kMissileQuick, {35, 36, 37, 38, 39, 45, 46, 47, 48, 49, 55, 56, 57, 58, 59}},
  };
  for (const Case& c : cases) {
    // From the launch point the ship bears about 0.25, which is 0.95 away from the launch heading
    // of 1.2. The homing missile's 80 turns of 0.01 use up only 0.8 of that, so it cannot come to
    // face the ship and stop turning early.
    Ship({1000.0f, 0.0f, 1000.0f});
    // At most 0.01 a frame: the homing one is still turning at its 99th.
    CEneyMissile* m = Make(c.kind, {0.0f, 0.0f, 12.0f}, 1.2f, 0.3f, 0.01f);
    std::vector<int32_t> turned;
    for (int frame = 0; frame < 120; ++frame) {
      // Both values are read before the update, since the update itself steps the count. The
      // frames in the table are therefore the counts the steering code saw.
      const int32_t count = m->workInt[kMissileFrame];
      const float heading = m->workFloat[kMissileHeading];
      UpdateObjects();
      // An exact comparison is meant here: a missile that does not steer leaves its heading
      // untouched, so the smallest change counts as a turn.
      if (m->workFloat[kMissileHeading] != heading) turned.push_back(count);
    }
    EXPECT_EQ(turned, c.turning) << "missile kind " << c.kind << " (" << c.name << ") turned in other frames";
    DestroyAllObjects();
  }
}

TEST_F(Missiles, LaunchedBelowThePlaneItClimbsThenStaysOnIt) {
  // The climb is 0.1 a frame: -0.35, -0.25, -0.15, -0.05, 0.05 and then 0. The start is chosen off
  // the 0.1 grid so that the overshoot and the correction after it can be seen.
  CEneyMissile* m = Make(kMissileHoming, {0.0f, -0.35f, 0.0f});
  std::vector<float> heights;
  for (int i = 0; i < 6; ++i) {
    UpdateObjects();
    heights.push_back(m->GetY());
  }
  EXPECT_NEAR(heights[0], -0.25f, 1e-6f);
  EXPECT_NEAR(heights[2], -0.05f, 1e-6f);
  EXPECT_NEAR(heights[3], 0.05f, 1e-6f);  // one step over, then put back on the plane
  // Exact, unlike the heights above: the missile is placed on the plane rather than arriving there
  // by adding steps, so no rounding is left.
  EXPECT_EQ(heights[4], 0.0f);
  EXPECT_EQ(heights[5], 0.0f);
}

TEST_F(Missiles, HomingMissileGivesUpPastTheShipsLine) {
  Ship({5.0f, 0.0f, -12.0f});
  // Heading down the field, already past z -8 when it starts to steer.
  CEneyMissile* m = Make(kMissileHoming, {0.0f, 0.0f, -7.0f}, 1.0f, 0.3f, 0.02f);
  // These are the frames with counts 0 to 19, the last before steering begins. At the speed of 0.1
  // read below they cover 2 units, from z -7 to -9, which is past the line at -8.
  Run(20);
  EXPECT_EQ(m->workFloat[kMissileHeading], 1.0f) << "no steering while it leaves the launcher";
  EXPECT_NEAR(m->workFloat[kMissileSpeed], 0.1f, 1e-6f);
  // The update at count 20, the first that may steer. The ship is on the +x side, so the turn
  // lowers the heading from 1.0 toward 0.5.
  UpdateObjects();
  EXPECT_LT(m->workFloat[kMissileHeading], 1.0f) << "it turns toward the ship";
  // The count has jumped from about 21 to at least 100. That puts it beyond 99, the last steering
  // frame, which is how the missile stops homing.
  EXPECT_GE(m->workInt[kMissileFrame], 100) << "and, being past z -8, never again";
  const float heading = m->workFloat[kMissileHeading];
  Run(10);
  EXPECT_EQ(m->workFloat[kMissileHeading], heading);
  EXPECT_NEAR(m->workFloat[kMissileSpeed], 0.3f, 1e-6f);
}

TEST_F(Missiles, FromTheGroundItRisesNoseUpThenLevelsAndHomes) {
  Ship({0.0f, 0.0f, -5.0f});
  CEneyMissile* m = Make(kMissileFromGround, {0.0f, -2.2f, 0.0f}, 0.0f, 0.3f);
  UpdateObjects();
  EXPECT_EQ(m->velocityY, 0.5f);
  EXPECT_NEAR(m->modelBlock.pitch, 4.712388f, 1e-6f);
  EXPECT_EQ(m->workInt[kMissileState], 0);
  Run(5);  // y -1.7, ... 0.3: above the plane in the fifth frame's check
  EXPECT_EQ(m->workInt[kMissileState], 1);
  // It was launched at 0.3 but comes out of the ground with a top speed of 0.5.
  EXPECT_EQ(m->workFloat[kMissileTopSpeed], 0.5f);
  EXPECT_EQ(m->modelBlock.pitch, 0.0f);
  EXPECT_EQ(m->GetY(), 0.0f);
}

TEST_F(Missiles, HeavyMissileShotDownBurstsIntoARingOf32AndIsGone24FramesLater) {
  CEneyMissile* m = Make(kMissileHeavy, {1.0f, 0.0f, 3.0f});
  UpdateObjects();
  // Setting the life directly stands in for a hit. The missile notices in its next update and
  // turns into the burst while staying the same object, so `m` remains readable.
  m->life = 0;
  UpdateObjects();
  EXPECT_EQ(m->kind, kMissileBurstHeavy);
  const std::vector<CENormalAttack*> ring = harness::FindObjects<CENormalAttack>(0);
  ASSERT_EQ(ring.size(), 32u);
  for (size_t i = 0; i < ring.size(); ++i) {
    SCOPED_TRACE(i);
    // Fast and slow shots alternate. The spacing of 0.0625 makes 32 x 0.0625 = 2, a full circle:
    // shot 8 leaves at 0.5 and shot 31 at 1.9375. Both checks rely on the shots being found in the
    // order they were made.
    EXPECT_EQ(ring[i]->initialSpeed, i % 2 == 0 ? 0.11f : 0.09f);
    EXPECT_NEAR(ring[i]->workFloat[0], 0.0625f * static_cast<float>(i), 1e-6f);
  }
  EXPECT_EQ(harness::CountObjects<CEnemyEffectCommon>(kEffectHitFlash), 1u);
  EXPECT_TRUE(Explosions().empty()) << "the explosion comes a frame later";
  UpdateObjects();
  ASSERT_FALSE(Explosions().empty());
  EXPECT_EQ(Explosions().front(), kExplosionBurst);
  EXPECT_EQ(m->model, zet::GetDrawSink().ModelSlot(kModelPlaceholder));
  // The update above that brought the explosion was already the first frame of the burst, so 23 of
  // its 24 remain.
  EXPECT_EQ(FramesUntilGone(m, 40), 23) << "24 frames of the burst";
  EXPECT_EQ(harness::CountObjects<CEneyMissileSmoke01>(), 0u) << "the smoke went with it";
}

TEST_F(Missiles, ShotDownMissilesBurstAsKind99) {
  for (int32_t kind : {0, 1, 2, 3, 5, 7, 9}) {
    SCOPED_TRACE(kind);
    CEneyMissile* m = Make(kind);
    UpdateObjects();
    // Below zero rather than at it, as after a hit stronger than the life that was left.
    m->life = -4;
    UpdateObjects();
    EXPECT_EQ(m->kind, kMissileBurst);
    // The full 24 this time, because no frame has run since the update in which the kind changed.
    EXPECT_EQ(FramesUntilGone(m, 40), 24);
    DestroyAllObjects();
  }
  // The mortar and the scripted missile ignore their life.
  for (int32_t kind : {6, 8}) {
    CEneyMissile* m = Make(kind);
    const ObjectRef<> ref(m);
    m->life = 0;
    Run(3);
    EXPECT_EQ(m->kind, kind);
    EXPECT_NE(ref.Live(), nullptr);
    DestroyAllObjects();
  }
}

TEST_F(Missiles, MortarArcsOntoTheShipAndBurstsIntoAPillar) {
  Ship({4.5f, 0.0f, -4.5f});
  CEneyMissile* m = Make(kMortar, {0.0f, 0.0f, 4.5f}, 1.0f, 0.3f);
  const ObjectRef<> ref(m);
  UpdateObjects();  // launched straight up
  // Both stay -1 until they happen. Frames are counted from 1 after the launching update, and the
  // loop's cap of 400 keeps a mortar that does not land from running on.
  int top = -1, landed = -1;
  plat::Vector3 fall{}, atTop{};
  for (int frame = 1; frame < 400 && landed < 0; ++frame) {
    // State and position are taken before the update because they decide what that update does.
    // The frame in which state 1 becomes 2 is thus still checked as climbing, and its velocity is
    // the one the fall keeps.
    const int32_t state = m->workInt[kMissileState];
    const float x = m->GetX(), z = m->GetZ();
    UpdateObjects();
    // Tested before anything else, since `m` may not be read once the mortar has landed.
    if (ref.Live() == nullptr) {
      landed = frame;
    } else if (state == 1) {
      // It closes a 45th of its distance to the ship every frame of its climb.
      EXPECT_NEAR(m->velocityX, (4.5f - x) / 45.0f, 1e-6f) << frame;
      EXPECT_NEAR(m->velocityZ, (-4.5f - z) / 45.0f, 1e-6f) << frame;
      if (m->workInt[kMissileState] == 2) {
        top = frame;
        fall = {m->velocityX, 0.0f, m->velocityZ};
        atTop = m->GetPosition();
        EXPECT_EQ(harness::CountObjects<CEnemyEffectCommon>(kEffectShipSight), 1u) << "the sight marks the fall";
      }
    } else if (state == 2) {
      EXPECT_EQ(m->velocityX, fall.x) << "it keeps its last horizontal velocity";
      EXPECT_EQ(m->velocityZ, fall.z);
      EXPECT_NEAR(m->modelBlock.pitch, kPi / 2, 1e-6f);
    }
  }
  EXPECT_NEAR(top, 71, 1) << "cos of its phase reaches 0";
  EXPECT_NEAR(landed - top, top, 3) << "and falls about as long";
  const CESpecialAttack* pillar = harness::FindObject<CESpecialAttack>(kSpecialPillar);
  ASSERT_NE(pillar, nullptr);
  EXPECT_EQ(pillar->billboardBlock.y, 0.0f);
  // The fall moves it sideways once a frame, except in the frame it lands in, hence the minus 1.
  // At a sideways speed of about 0.02 the tolerance is worth two or three frames.
  EXPECT_NEAR(pillar->billboardBlock.x, atTop.x + fall.x * static_cast<float>(landed - top - 1), 0.05f);
  EXPECT_EQ(gSoundEffectRequests[kSeExplode3].playRequest, 1);
}

TEST_F(Missiles, SwoopClimbsSteersThenSpeedsUpAlongItsHeadingWithoutLimit) {
  Ship({2.0f, 0.0f, -5.0f});
  CEneyMissile* m = Make(kMissileSwoop, {0.0f, -1.0f, 8.0f}, 1.0f, 0.3f, 0.02f);
  Run(2);  // set up, then the ship is below its line
  ASSERT_EQ(m->workInt[kMissileState], 2);
  Run(43);  // 44 frames of swoop in all
  EXPECT_EQ(m->workInt[kMissileState], 2);
  // GetZ() less the velocity is the position before the move, so this reads (12 - old z) / 32. The
  // missile eases toward z 12: from z 8 the step would be 4 / 32 = 0.125.
  EXPECT_NEAR(m->velocityZ, (12.0f - m->GetZ() + m->velocityZ) * 0.03125f, 1e-5f) << "it steers its own velocity";
  UpdateObjects();
  ASSERT_EQ(m->workInt[kMissileState], 3);
  // Two updates, then 43, then one more: the count steps once in each and does not restart with
  // the state.
  EXPECT_EQ(m->workInt[kMissileFrame], 46);
  for (int frame = 0; frame < 30; ++frame) {
    const float speed = m->workFloat[kMissileSpeed];
    UpdateObjects();
    EXPECT_NEAR(m->workFloat[kMissileSpeed], speed + 0.01f, 1e-5f) << frame;
    const float h = m->workFloat[kMissileHeading] * 3.141592f;
    // Sine for x and cosine for z is what makes heading 0 point up the field and 0.5 point to +x.
    EXPECT_NEAR(m->velocityX, m->workFloat[kMissileSpeed] * std::sin(h), 1e-5f) << frame;
    EXPECT_NEAR(m->velocityZ, m->workFloat[kMissileSpeed] * std::cos(h), 1e-5f) << frame;
  }
  // Thirty frames add 0.3, so any speed above 0.2 on entering this state ends beyond 0.5.
  EXPECT_GT(m->workFloat[kMissileSpeed], 0.5f) << "past the clamp of the other kinds";
}

TEST_F(Missiles, ScriptedMissileIsNeverHitNorRemovedAndExplodesFarAway) {
  CEneyMissile* m = Make(kMissileScripted, {0.0f, 20.0f, 0.0f});
  EXPECT_EQ(m->halfExtentX, 0.0f);
  // At 0.75 a frame it passes x -50 in its 68th frame, far outside the field.
  Run(67);
  EXPECT_EQ(m->workInt[kMissileState], 1);
  EXPECT_TRUE(Explosions().empty());
  // Cleared just before the frame of the explosion, so that the request seen below must have been
  // made in that one update.
  gSoundEffectRequests[kSeExplode3].playRequest = 0;
  UpdateObjects();
  EXPECT_EQ(m->workInt[kMissileState], 2);
  const std::vector<int32_t> blasts = Explosions();
  EXPECT_EQ(std::count(blasts.begin(), blasts.end(), kExplosionBlast), 2);
  EXPECT_EQ(gSoundEffectRequests[kSeExplode3].playRequest, 1) << "sound 2 with its two blasts";
  EXPECT_EQ(m->glowLevel, 0);
  // Puffs, twelve at a time, on the even frames of its explosion below 16
  // (its count starts at 1 after the frame it blew up in).
  std::vector<int32_t> puffed;
  std::vector<float> zs;
  for (int i = 0; i < 20; ++i) {
    const int32_t frame = m->workInt[kMissileFrame];
    // Puffs live for several frames, so a plain count would mix old ones with new. The snapshot
    // remembers what existed before the update, and New() returns only what the update added.
    const harness::Snapshot<CEnemyEffectCommon> before;
    UpdateObjects();
    zs.push_back(m->GetZ());
    const size_t made = before.New(harness::OfKind{kEffectSmokePuffFading}).size();
    if (made == 0) continue;
    puffed.push_back(frame);
    EXPECT_EQ(made, 12u) << "frame " << frame << " of its explosion: three places, four puffs each";
  }
  EXPECT_EQ(puffed, (std::vector<int32_t>{2, 4, 6, 8, 10, 12, 14})) << "the frames of its explosion it puffs on";
  // Its velocity all but gone after two frames.
  EXPECT_NEAR(zs[5] - zs[1], -1.0f, 0.01f) << "it drifts down the field 0.25 a frame";
  // The loop used up 20 frames with counts 1 to 20. The update that removes the missile sees count
  // 181, the first past 180, so 161 updates are left.
  EXPECT_EQ(FramesUntilGone(m, 400), 181 - 20) << "gone after frame 180 of its explosion";
}

TEST_F(Missiles, DiveDescendsFastThenSlowOverTheShip) {
  Ship({0.0f, 0.0f, -6.0f});
  CEneyMissile* m = Make(kMissileDive, {0.0f, 0.0f, 10.0f});
  UpdateObjects();
  // 10 - 0.65: the dive has its own descent speed, and the 0.3 given at launch does not set it.
  EXPECT_NEAR(m->GetZ(), 9.35f, 1e-5f);
  Run(6);  // 5.45 after the seventh frame
  const float z = m->GetZ();
  UpdateObjects();
  // The first seven frames cover 7 x 0.65 = 4.55. The eighth moves only 0.15, so the change of
  // pace falls between them.
  EXPECT_NEAR(m->GetZ(), z - 0.15f, 1e-5f);
  EXPECT_GE(m->workFloat[kMissileHeading], 0.8f);
  EXPECT_LE(m->workFloat[kMissileHeading], 1.2f);
}

TEST_F(Missiles, SmokePuffsFadeWidenAndStepDownTheTexture) {
  struct Case {
    int32_t index, alpha;
    float halfWidth;
    int32_t cell;
  };
  // The alpha is 192 - 8 x index, as in 192 - 8 x 15 = 72, and the half width 0.4 + 0.05 x index,
  // as in 0.4 + 0.05 x 21 = 1.45. The cell is 12 at both 2 and 15, then goes from 20 at 16 to 60
  // at 21. Puff 0 gets -1, a cell it does not need since it has no pattern.
  for (const Case& c : {Case{0, 192, 0.4f, -1}, Case{1, 184, 0.45f, 4}, Case{2, 176, 0.5f, 12}, Case{15, 72, 1.15f, 12},
                        Case{16, 64, 1.2f, 20}, Case{21, 24, 1.45f, 60}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(CEneyMissileSmoke01::Alpha(c.index), c.alpha);
    EXPECT_NEAR(CEneyMissileSmoke01::HalfWidth(c.index), c.halfWidth, 1e-6f);
    EXPECT_EQ(CEneyMissileSmoke01::BaseCell(c.index, kMissileSmokeLength), c.cell);
  }
  // 192 - 8 x 23 would be 8, so the floor takes over.
  EXPECT_EQ(CEneyMissileSmoke01::Alpha(23), 16) << "never fainter than 16";

  Make(kMissileStraight, {0.0f, 0.0f, 5.0f}, 1.0f, 0.2f);
  drawn.Clear();
  // Each puff lags two frames behind the one ahead, so the last of the 22 needs about 44 frames
  // before it stands on the flown path. Sixty leaves some to spare.
  Run(60);
  const std::vector<CEneyMissileSmoke01*> puffs = harness::FindObjects<CEneyMissileSmoke01>();
  ASSERT_EQ(puffs.size(), 22u);
  EXPECT_EQ(puffs[0]->pattern, nullptr) << "puff 0 only carries the path";
  EXPECT_EQ(puffs[0]->layer, 1);
  EXPECT_FALSE(puffs[5]->hitFlags.Any());
  // Each puff stands where the one ahead was two frames before (0.2 a
  // frame down the field), set back by 1.25 times the missile's velocity.
  EXPECT_NEAR(puffs[10]->GetZ() - puffs[9]->GetZ(), 2 * 0.2f + 0.25f, 1e-4f);
  EXPECT_NEAR(puffs[1]->GetZ() - puffs[0]->GetZ(), 2 * 0.2f + 0.25f, 1e-4f);
  size_t drawnPuffs = 0;
  // Emptied again so that the list holds the billboards of exactly one frame. Of the 22 puffs all
  // but the patternless puff 0 are expected in it.
  drawn.Clear();
  UpdateObjects();
  for (const DrawnBillboard& b : drawn.billboards) {
    if (b.form == zet::BillboardForm::kRotated) ++drawnPuffs;
  }
  EXPECT_EQ(drawnPuffs, 21u);
}

TEST_F(Missiles, SmokeDiesWithItsMissileInTheSameFrame) {
  CEneyMissile* m = Make(kMissileStraight);
  Run(3);
  KillObject(m);
  // A single update is enough for the whole chain: the puffs do not go one after another, a frame
  // apiece.
  UpdateObjects();
  EXPECT_EQ(harness::CountObjects<CEneyMissileSmoke01>(), 0u);
}

TEST_F(Missiles, ASmokeChainEndsWhereThePoolRunsDry) {
  // The pool's first chunk is refused: no puff at all, the missile flies on.
  SetPoolChunkGate([](std::size_t) { return false; });
  const ObjectRef<> missile(Make(kMissileStraight));
  EXPECT_EQ(harness::CountObjects<CEneyMissileSmoke01>(), 0u);
  Run(3);
  EXPECT_NE(missile.Live(), nullptr);
}

}  // namespace
}  // namespace combat_test
