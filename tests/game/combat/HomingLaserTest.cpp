// The enemy lasers: the homing laser's chain and steering modes, and the
// straight laser that shares its segments.
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/HomingLaser.h"
#include "game/combat/NormalLaser.h"
#include "game/combat/TrailPath.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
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

// The chain behind a head, in order.
std::vector<CEHomingLaser001_C001*> ChainOf(const CEnemyGlobal* head) {
  // One pass is enough because the segments are met in the order they were made. A segment is
  // taken only if its owner is the last link found, so segments of other lasers on the field are
  // skipped and the list ends at the first gap.
  std::vector<CEHomingLaser001_C001*> chain;
  const CEnemyGlobal* ahead = head;
  for (CEHomingLaser001_C001* s : harness::FindObjects<CEHomingLaser001_C001>()) {
    if (GetOwner(s) == ahead) {
      chain.push_back(s);
      ahead = s;
    }
  }
  return chain;
}

float Distance(const float a[3], const float b[3]) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

class Lasers : public CombatWorld {
 protected:
  // The fixed 6 is the length given to the laser. The tests below find 12 segments for it: six at
  // the front and six fading ones behind. The constructor takes the colour before the mode, the
  // reverse of this helper.
  static CEHomingLaser001* Homing(int32_t mode, plat::Vector3 at, float heading, float speed, float turn = 0.02f,
                                  int32_t colour = 1) {
    return new CEHomingLaser001(colour, mode, at.x, at.y, at.z, heading, speed, 6, turn);
  }
  // A part whose root stops beams, under the laser's path.
  static Probe* Reflector(plat::Vector3 at, float yaw) {
    // Two settings matter together here: the part blocks shots and has its beam stop set. The
    // plain part in the last test, which only takes damage, lets a beam pass.
    auto* part = new Probe("reflector");
    part->modelBlock.x = at.x;
    part->modelBlock.z = at.z;
    part->modelBlock.yaw = yaw;
    part->halfExtentX = part->halfExtentY = part->halfExtentZ = 0.5f;
    part->hitFlags.shotHit = kHitBlocks;
    part->beamStop = 1;
    return part;
  }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) UpdateObjects();
  }
};

TEST_F(Lasers, HeadingWrapsIntoZeroToTwo) {
  struct Case {
    float heading, wrapped;
  };
  for (const Case& c : {Case{-0.2f, 1.8f}, Case{2.3f, 0.3f}, Case{2.0f, 2.0f}, Case{0.0f, 0.0f}}) {
    SCOPED_TRACE(c.heading);
    EXPECT_FLOAT_EQ(WrapHeading(c.heading), c.wrapped);
    // A head that flies straight keeps its heading, wrapped, from its first move.
    auto* head = Homing(kHomingStraight, {0.0f, 0.0f, 0.0f}, c.heading, 0.1f);
    UpdateObjects();
    EXPECT_FLOAT_EQ(head->workFloat[kLaserHeading], c.wrapped);
    DestroyAllObjects();
  }
}

TEST_F(Lasers, ChainHasSixFadingHarmlessSegmentsBehindTheHarmfulOnes) {
  auto* head = Homing(kHomingStraight, {1.0f, 0.0f, 2.0f}, 0.5f, 0.1f, 0.02f, 2);
  const std::vector<CEHomingLaser001_C001*> chain = ChainOf(head);
  ASSERT_EQ(chain.size(), 12u);
  EXPECT_EQ(head->listChoice, 0) << "the head leads as a hitter";
  EXPECT_EQ(head->halfExtentX, 0.15f);
  EXPECT_EQ(head->destructionClass, kDestroyHomingLaser2);
  for (size_t i = 0; i < chain.size(); ++i) {
    SCOPED_TRACE(i);
    const CEHomingLaser001_C001* s = chain[i];
    // Segment 0 carries the attack flag like the next five but has a box of zero size, so it
    // cannot be run into. The fading ones from 6 on have neither flag nor box.
    const bool harmful = i >= 1 && i < 6;
    EXPECT_EQ(s->halfExtentX, harmful ? 0.15f : 0.0f);
    EXPECT_EQ(s->hitFlags.playerHarm, i < 6 ? kHarmAttack : kHarmNone);
    EXPECT_EQ(s->wideClear, 1);
    EXPECT_EQ(s->destructionClass, kDestroyHomingLaser2);
    EXPECT_EQ(s->billboardKind, 1);
    EXPECT_EQ(s->billboardBlock.blendMode, zet::kBlendAlphaNoDepth);
    // The first two segments share row 0 and the next four row 1; from there each has a row of its
    // own. Segment 6 gets row 2 and cell 2 + 16 = 18, segment 11 row 7 and cell 58.
    const int32_t row = i < 2 ? 0 : (i < 6 ? 1 : static_cast<int32_t>(i) - 4);
    EXPECT_EQ(s->billboardBlock.patternCell, 2 + 8 * row);
  }
  // Only the harmful five are targets the ship can run into.
  auto* scanner = new Probe("scanner");
  scanner->listChoice = 0;
  // Wide enough to cover the whole chain. The segments it leaves out are therefore missing because
  // of their empty boxes and not because of distance.
  scanner->halfExtentX = scanner->halfExtentZ = 30.0f;
  UpdateObjects();
  EXPECT_EQ(scanner->seenTargets, std::vector<CEnemyGlobal*>(chain.begin() + 1, chain.begin() + 6));
}

TEST_F(Lasers, ChainStylesOfTheBoltAndTheRise) {
  auto* bolt = Homing(kHomingBolt, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
  std::vector<CEHomingLaser001_C001*> chain = ChainOf(bolt);
  ASSERT_EQ(chain.size(), 12u);
  EXPECT_EQ(bolt->listChoice, 1) << "the bolt itself can be run into";
  for (size_t i = 0; i < chain.size(); ++i) {
    EXPECT_EQ(chain[i]->billboardBlock.blendMode, zet::kBlendScreen) << i;
    EXPECT_EQ(chain[i]->hitFlags.playerHarm, i <= 2 ? kHarmAttack : kHarmNone) << i;
  }
  EXPECT_EQ(chain[1]->billboardKind, 0) << "a glow right behind the point";
  EXPECT_EQ(chain[1]->billboardBlock.patternCell, 11);
  EXPECT_EQ(chain[1]->billboardBlock.scaleX, 4.0f);
  EXPECT_EQ(chain[1]->pattern, CombatSink::Fake<zet::CzetTexture>(kPatternParticles));
  EXPECT_EQ(chain[2]->pattern, CombatSink::Fake<zet::CzetTexture>(kPatternEnemyLaser));

  auto* rise = Homing(kHomingRise, {0.0f, -5.0f, 0.0f}, 0.0f, 0.1f);
  // The bolt and its 12 segments are still on the field. ChainOf() follows the owners and so
  // returns the segments of the rise alone.
  chain = ChainOf(rise);
  ASSERT_EQ(chain.size(), 12u);
  EXPECT_EQ(chain[3]->billboardBlock.blendMode, zet::kBlendScreen);
  EXPECT_EQ(chain[3]->hitFlags.playerHarm, kHarmAttack);
}

TEST_F(Lasers, SegmentsRetraceTheHeadsPathAsARibbon) {
  auto* head = Homing(kHomingStraight, {-5.0f, 0.0f, 0.0f}, 0.5f, 0.25f);
  const std::vector<CEHomingLaser001_C001*> chain = ChainOf(head);
  // The last of the 12 segments is 1 + 2 x 11 = 23 frames behind the head, so after 30 frames the
  // entire chain lies on the flown path. The head is then at 2.5, segment 0 at 2.25, segment 1 at
  // 1.75 and segment 11 at -3.25.
  Run(30);
  EXPECT_NEAR(head->GetX(), -5.0f + 30 * 0.25f, 1e-4f);
  for (size_t i = 0; i < chain.size(); ++i) {
    SCOPED_TRACE(i);
    // Segment 0 where the head was a frame before; each further one where
    // the one ahead was two frames before (its previous place is the one it
    // had before its last move).
    EXPECT_NEAR(chain[i]->GetX(), -5.0f + (29.0f - 2.0f * static_cast<float>(i)) * 0.25f, 1e-4f);
    const zet::BillboardDrawBlock& b = chain[i]->billboardBlock;
    if (i > 0) {
      // Corners 0 and 1 form the edge toward the head and corners 2 and 3 the one behind. Corner 0
      // must therefore equal corner 3 of the quad ahead, and corner 1 its corner 2.
      EXPECT_NEAR(Distance(b.corners[2], b.corners[3]), 0.8f, 1e-4f);
      // Joined without gaps to the quad ahead.
      const zet::BillboardDrawBlock& a = chain[i - 1]->billboardBlock;
      EXPECT_EQ(b.corners[0][0], a.corners[3][0]);
      EXPECT_EQ(b.corners[1][2], a.corners[2][2]);
    }
  }
  // The head is pointed: the first quad starts at a point.
  EXPECT_EQ(Distance(chain[0]->billboardBlock.corners[0], chain[0]->billboardBlock.corners[1]), 0.0f);
}

TEST_F(Lasers, SegmentsBehindAClearedOneDieTheOnesAheadFlyOn) {
  auto* head = Homing(kHomingStraight, {0.0f, 0.0f, -4.0f}, 0.0f, 0.2f);
  const std::vector<CEHomingLaser001_C001*> chain = ChainOf(head);
  Run(3);
  // Segments 0 to 3 are ahead of the cleared one and stay, which gives the 4 expected below.
  KillObject(chain[4]);
  UpdateObjects();
  EXPECT_EQ(ChainOf(head).size(), 4u);
  EXPECT_FALSE(head->IsDead());
  KillObject(head);
  UpdateObjects();
  EXPECT_EQ(harness::CountObjects<CEHomingLaser001_C001>(), 0u) << "the rest goes in the same frame";
}

TEST_F(Lasers, ChaseTurnsHardUntilItsDifficultysFrameThenGently) {
  struct Case {
    int32_t difficulty;
    int32_t lastHardTurn;  // frame count before the move
  };
  for (const Case& c : {Case{0, 81}, Case{1, 89}, Case{2, 97}}) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty) + ", its hard turn to frame " + std::to_string(c.lastHardTurn));
    // Set before the laser is made, so that it holds at whatever moment the laser reads it.
    gGameState->rankingCategory = c.difficulty;
    // Flying away from the centre of the field, which it aims at without a ship.
    auto* head = Homing(kHomingChase, {0.0f, 0.0f, 3.0f}, 0.0f, 0.2f, 0.001f);
    std::vector<float> speeds;
    for (int frame = 0; frame < 200; ++frame) {
      // Read before the update so that the difference is the turn made in this frame. `frame`
      // starts at 0 and so equals the count before the move, which is what the table gives.
      const float before = head->workFloat[kLaserHeading];
      UpdateObjects();
      const float turn = std::fabs(HeadingDifference(before, head->workFloat[kLaserHeading]));
      if (frame <= c.lastHardTurn) {
        EXPECT_NEAR(turn, 0.001f, 1e-6f) << "frame " << frame << ": a hard turn, by its whole turn limit";
      } else if (frame < 180) {
        EXPECT_NEAR(turn, 0.0001f, 1e-6f) << "frame " << frame << ": a gentle turn, by a tenth of its limit";
      } else {
        EXPECT_EQ(turn, 0.0f) << "frame " << frame << ": no more turning from 180";
      }
      speeds.push_back(head->workFloat[kLaserSpeed]);
    }
    // Slows by 0.004 a frame (not below 0.025) for 90 frames, then speeds away.
    EXPECT_NEAR(speeds[0], 0.196f, 1e-6f);
    // From 0.2 at 0.004 a frame the floor of 0.025 is reached in the 44th frame and holds until
    // the 90th. The next frame adds 0.015, which gives 0.04, and by the end the speed stands at
    // 0.5.
    EXPECT_FLOAT_EQ(speeds[89], 0.025f);
    EXPECT_NEAR(speeds[90], 0.04f, 1e-6f);
    EXPECT_FLOAT_EQ(speeds[199], 0.5f);
    DestroyAllObjects();
  }
}

TEST_F(Lasers, SnapSlowsTurnsHardAtFrame19AndLeavesAtFiveThirdsOfItsSpeed) {
  for (int32_t mode : {kHomingSnap, kHomingSnapTwice}) {
    SCOPED_TRACE(mode);
    // Going up the field, with the centre of the field behind it to the left.
    auto* head = Homing(mode, {3.0f, 0.0f, 1.0f}, 0.0f, 0.18f);
    for (int frame = 0; frame < 50; ++frame) {
      const float before = head->workFloat[kLaserHeading];
      UpdateObjects();
      const float turn = HeadingDifference(before, head->workFloat[kLaserHeading]);
      // Four turning frames of at most 0.25 can add up to 1.0, a half-turn, which is as far off as
      // any target can be. The second mode repeats the same four frames 20 later.
      const bool snapping = (frame >= 19 && frame <= 22) || (mode == kHomingSnapTwice && frame >= 39 && frame <= 42);
      if (snapping) {
        EXPECT_NE(turn, 0.0f) << frame;
        EXPECT_LE(std::fabs(turn), 0.25f) << frame;
      } else {
        EXPECT_EQ(turn, 0.0f) << frame;
      }
      const float speed = head->workFloat[kLaserSpeed];
      // With a speed of 0.18 the slow stretch is a quarter, 0.045, and the departure five thirds,
      // 0.3. Speeds are compared only up to frame 38, because from 39 on the mode with two snaps
      // is turning again.
      if (frame < 19) {
        EXPECT_EQ(speed, 0.18f) << frame;
      } else if (frame < 22) {
        EXPECT_FLOAT_EQ(speed, 0.045f) << frame;
      } else if (frame < 39) {
        EXPECT_FLOAT_EQ(speed, 0.3f) << frame;
      }
    }
    DestroyAllObjects();
  }
}

TEST_F(Lasers, BendTurnsSixTenthsAwayAndPicksUpSpeedByDifficulty) {
  struct Case {
    float start, end;
    int32_t difficulty;
    int32_t speedUp;  // first frame that gains speed
  };
  // The start and end headings are always 0.6 apart: the two starts up to 1.0 go up, 0.2 to 0.8
  // and 1.0 to 1.6, while 1.5 goes down to 0.9.
  for (const Case& c : {Case{0.2f, 0.8f, 0, 55}, Case{1.5f, 0.9f, 1, 45}, Case{1.0f, 1.6f, 2, 30}}) {
    SCOPED_TRACE(testing::Message() << harness::DifficultyName(c.difficulty) << ", from heading " << c.start
                                    << ", speeding up from frame " << c.speedUp);
    gGameState->rankingCategory = c.difficulty;
    auto* head = Homing(kHomingBend, {0.0f, 0.0f, 0.0f}, c.start, 0.4f, 0.05f);
    for (int frame = 0; frame < 80; ++frame) {
      const float heading = head->workFloat[kLaserHeading];
      const float speed = head->workFloat[kLaserSpeed];
      UpdateObjects();
      // The bend is confined to frames 11 to 59. At up to 0.05 a frame 0.6 needs only 12 of them,
      // so the end heading is reached with time to spare.
      if (frame <= 10 || frame >= 60) {
        EXPECT_EQ(head->workFloat[kLaserHeading], heading) << frame;
      }
      // Even the latest case loses only 55 x 0.005 = 0.275 of its 0.4, so the speed stays well
      // above zero and each frame's change shows in full.
      if (frame < 60) {
        EXPECT_NEAR(head->workFloat[kLaserSpeed] - speed, frame < c.speedUp ? -0.005f : 0.0075f, 1e-6f)
            << "frame " << frame << ": its speed's change, -0.005 before frame " << c.speedUp << ", 0.0075 from it";
      }
    }
    EXPECT_NEAR(head->workFloat[kLaserHeading], c.end, 1e-4f);
    DestroyAllObjects();
  }
}

TEST_F(Lasers, BoltWaitsAboveThenFallsThroughWhereTheShipWasAtFrame40) {
  auto* ship = new Probe("ship");
  ship->modelBlock.x = 4.0f;
  ship->modelBlock.z = -3.0f;
  gPlayer = ship;
  auto* bolt = Homing(kHomingBolt, {-2.0f, 0.0f, 5.0f}, 0.0f, 0.0f);
  // These are counts 0 to 39. The bolt hangs at y 20 although it was made at y 0, and keeps its
  // own x and z until it aims in the next update.
  Run(40);
  EXPECT_EQ(bolt->GetY(), 20.0f);
  EXPECT_EQ(bolt->GetX(), -2.0f);
  EXPECT_EQ(harness::CountObjects<CEnemyEffectCommon>(kEffectShipSight), 1u) << "a lock-on sight on the ship";
  UpdateObjects();  // frame 40: aims and sounds
  EXPECT_EQ(gSoundEffectRequests[kSeEnemyLaser1].playRequest, 1);
  ship->modelBlock.x = -6.0f;  // too late to dodge
  // Nine frames after the aim it is at the point where the ship stood at that moment, not at x -6
  // where the ship is now.
  Run(9);
  EXPECT_NEAR(bolt->GetX(), 4.0f, 1e-4f);
  EXPECT_NEAR(bolt->GetY(), 0.0f, 1e-4f);
  EXPECT_NEAR(bolt->GetZ(), -3.0f, 1e-4f);
  Run(1);
  EXPECT_LT(bolt->GetY(), 0.0f) << "and on through";
  // This fixture has no TearDown() of its own to clear the global, so the test that set it does
  // so.
  gPlayer = nullptr;
}

TEST_F(Lasers, TurnDownSwerveAndRise) {
  // Turns straight down the field once past z = 8, once.
  auto* down = Homing(kHomingTurnDown, {0.0f, 0.0f, 7.0f}, 0.25f, 0.5f);
  // Each frame moves it 0.5 x cos(pi / 4), about 0.354, up the field. The third move ends at 8.06,
  // just past the line, and the heading is still the old one: the turn comes in the frames after.
  Run(3);
  EXPECT_EQ(down->workFloat[kLaserHeading], 0.25f);
  Run(2);
  EXPECT_EQ(down->workFloat[kLaserHeading], 1.0f);
  EXPECT_EQ(harness::CountObjects<CEnemyEffectCommon>(kEffectPop), 1u);

  // Swings toward the side the centre of the field is on once level with it.
  auto* swerve = Homing(kHomingSwerve, {-3.0f, 0.0f, 1.0f}, 1.0f, 0.4f);
  UpdateObjects();
  EXPECT_EQ(swerve->workInt[kLaserState], 0);
  // It goes from z 1 to 0.6, 0.2 and -0.2, and in the third frame is past the level of the centre.
  // From x -3 the centre is on the +x side, hence the target of 0.5.
  Run(2);
  EXPECT_EQ(swerve->workInt[kLaserState], 1);
  EXPECT_EQ(swerve->workFloat[kLaserTarget], 0.5f);
  // Going from 1.0 to 0.5 at the default limit of 0.02 takes at least 25 frames.
  Run(40);
  EXPECT_NEAR(swerve->workFloat[kLaserHeading], 0.5f, 1e-4f);

  // Rises 0.2 a frame to the play plane, then heads for the centre.
  auto* rise = Homing(kHomingRise, {6.0f, -0.5f, 0.0f}, 0.0f, 0.3f, 0.1f);
  // The heights are -0.3, -0.1 and 0.1. As with the missile, the step over the plane is put right
  // a frame later, and only then does it start to move across the field.
  Run(3);
  EXPECT_EQ(rise->workInt[kLaserState], 0);
  EXPECT_EQ(rise->GetX(), 6.0f) << "no speed while rising";
  EXPECT_EQ(rise->GetZ(), 0.0f);
  Run(1);
  EXPECT_EQ(rise->workInt[kLaserState], 1);
  EXPECT_EQ(rise->GetY(), 0.0f);
  // The centre lies toward -x from x 6, which is heading 1.5.
  EXPECT_NEAR(rise->workFloat[kLaserHeading], 1.5f, 1e-4f);
  Run(10);
  EXPECT_LT(rise->GetX(), 6.0f);
}

TEST_F(Lasers, ReflectingLaserGlancesOffOnceAndAStopRequestEndsIt) {
  // Up the field into a reflector turned a quarter: it comes away mirrored.
  auto* head = Homing(kHomingReflect, {0.0f, 0.0f, -2.0f}, 0.1f, 0.1f);
  Reflector({0.2f, 0.0f, 0.0f}, 0.25f * kPi);
  int reflections = 0;
  float heading = head->workFloat[kLaserHeading];
  for (int frame = 0; frame < 40; ++frame) {
    UpdateObjects();
    // Every change of heading counts. At 0.1 a frame the head needs several frames to cross the
    // part, so a laser that glanced off anew in each of them would be caught here.
    if (head->workFloat[kLaserHeading] != heading) ++reflections;
    heading = head->workFloat[kLaserHeading];
  }
  EXPECT_EQ(reflections, 1);
  // A mirror turned by 0.25 sends a heading of 0.1 away at 2 x 0.25 - 0.1 = 0.4.
  EXPECT_NEAR(heading, 0.4f, 1e-5f);

  // Nothing in the game sets the stop request; set, it stops the laser.
  head->workInt[kLaserStopRequest] = 1;
  Run(5);
  EXPECT_EQ(harness::CountObjects<CEnemyEffectCommon>(kEffectPop), 4u) << "a pop in each of its first four";
  EXPECT_EQ(head->velocityX, 0.0f);
  Run(25);
  // With the five above that is 30 frames after the request. The 31st removes it.
  EXPECT_FALSE(head->IsDead());
  UpdateObjects();
  EXPECT_EQ(harness::CountObjects<CEHomingLaser001>(), 0u);
}

// ---- the straight laser ----

// The difficulty's speed bonus is 0 on every difficulty: a straight laser
// flies at the speed it was fired at (0.001 at the least).
TEST_F(Lasers, StraightLaserSpeedByDifficulty) {
  for (int32_t difficulty : {0, 1, 2}) {
    SCOPED_TRACE(harness::DifficultyName(difficulty));
    gGameState->rankingCategory = difficulty;
    std::vector<float> asFired, moved;
    for (float given : {0.23f, 0.5f, 0.0f}) {
      // After colour and mode come x and z with no height, then the heading, the speed and the
      // length.
      auto* laser = new CENormalLaser001(0, kLaserStraight, 0.0f, 0.0f, 0.0f, given, 6);
      asFired.push_back(laser->workFloat[kLaserSpeed]);
      UpdateObjects();
      // It starts at z 0 and flies up the field, so its position after one update is the step
      // itself. The speed of 0 shows the floor of 0.001.
      moved.push_back(laser->GetZ());
      DestroyAllObjects();
    }
    EXPECT_TRUE(harness::FiguresNear(asFired, {0.23f, 0.5f, 0.001f})) << "the speeds as fired (0.23, 0.5 and 0)";
    EXPECT_TRUE(harness::FiguresNear(moved, {0.23f, 0.5f, 0.001f}, 1e-6f)) << "how far each flew in its first move";
  }
}

TEST_F(Lasers, StraightLaserDipsItsSpeedAndClimbsBack) {
  auto* laser = new CENormalLaser001(0, kLaserSpeedDip, 0.0f, 0.0f, 1.0f, 0.3f, 6);
  std::vector<float> speeds;
  for (int frame = 0; frame < 60; ++frame) {
    UpdateObjects();
    speeds.push_back(laser->workFloat[kLaserSpeed]);
  }
  EXPECT_EQ(speeds[0], 0.3f) << "remembers its speed";
  // Frame 0 only stores the speed. Frames 1 to 21 then take off 0.01 each: 0.3 - 0.21 = 0.09. From
  // frame 22 it gains 0.01 a frame, 0.28 at frame 40, and stops at the stored 0.3.
  EXPECT_NEAR(speeds[21], 0.09f, 1e-5f) << "21 frames slower";
  EXPECT_NEAR(speeds[22], 0.1f, 1e-5f);
  EXPECT_NEAR(speeds[40], 0.28f, 1e-5f);
  EXPECT_EQ(speeds[59], 0.3f) << "and never faster than it was";
  EXPECT_NEAR(laser->velocityZ, -0.3f, 1e-6f);
}

TEST_F(Lasers, StraightLaserRibbonWidensFromTheHeadAndSpeedHasAFloor) {
  auto* laser = new CENormalLaser001(3, kLaserStraight, 0.0f, -2.0f, 0.0f, 0.0f, 6);
  EXPECT_EQ(laser->destructionClass, kDestroyHomingLaser3);
  EXPECT_EQ(laser->listChoice, 1);
  EXPECT_EQ(laser->halfExtentX, 0.0f) << "zero wide: never listed";
  Run(10);
  EXPECT_NEAR(laser->GetZ(), -2.0f + 10 * 0.001f, 1e-6f);
  const std::vector<CEHomingLaser001_C001*> chain = ChainOf(laser);
  ASSERT_EQ(chain.size(), 12u);
  const zet::BillboardDrawBlock& first = chain[0]->billboardBlock;
  // Unlike the homing laser, which starts at a point, this ribbon is already 0.5 wide at the head
  // and widens to 0.8 over its first quad.
  EXPECT_NEAR(Distance(first.corners[0], first.corners[1]), 0.5f, 1e-5f);
  EXPECT_NEAR(Distance(first.corners[2], first.corners[3]), 0.8f, 1e-5f);

  // Colour 3 still has a destruction class of its own, while 4 falls back to the quiet one, and
  // the last segment takes the same class as its head.
  auto* odd = new CENormalLaser001(4, kLaserStraight, 0.0f, 0.0f, 0.0f, 0.1f, 2);
  EXPECT_EQ(odd->destructionClass, kDestroyQuietly);
  EXPECT_EQ(ChainOf(odd).back()->destructionClass, kDestroyQuietly);
}

TEST_F(Lasers, StoppingLaserStopsAtAReflectorOnlyAndIsGone31FramesLater) {
  auto* laser = new CENormalLaser001(1, kLaserStops, 0.0f, -3.0f, 0.0f, 0.2f, 6);
  EXPECT_EQ(laser->listChoice, 0);
  // Any other part leaves it flying.
  auto* plain = new Probe("plain");
  plain->modelBlock.z = -1.0f;
  plain->halfExtentX = plain->halfExtentZ = 0.3f;
  plain->hitFlags.shotHit = kHitTakesDamage;
  // Fifteen frames of 0.2 carry it 3 units from z -3, past the part at z -1. Being shootable is
  // thus not enough to stop it.
  Run(15);
  EXPECT_EQ(laser->workInt[kLaserStopRequest], 0);
  EXPECT_GT(laser->GetZ(), 0.0f);

  Reflector({0.0f, 0.0f, 1.5f}, 0.0f);
  // The count bounds the wait: a laser that misses the reflector leaves the loop after 20 frames
  // and fails the check after it.
  int frames = 0;
  while (laser->workInt[kLaserStopRequest] == 0 && frames++ < 20) UpdateObjects();
  ASSERT_EQ(laser->workInt[kLaserStopRequest], 1);
  const float stoppedAt = laser->GetZ();
  Run(3);
  // Only three frames have run since the stop but there are four pops, so the first came in the
  // stopping frame itself.
  EXPECT_EQ(harness::CountObjects<CEnemyEffectCommon>(kEffectPop), 4u);
  // Counting the stopping frame this makes 1 + 3 + 26 = 30. The laser is still there and has not
  // moved, and the 31st frame takes it away together with its segments.
  Run(26);
  EXPECT_EQ(laser->GetZ(), stoppedAt);
  EXPECT_EQ(harness::CountObjects<CENormalLaser001>(), 1u);
  UpdateObjects();
  EXPECT_EQ(harness::CountObjects<CENormalLaser001>(), 0u);
  EXPECT_EQ(harness::CountObjects<CEHomingLaser001_C001>(), 0u);
}

}  // namespace
}  // namespace combat_test
