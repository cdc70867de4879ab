// The beam saber: the swing's blade, after-images and hit boxes, their
// lifetimes, the once-a-frame hit over five boxes, the hit-stop setting and
// the top-multiplier unlock.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/combat/EnemyItem.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "game/player/BeamSaber.h"
#include "game/player/EffectPlayer.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"
#include "tests/game/player/PlayerWorld.h"
#include "tests/game/player/WeaponWorld.h"
#include "tests/harness/GameHarness.h"

namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;
using player_test::MakePart;
using player_test::Target;

// The ORIGINAL armer in play low on the field.
CEnemyPlayer* ArmerShip() {
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -4.0f);
  ship->form = kFormArmer;
  ship->transformBlend = 1.0f;
  return ship;
}

// With the armer button held the ORIGINAL armer swings every 8 frames (6
// swinging, 1 finished, 1 ready) in combos of three, swing kinds 1, 2 and
// 3; the third opens a 25-frame window that must run out before the next
// combo. The APPENDIX armer swings once a press.
TEST(BeamSaber, AHeldArmerButtonSwingsInCombosOfThree) {
  const struct {
    const char* what;
    int32_t type;
    std::vector<int64_t> gaps;  // frames from one swing to the next
    std::vector<int32_t> kinds;
  } cases[] = {
      {"ORIGINAL rules", 0, {8, 8, 25, 8, 8, 25, 8, 8}, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
      {"APPENDIX rules: one swing a press", 1, {}, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.type = c.type});
    CEnemyPlayer* ship = ArmerShip();
    game.HoldPad(player_test::Armer());
    std::vector<int64_t> frames;
    std::vector<int32_t> kinds;
    for (int frame = 0; frame < 100; ++frame) {
      const int swings = game.SoundCount(kSeBlade);
      game.Step(1);
      if (game.SoundCount(kSeBlade) == swings) continue;
      frames.push_back(frame);
      kinds.push_back(ship->swingKind);
    }
    std::vector<int64_t> gaps;
    for (size_t i = 1; i < frames.size(); ++i) gaps.push_back(frames[i] - frames[i - 1]);
    EXPECT_EQ(gaps, c.gaps) << "frames from one swing to the next";
    EXPECT_EQ(kinds, c.kinds) << "the swing kinds in turn";
  }
}

TEST(BeamSaber, OneSwingMakesABladeFiveBoxesAndFourAfterImagesAFrame) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  game.HoldPad(player_test::Armer());
  game.Step(1);
  ASSERT_EQ(CountObjects<CEnemyBeamSaber001>(), 1u);
  EXPECT_EQ(CountObjects<CEnemyBeamSaberShadow>(), 4u);
  EXPECT_EQ(game.SoundCount(kSeBlade), 1);
  const std::vector<CEnemyBeamSaberHitCheck*> boxes = FindObjects<CEnemyBeamSaberHitCheck>();
  ASSERT_EQ(boxes.size(), 5u);
  // A fan on a circle of radius 2 in front of the ship.
  const plat::Vector3 p = ship->GetPosition();
  for (const CEnemyBeamSaberHitCheck* b : boxes) {
    const plat::Vector3 at = b->GetPosition();
    EXPECT_NEAR((at.x - p.x) * (at.x - p.x) + (at.z - p.z) * (at.z - p.z), 4.0f, 0.05f);
    EXPECT_GT(at.z, p.z);
  }
}

TEST(BeamSaber, LifetimesOfBladeAfterImagesAndBoxes) {
  GameHarness game;
  ArmerShip();
  game.HoldPad(player_test::Armer());
  game.Step(1);
  game.HoldPad(0);
  const ObjectRef<> blade(FindObjects<CEnemyBeamSaber001>()[0]);
  const ObjectRef<> box(FindObjects<CEnemyBeamSaberHitCheck>()[0]);
  const ObjectRef<> firstImage(FindObjects<CEnemyBeamSaberShadow>()[0]);
  game.Step(6);
  EXPECT_NE(blade.Live(), nullptr);
  EXPECT_EQ(CountObjects<CEnemyBeamSaberShadow>(), 28u) << "four a frame";
  game.Step(1);
  EXPECT_EQ(blade.Live(), nullptr) << "eight frames";
  game.Step(4);
  EXPECT_NE(box.Live(), nullptr);
  game.Step(1);
  EXPECT_EQ(box.Live(), nullptr) << "thirteen updates";
  game.Step(26);
  EXPECT_NE(firstImage.Live(), nullptr);
  game.Step(1);
  EXPECT_EQ(firstImage.Live(), nullptr) << "forty frames";
}

TEST(BeamSaber, AfterImageCellsAndTheirCap) {
  struct Case {
    int32_t age, bladeFrame, code, cell;
  };
  const Case cases[] = {
      // Past the blade's eighth frame the second rule always runs over 511.
      {0, 0, 3, 48},  {1, 2, 0, 67},   {2, 5, 1, 151},  {3, 5, 2, 494},
      {6, 7, 0, 494}, {14, 0, 3, 494}, {15, 0, 0, 494}, {8, 0, 3, 494},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CEnemyBeamSaberShadow::Cell(c.age, c.bladeFrame, c.code), c.cell)
        << c.age << " " << c.bladeFrame << " " << c.code;
  }
  for (int32_t age = 0; age < 40; ++age) {
    for (int32_t f = 0; f < 8; ++f) {
      for (int32_t q = 0; q < 4; ++q) {
        const int32_t cell = CEnemyBeamSaberShadow::Cell(age, f, q);
        ASSERT_TRUE(cell >= 0 && cell <= 511);
        if (age > 14) {
          ASSERT_EQ(cell, 494);
        }
      }
    }
  }
}

TEST(BeamSaber, AfterImagesEndWhenTheRifleCharges) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  game.HoldPad(player_test::Armer());
  game.Step(2);
  ASSERT_GT(CountObjects<CEnemyBeamSaberShadow>(), 0u);
  game.HoldPad(0);
  game.Step(10);
  game.HoldPad(player_test::Special());
  game.Step(1);
  ASSERT_GT(ship->rifleLevel, 0);
  EXPECT_EQ(CountObjects<CEnemyBeamSaberShadow>(), 0u);
}

TEST(BeamSaber, BladeEndsWhenTheShipTurnsBackButBoxesHitOn) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  game.HoldPad(player_test::Armer());
  game.Step(1);
  game.HoldPad(0);
  ship->form = kFormToFighter;
  game.Step(1);
  EXPECT_EQ(CountObjects<CEnemyBeamSaber001>(), 0u);
  EXPECT_EQ(CountObjects<CEnemyBeamSaberHitCheck>(), 5u);
}

TEST(BeamSaber, FiveBoxesOverABossHitItOnceAFrame) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  game.Step(1);  // the ship's world matrix is drawn
  auto* boss = new Target(0.0f, -2.0f, 1000);
  boss->armour = 10;
  boss->halfExtentX = 3.0f;
  boss->halfExtentZ = 1.0f;
  MakePart(boss, 1.0f, -2.4f)->halfExtentX = 1.0f;
  for (CEnemyBeamSaberHitCheck* b : {new CEnemyBeamSaberHitCheck(ship, 0.0f, 0.0f, 2.0f),
                                     new CEnemyBeamSaberHitCheck(ship, -0.618034f, 0.0f, 1.902113f),
                                     new CEnemyBeamSaberHitCheck(ship, -1.175571f, 0.0f, 1.618034f),
                                     new CEnemyBeamSaberHitCheck(ship, 0.618034f, 0.0f, 1.902113f),
                                     new CEnemyBeamSaberHitCheck(ship, 1.175571f, 0.0f, 1.618034f)}) {
    b->Move();
  }
  game.Step(1);
  EXPECT_EQ(boss->life, 1000 - 60) << "70 less the armour, once";
  EXPECT_EQ(CountObjects<CEnemyEffectPlayer>(kPlayerEffectSlash), 1u);
  game.Step(1);
  EXPECT_EQ(boss->life, 1000 - 120) << "and again the next frame";
}

TEST(BeamSaber, BladeMotionStopAndTheTopMultiplierUnlock) {
  struct Case {
    const char* name;
    int32_t motionStop;
    float multiplier;
    int32_t life;
    int32_t hitStop;
    uint8_t unlock;
  };
  const Case cases[] = {
      {"kill, setting 1: hit-stop", 1, 2.0f, 50, 10, 0},
      {"kill, setting 0: none", 0, 2.0f, 50, 0, 0},
      {"no kill: no hit-stop, but x16 unlocks", 1, 16.0f, 500, 0, 1},
      {"kill at x15.9: no unlock", 1, 15.9f, 50, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game({.settings = {{"BLADE_MOTION_STOP", c.motionStop}}});
    gSaveHeader.unlock[kUnlockSaberKill] = 0;
    CEnemyPlayer* ship = ArmerShip();
    game.Step(1);
    ship->multiplier = c.multiplier;
    auto* boss = new Target(0.0f, -2.0f, c.life);
    boss->bladeStop = 1;
    (new CEnemyBeamSaberHitCheck(ship, 0.0f, 0.0f, 2.0f))->Move();
    game.Step(1);
    // Set to 10 in the collisions; the pass has counted one frame off since.
    EXPECT_EQ(gHitStop, c.hitStop > 0 ? c.hitStop - 1 : 0);
    EXPECT_EQ(gSaveHeader.unlock[kUnlockSaberKill], c.unlock);
  }
}

TEST(BeamSaber, FindSaberTargetTakesTheNearestEligibleRoot) {
  struct Case {
    const char* name;
    int32_t nearShotHit;
    uint8_t nearSaberTarget;
    int32_t nearLife;
    float nearZ;
    bool nearChosen;
  };
  // The ship at (0, -4); a far target at (6, 5) is always eligible.
  const Case cases[] = {
      {"the nearest in x and z", kHitTakesDamage, 1, 50, -1.0f, true},
      {"not a saber target", kHitTakesDamage, 0, 50, -1.0f, false},
      {"a blocker", kHitBlocks, 1, 50, -1.0f, false},
      {"already destroyed", kHitTakesDamage, 1, 0, -1.0f, false},
      {"outside the play area", kHitTakesDamage, 1, 50, -30.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    CEnemyPlayer* ship = ArmerShip();
    auto* far = new Target(6.0f, 5.0f);
    far->saberTarget = 1;
    auto* nearRoot = new Target(-8.0f, 7.0f, c.nearLife);  // the root itself is far ...
    nearRoot->saberTarget = c.nearSaberTarget;
    nearRoot->hitFlags.shotHit = c.nearShotHit;
    MakePart(nearRoot, 1.0f, c.nearZ);  // ... its part is near the ship
    CEnemyGlobal* found = FindSaberTarget(*ship);
    EXPECT_EQ(found, c.nearChosen ? static_cast<CEnemyGlobal*>(nearRoot) : far);
  }
  GameHarness game;
  EXPECT_EQ(FindSaberTarget(*ArmerShip()), nullptr) << "nothing on the field";
}

TEST(BeamSaber, BlockersSparkButLoseNothing) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  game.Step(1);
  auto* wall = new Target(0.0f, -2.0f, 50);
  wall->hitFlags.blastHit = kHitBlocks;
  (new CEnemyBeamSaberHitCheck(ship, 0.0f, 0.0f, 2.0f))->Move();
  (new CEnemyBeamSaberHitCheck(ship, 0.618034f, 0.0f, 1.902113f))->Move();
  game.Step(1);
  EXPECT_EQ(wall->life, 50);
  EXPECT_EQ(game.SoundCount(kSeSever), 1);
  EXPECT_EQ(CountObjects<CEnemyEffectCommon>(kEffectStreakInHitStop), 1u) << "sparks: one a frame over both boxes";
}

// Where a point lies from the ship, in degrees from the ship's heading
// (right positive, -180 to 180), as a player would say it.
float DegreesRightOf(float headingDegrees, plat::Vector3 ship, plat::Vector3 at) {
  float d = std::atan2(at.x - ship.x, at.z - ship.z) * 180.0f / 3.14159265f - headingDegrees;
  while (d > 180.0f) d -= 360.0f;
  while (d <= -180.0f) d += 360.0f;
  return d;
}

std::string Side(float degrees) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  if (std::fabs(degrees) < 0.05f) {
    s << "straight ahead";
  } else {
    s << std::fabs(degrees) << " degrees to the " << (degrees < 0.0f ? "left" : "right");
  }
  return s.str();
}

// A swing's five boxes, in the order they are made, stand on a circle of
// radius 2 round the ship: straight ahead, 18 and 36 degrees to its left,
// then 18 and 36 to its right, turned with the ship's heading.
TEST(BeamSaber, HitBoxesFanOutAtRadiusTwoRoundTheShipsHeading) {
  const float fan[5] = {0.0f, -18.0f, -36.0f, 18.0f, 36.0f};
  const struct {
    const char* what;
    int32_t type;
    bool target;    // a saber target 45 degrees to the ship's right
    int32_t stick;  // held for a frame, then let go, before the swing
    float heading;  // degrees right of straight up
  } cases[] = {
      {"ORIGINAL rules, nothing to aim at: straight up", 0, false, 0, 0.0f},
      {"ORIGINAL rules, aimed at a target 45 degrees to the right", 0, true, 0, 45.0f},
      {"APPENDIX rules, aimed left by the stick", 1, false, kPadLeft, -90.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.type = c.type});
    CEnemyPlayer* ship = ArmerShip();
    if (c.target) (new Target(3.0f, -1.0f))->saberTarget = 1;
    game.HoldPad(c.stick);
    game.Step(1);
    game.HoldPad(0);
    game.Step(30);  // the ship turns halfway to its aim a frame
    game.HoldPad(player_test::Armer());
    game.Step(1);
    const std::vector<CEnemyBeamSaberHitCheck*> boxes = FindObjects<CEnemyBeamSaberHitCheck>();
    ASSERT_EQ(boxes.size(), 5u);
    const plat::Vector3 p = ship->GetPosition();
    for (size_t i = 0; i < boxes.size(); ++i) {
      const plat::Vector3 at = boxes[i]->GetPosition();
      const float angle = DegreesRightOf(c.heading, p, at);
      const float radius = std::hypot(at.x - p.x, at.z - p.z);
      EXPECT_TRUE(std::fabs(angle - fan[i]) < 0.05f && std::fabs(radius - 2.0f) < 1e-3f)
          << "box " << i + 1 << " of 5 stands " << Side(angle) << " at radius " << radius << ", not " << Side(fan[i])
          << " at radius 2";
    }
  }
}

// A combo's next swing starts only within the window the swing before it
// opened: 20 frames after the first and second swings, 25 after the third,
// after which a press starts a new combo. A swing takes 8 frames before the
// saber is ready again (6 swinging, 1 finished, 1 ready). Each press here
// is a tap of one frame, on the last frame of a window or the first after
// it; the swing kind stays until the window closes.
TEST(BeamSaber, TapsAtTheEdgesOfTheComboWindows) {
  struct Tap {
    int frame;     // after the first tap
    int32_t kind;  // the swing it starts, 0 none
  };
  const struct {
    const char* what;
    std::vector<Tap> taps;
    int kindHeld;  // frames from the last swing to its swing kind going back to 0
  } cases[] = {
      {"second tap on the first swing's 20-frame window's last frame", {{0, 1}, {19, 2}}, 20},
      {"second tap a frame after the first swing's window", {{0, 1}, {20, 1}}, 20},
      {"third tap on the second swing's 20-frame window's last frame", {{0, 1}, {8, 2}, {27, 3}}, 25},
      {"third tap a frame after the second swing's window", {{0, 1}, {8, 2}, {28, 1}}, 20},
      {"a tap on the third swing's 25-frame window's last frame", {{0, 1}, {8, 2}, {16, 3}, {40, 0}}, 25},
      {"a tap a frame after the third swing's window", {{0, 1}, {8, 2}, {16, 3}, {41, 1}}, 20},
      {"a tap on the frame the swing finishes", {{0, 1}, {7, 0}}, 20},
      {"a tap on the frame the saber is ready again", {{0, 1}, {8, 2}}, 20},
  };
  for (const int32_t type : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(type == 0 ? "ORIGINAL" : "APPENDIX") + " rules, " + c.what);
      GameHarness game({.type = type});
      CEnemyPlayer* ship = ArmerShip();
      game.Step(2);
      size_t next = 0;
      int lastSwing = -1, kindHeld = -1;
      for (int frame = 0; frame <= c.taps.back().frame + 30; ++frame) {
        const bool tap = next < c.taps.size() && c.taps[next].frame == frame;
        game.HoldPad(tap ? player_test::Armer() : 0);
        const int swings = game.SoundCount(kSeBlade);
        game.Step(1);
        const bool swung = game.SoundCount(kSeBlade) != swings;
        if (tap) {
          EXPECT_EQ(swung ? ship->swingKind : 0, c.taps[next].kind)
              << "the swing kind the tap " << frame << " frames after the first started (0: no swing)";
          ++next;
        } else if (swung) {
          ADD_FAILURE() << "a swing without a press, " << frame << " frames after the first tap";
        }
        if (swung) {
          lastSwing = frame;
          kindHeld = -1;
        }
        if (lastSwing >= 0 && kindHeld < 0 && ship->swingKind == 0) kindHeld = frame - lastSwing;
      }
      EXPECT_EQ(kindHeld, c.kindHeld) << "frames from the last swing until its swing kind went back to 0";
    }
  }
}

// The blade as drawn in a frame: the last of its four after-images runs
// from its base to its tip.
testing::AssertionResult BladeFollowsItsSwing(const char*, const char*, const char*, const char*, int32_t kind,
                                              int frame, float progress, plat::Vector3 ship) {
  // Yaw and pitch, start and end, half-turns, by the swing kind 1 to 3.
  const float path[4][4] = {
      {0, 0, 0, 0}, {0.65f, -0.65f, -0.1f, 0.1f}, {-0.65f, 0.65f, -0.1f, 0.1f}, {0.65f, -0.65f, -0.25f, 0.25f}};
  const float* row = path[kind];
  const float yaw = row[0] + progress * (row[1] - row[0]);
  const float pitch = row[2] + progress * (row[3] - row[2]);
  plat::Matrix m;
  plat::MatrixRotationYawPitchRoll(&m, yaw * 3.14159265f, pitch * 3.14159265f, 0.0f);
  const plat::Vector3 forward{0.0f, 0.0f, 1.0f};
  plat::Vector3 d;
  plat::Vec3TransformCoord(&d, &forward, &m);
  const std::vector<CEnemyBeamSaberShadow*> images = FindObjects<CEnemyBeamSaberShadow>();
  if (images.empty()) return testing::AssertionFailure() << "no blade drawn";
  const float(&c)[4][3] = images.back()->billboardBlock.corners;
  const plat::Vector3 base{c[0][0], c[0][1], c[0][2]}, tip{c[1][0], c[1][1], c[1][2]};
  const auto off = [&](plat::Vector3 at, float reach) {
    return std::fabs(at.x - ship.x - reach * d.x) + std::fabs(at.y - ship.y - reach * d.y) +
           std::fabs(at.z - ship.z - reach * d.z);
  };
  if (off(base, 1.0f) < 1e-3f && off(tip, 3.5f) < 1e-3f) return testing::AssertionSuccess();
  const plat::Vector3 t{tip.x - ship.x, tip.y - ship.y, tip.z - ship.z};
  const plat::Vector3 b{base.x - ship.x, base.y - ship.y, base.z - ship.z};
  return testing::AssertionFailure() << "swing kind " << kind << ", its frame " << frame << " (progress " << progress
                                     << "): the blade turned " << std::atan2(t.x, t.z) / 3.14159265f
                                     << " half-turns, reaching from " << std::hypot(b.x, b.y, b.z) << " to "
                                     << std::hypot(t.x, t.y, t.z) << "; expected yaw " << yaw << ", pitch " << pitch
                                     << ", from 1 to 3.5";
}

// Through a swing the progress closes half its gap to 1 a frame (0, 0.5,
// 0.75 ...), holding on the frame the swing finishes, and the blade turns
// from its swing's start to its end with it, reaching from 1 to 3.5 out.
TEST(BeamSaber, BladeSweepsEachSwingsPathAsTheProgressHalvesItsGap) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  game.Step(2);
  game.HoldPad(player_test::Armer());  // held: the combo's three swings, 8 frames apart
  for (int32_t kind = 1; kind <= 3; ++kind) {
    float progress = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
      game.Step(1);
      if (frame == 0) {
        ASSERT_EQ(ship->swingKind, kind);
      }
      if (frame >= 1 && frame <= 6) progress += (1.0f - progress) * 0.5f;
      EXPECT_NEAR(ship->swingProgress, progress, 1e-5f)
          << "the swing progress, swing kind " << kind << ", its frame " << frame;
      EXPECT_PRED_FORMAT4(BladeFollowsItsSwing, kind, frame, progress, ship->GetPosition());
    }
  }
}

// Between swings the progress falls 0.1 a frame; under APPENDIX rules a
// press while the third swing's window still runs leaves it where it is.
TEST(BeamSaber, SwingProgressFallsBetweenSwings) {
  const struct {
    const char* what;
    int32_t type;
    bool pressed;  // the armer button held after the third swing
    float step;
  } cases[] = {
      {"ORIGINAL rules, armer button up", 0, false, -0.1f},
      {"APPENDIX rules, armer button up", 1, false, -0.1f},
      {"ORIGINAL rules, armer button down in the third swing's window", 0, true, -0.1f},
      {"APPENDIX rules, armer button down in the third swing's window", 1, true, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.type = c.type});
    CEnemyPlayer* ship = ArmerShip();
    game.Step(2);
    for (int frame = 0; frame < 24; ++frame) {  // taps at 0, 8 and 16: swing kinds 1, 2 and 3
      game.HoldPad(frame % 8 == 0 ? player_test::Armer() : 0);
      game.Step(1);
    }
    ASSERT_EQ(ship->swingKind, 3);
    game.HoldPad(c.pressed ? player_test::Armer() : 0);
    for (int frame = 1; frame <= 4; ++frame) {
      const float before = ship->swingProgress;
      game.Step(1);
      EXPECT_NEAR(ship->swingProgress - before, c.step, 1e-5f) << "the swing progress's step, ready frame " << frame;
    }
    EXPECT_EQ(CountObjects<CEnemyBeamSaber001>(), 0u) << "no swing in the window";
  }
}

// The slash mark lies along the ship's heading, turned by the swing: a
// quarter half-turn one way on the first swing, the other way on the
// second, a tenth on the third. A cut enemy bullet leaves no mark and no
// sound but a small gauge item between the box and the bullet, rising at 0.2.
TEST(BeamSaber, SlashMarksLeanWithTheSwingAndCutBulletsLeaveSmallItems) {
  const struct {
    const char* what;
    int32_t swingKind;
    float yaw;  // the ship's, half-turns
    int32_t clearWord;
    float roll;  // the slash's, half-turns
  } cases[] = {
      {"first swing", 1, 0.0f, 0, 0.25f},
      {"second swing", 2, 0.0f, 0, -0.25f},
      {"third swing", 3, 0.0f, 0, 0.1f},
      {"between swings", 0, 0.0f, 0, 0.0f},
      {"first swing, the ship turned", 1, 0.5f, 0, 0.75f},
      {"an enemy bullet", 1, 0.0f, 1, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game;
    CEnemyPlayer* ship = ArmerShip();
    game.Step(1);
    auto* box = new CEnemyBeamSaberHitCheck(ship, 0.0f, 0.0f, 2.0f);
    box->Move();
    const plat::Vector3 at = box->GetPosition();
    auto* cut = new Target(at.x + 0.4f, at.z + 0.2f, 500);
    cut->clearWord = c.clearWord;
    ship->swingKind = c.swingKind;
    ship->modelBlock.yaw = c.yaw * kPi;
    box->HitTarget(*cut, *cut);
    const std::vector<CEnemyEffectPlayer*> slashes = FindObjects<CEnemyEffectPlayer>(kPlayerEffectSlash);
    const std::vector<CEnemyItem*> items = FindObjects<CEnemyItem>(kItemGaugeSmall);
    ASSERT_EQ(slashes.size(), c.clearWord == 0 ? 1u : 0u) << "slash marks";
    ASSERT_EQ(items.size(), c.clearWord == 1 ? 1u : 0u) << "small gauge items";
    if (c.clearWord == 0) {
      EXPECT_NEAR(slashes[0]->billboardBlock.roll, c.roll, 1e-5f) << "the slash's roll, half-turns";
    } else {
      EXPECT_NEAR(items[0]->GetX(), at.x + 0.2f, 1e-5f) << "half way from the box to the bullet";
      EXPECT_NEAR(items[0]->GetZ(), at.z + 0.1f, 1e-5f) << "half way from the box to the bullet";
      EXPECT_EQ(items[0]->velocityX, 0.0f);
      EXPECT_EQ(items[0]->velocityZ, 0.2f) << "the item rises at 0.2";
    }
    game.Step(1);
    EXPECT_EQ(game.SoundCount(kSeSever), c.clearWord == 0 ? 1 : 0) << "the cut's sound";
  }
}

// Where each swing is aimed: the ORIGINAL armer at the nearest saber target
// (marking it once), straight up with none, and not anew while it fires the
// rifle alone; the APPENDIX armer where the stick last pointed while the
// saber was ready, never at a target.
TEST(BeamSaber, WhereTheArmerAimsItsSwings) {
  struct Hold {
    int frames;
    int32_t pad;
  };
  const int32_t armer = player_test::Armer(), special = player_test::Special();
  const struct {
    const char* what;
    int32_t type;
    std::vector<Hold> before;
    bool target;  // then a saber target 45 degrees to the right
    std::vector<Hold> after;
    float aim;  // half-turns
    size_t markers;
  } cases[] = {
      {"ORIGINAL rules, nothing to aim at", 0, {{3, 0}}, false, {{3, 0}}, 0.0f, 0},
      {"ORIGINAL rules, a saber target", 0, {{1, 0}}, true, {{4, 0}}, 0.25f, 1},
      // Holding the rifle ends the swing phase: the saber is ready again,
      // and aims, the second frame after the rifle is let go, unless the
      // rifle, still winding down, is taken up again by then.
      {"ORIGINAL rules, the rifle taken up again", 0, {{3, special}, {1, 0}}, true, {{1, special}}, 0.0f, 0},
      {"ORIGINAL rules, the rifle let go", 0, {{3, special}}, true, {{4, special}, {2, 0}}, 0.25f, 1},
      {"APPENDIX rules, the stick left", 1, {{1, kPadLeft}}, false, {{3, 0}}, 1.5f, 0},
      {"APPENDIX rules, the stick right during a swing",
       1,
       {{1, kPadLeft | armer}},
       false,
       {{3, kPadRight | armer}, {3, 0}},
       1.5f,
       0},
      {"APPENDIX rules, a saber target", 1, {{1, 0}}, true, {{4, 0}}, 0.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.type = c.type});
    CEnemyPlayer* ship = ArmerShip();
    const auto run = [&](const std::vector<Hold>& holds) {
      for (const Hold& h : holds) {
        game.HoldPad(h.pad);
        game.Step(h.frames);
      }
    };
    run(c.before);
    if (c.target) (new Target(ship->GetX() + 3.0f, ship->GetZ() + 3.0f))->saberTarget = 1;
    run(c.after);
    EXPECT_NEAR(ship->aimAngle, c.aim, 1e-5f) << "the aim, half-turns";
    EXPECT_EQ(CountObjects<CEnemyEffectPlayer>(kPlayerEffectSaberMarker), c.markers) << "target markers";
  }
}

// Turning into the fighter and back makes a new start: the first swing in
// the armer is a combo's first, though the last combo's window had frames
// left when the ship turned, and the saber target the ship had is marked
// again (its marker went when the ship turned).
TEST(BeamSaber, BackInTheArmerTheFirstSwingStartsANewCombo) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  (new Target(3.0f, -1.0f))->saberTarget = 1;
  game.Step(2);
  ASSERT_EQ(CountObjects<CEnemyEffectPlayer>(kPlayerEffectSaberMarker), 1u);
  const auto tap = [&](int32_t pad) {
    game.HoldPad(pad);
    game.Step(1);
    game.HoldPad(0);
  };
  tap(player_test::Armer());
  game.Step(7);
  tap(player_test::Armer());
  ASSERT_EQ(ship->swingKind, 2);
  tap(player_test::Fighter());
  game.Step(6);
  ASSERT_EQ(ship->form, kFormFighter);
  ASSERT_EQ(CountObjects<CEnemyEffectPlayer>(kPlayerEffectSaberMarker), 0u);
  tap(player_test::Armer());
  game.Step(6);
  ASSERT_EQ(ship->form, kFormArmer);
  game.Step(1);
  tap(player_test::Armer());
  EXPECT_EQ(ship->swingKind, 1) << "the first swing back in the armer";
  EXPECT_EQ(CountObjects<CEnemyEffectPlayer>(kPlayerEffectSaberMarker), 1u) << "the target marked again";
}

}  // namespace
