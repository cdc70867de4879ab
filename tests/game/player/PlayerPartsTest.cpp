// The visible ship: the parts' poses between fighter and armer, the tilt of
// the steering, the sword arm and the rifle stance, the ring, and the
// rifle's recoil.
#include <cmath>
#include <string>
#include <vector>

#include "game/objects/ObjectRef.h"
#include "game/player/EffectPlayer.h"
#include "game/player/PlayerParts.h"
#include "game/system/GameConstants.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::GameHarness;

// Searches the objects anew on each call and gives null when no part of that kind exists. The
// tests below use the result unchecked, so they rely on the ship having built the kind they ask
// for.
CEnemyPlayerParts* Part(int32_t kind) { return FindObject<CEnemyPlayerParts>(kind); }

TEST(PlayerParts, TheShipBuildsItsWholeTree) {
  GameHarness game;
  ASSERT_NE(GetPlayerShip(), nullptr);
  EXPECT_EQ(CountObjects<CEnemyPlayerParts>(), 10u);
  // A count of ten would also pass with one kind made twice and another left out, so each kind is
  // looked up as well. The loop needs the part kinds to stay consecutive values from the body to
  // the ring arrow.
  for (int32_t kind = kPartBody; kind <= kPartRingArrow; ++kind) EXPECT_NE(Part(kind), nullptr) << kind;
  // Each arm carries 32 glow anchors; each anchor makes its dot on its first
  // frame.
  EXPECT_EQ(CountObjects<CEnemyEffectPlayer>(kPlayerEffectGlowAnchor), 64u);
  game.Step(1);
  EXPECT_EQ(CountObjects<CEnemyEffectPlayer>(kPlayerEffectGlowDot), 64u);
}

// A part's local place by the blend: half of the mix of its two poses.
TEST(PlayerParts, LimbsMoveOutAsTheBlendGrows) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  struct Case {
    int32_t kind;
    float blend;
    float x, z;
  };
  // The left arm's rows give poses of x -1.3 for the fighter and -2.0 for the armer. At blend 0.5
  // the mix is -1.65, and half of that is -0.825. The right arm mirrors it in x.
  const Case cases[] = {
      {kPartLeftArm, 0.0f, -0.65f, 0.0f},  {kPartLeftArm, 0.5f, -0.825f, 0.0f},  {kPartLeftArm, 1.0f, -1.0f, 0.0f},
      {kPartRightArm, 0.5f, 0.825f, 0.0f}, {kPartLeftLeg, 0.0f, -0.3f, -0.125f}, {kPartRightLeg, 1.0f, 0.4f, -0.225f},
      {kPartBody, 0.5f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + ", blend " + std::to_string(c.blend));
    ship->transformBlend = c.blend;
    CEnemyPlayerParts* part = Part(c.kind);
    // Only the part is updated, not the whole game, so the ship's own update cannot change the
    // blend between setting it and reading the place. The part leaves its local x in workFloat[11]
    // and its local z in workFloat[13].
    part->Move();
    EXPECT_NEAR(part->workFloat[11], c.x, 1e-6f);
    EXPECT_NEAR(part->workFloat[13], c.z, 1e-6f);
  }
  // Half-way, the waist bends by half its armer pitch.
  ship->transformBlend = 0.5f;
  // The waist's pitch is 0 as a fighter and -0.25 half-turns as an armer, as the next test shows,
  // so blend 0.5 gives -0.125.
  Part(kPartWaist)->Move();
  EXPECT_NEAR(Part(kPartWaist)->modelBlock.pitch, -0.125f * kPi, 1e-6f);
}

TEST(PlayerParts, FighterBodyRollsWithTheBankAndTheArmerLeansItsWaistAndLegs) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  struct Case {
    int32_t form;
    float bank, lean;
    int32_t kind;
    float roll, yaw, pitch;  // half-turns
  };
  // The tilts are proportional and not capped at a bank of 1: the fighter's body rolls -0.45
  // half-turns per unit of bank, so 3.4444 gives -1.54998. In the armer a unit of bank rolls the
  // waist by -0.05 and yaws the legs by 0.15, and a unit of lean pitches the legs by -0.25. The
  // waist's -0.25 pitch is its pose, there without lean.
  const Case cases[] = {
      {kFormFighter, 1.0f, 0.0f, kPartBody, -0.45f, 0.0f, 0.0f},
      {kFormFighter, -1.0f, 0.0f, kPartBody, 0.45f, 0.0f, 0.0f},
      {kFormFighter, 0.5f, 0.0f, kPartBody, -0.225f, 0.0f, 0.0f},
      {kFormFighter, 3.4444f, 0.0f, kPartBody, -1.54998f, 0.0f, 0.0f},  // a roll turns it right over
      {kFormFighter, 1.0f, 0.0f, kPartWaist, 0.0f, 0.0f, 0.0f},         // the fighter's waist stays
      {kFormArmer, 1.0f, 0.0f, kPartWaist, -0.05f, 0.0f, -0.25f},
      {kFormArmer, 1.0f, 0.0f, kPartLeftLeg, 0.0f, 0.15f, 0.0f},
      {kFormArmer, -1.0f, 1.0f, kPartRightLeg, 0.0f, -0.15f, -0.25f},
      {kFormArmer, 0.0f, -1.0f, kPartLeftLeg, 0.0f, 0.0f, 0.25f},
      {kFormToArmer, 1.0f, 1.0f, kPartBody, 0.0f, 0.0f, 0.0f},  // no tilt while turning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("form " + std::to_string(c.form) + ", bank " + std::to_string(c.bank) + ", kind " +
                 std::to_string(c.kind));
    ship->form = c.form;
    // The row for the turning form runs at blend 0 like the fighter's rows, yet its body must not
    // roll. This shows that the form, not the blend, decides whether the steering tilts a part.
    ship->transformBlend = c.form == kFormArmer ? 1.0f : 0.0f;
    ship->bank = c.bank;
    ship->pitchLean = c.lean;
    CEnemyPlayerParts* part = Part(c.kind);
    part->Move();
    EXPECT_NEAR(part->modelBlock.roll, c.roll * kPi, 1e-5f);
    EXPECT_NEAR(part->modelBlock.yaw, c.yaw * kPi, 1e-5f);
    EXPECT_NEAR(part->modelBlock.pitch, c.pitch * kPi, 1e-5f);
  }
}

TEST(PlayerParts, ArmerSwingsTheSwordArmAndHoldsTheRifleSideways) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  ship->form = kFormArmer;
  ship->transformBlend = 1.0f;
  struct Case {
    const char* what;
    int32_t swingKind;
    float progress;
    int32_t rifleLevel;
    int32_t kind;
    float pitch, yaw;  // half-turns
  };
  // The rifle stance uses swingProgress as its charge. The left shoulder goes from its armer yaw
  // of -0.15 to 0.5; the right one mirrors this from 0.15 to -0.5, so half charged it stands at
  // 0.15 - 0.325 = -0.175. In the last row the rifle alone would leave the arm's pitch at 0, so
  // -0.25 can only come from the swing.
  const Case cases[] = {
      {"rifle up, left arm", 0, 0.0f, 1, kPartLeftArm, 0.0f, -0.5f},
      {"rifle up, right arm", 0, 0.0f, 8, kPartRightArm, 0.0f, 0.5f},
      {"rifle charged, left shoulder", 0, 1.0f, 8, kPartLeftShoulder, 0.0f, 0.5f},
      {"rifle half charged, right shoulder", 0, 0.5f, 4, kPartRightShoulder, 0.0f, -0.175f},
      {"no rifle: armer pose", 0, 0.0f, 0, kPartLeftShoulder, 0.0f, -0.15f},
      {"first swing starts", 1, 0.0f, 0, kPartRightArm, -0.1f, 0.5f},
      {"first swing ends", 1, 1.0f, 0, kPartRightShoulder, 0.0f, -1.15f},
      {"second swing half-way", 2, 0.5f, 0, kPartLeftShoulder, 0.0f, 0.5f},
      {"third swing ends", 3, 1.0f, 0, kPartLeftArm, 0.25f, -0.5f},
      {"a swing overrides the rifle", 3, 0.0f, 8, kPartLeftArm, -0.25f, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One ship serves all the rows, so all three values are written each time. A swing or rifle
    // level left from the row before would pick the wrong pose.
    ship->swingKind = c.swingKind;
    ship->swingProgress = c.progress;
    ship->rifleLevel = c.rifleLevel;
    CEnemyPlayerParts* part = Part(c.kind);
    part->Move();
    EXPECT_NEAR(part->modelBlock.pitch, c.pitch * kPi, 1e-5f);
    EXPECT_NEAR(part->modelBlock.yaw, c.yaw * kPi, 1e-5f);
  }
}

TEST(PlayerParts, RingGrowsInSixteenFramesAsTheShipTurnsIntoTheArmerAndShrinksAway) {
  GameHarness game;
  harness::ShipInPlay(0.0f, 0.0f);
  CEnemyPlayerParts* ring = Part(kPartRing);
  CEnemyPlayerParts* arrow = Part(kPartRingArrow);
  game.Step(1);
  EXPECT_EQ(ring->modelBlock.scale, 0.0f) << "unseen on the fighter";
  game.HoldPad(Armer());
  game.Step(15);
  // 3.75 after 15 frames is 0.25 a frame. The sixteenth would reach 4.0 but is held at 3.8, which
  // is why the full size is compared exactly from then on.
  EXPECT_NEAR(ring->modelBlock.scale, 3.75f, 1e-5f);
  game.Step(1);
  EXPECT_EQ(ring->modelBlock.scale, 3.8f);
  EXPECT_EQ(arrow->modelBlock.scale, 3.8f);
  // The button is still held here, so the ring must stay at its full size and not grow past it.
  game.Step(5);
  EXPECT_EQ(ring->modelBlock.scale, 3.8f);
  game.HoldPad(Fighter());
  game.Step(16);
  EXPECT_EQ(ring->modelBlock.scale, 0.0f);
}

TEST(PlayerParts, RecoilPushesTheShipBackWhereverItsStepsStayInTheField) {
  struct Case {
    const char* what;
    float x, z;
    float yaw;  // radians
    float endX, endZ;
  };
  // 0.5 and then x 0.8 a frame while above 0.01: 18 steps, 2.455 in all.
  const Case cases[] = {
      {"facing up", 0.0f, 2.0f, 0.0f, 0.0f, 2.0f - 2.45496f},
      {"facing right", 0.0f, 0.0f, 0.5f * kPi, -2.45496f, 0.0f},
      {"on the bottom edge facing up", 0.0f, -6.5f, 0.0f, 0.0f, -6.5f},
      // Steps that would cross the line are skipped; the sixth (0.164)
      // and the thirteenth (0.034) fit.
      {"near the bottom edge", 0.0f, -6.3f, 0.0f, 0.0f, -6.4982f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(c.x, c.z);
    ship->modelBlock.yaw = c.yaw;
    // The yaw is in radians and the aim in half-turns, so 0.5 * kPi becomes 0.5.
    ship->aimAngle = c.yaw / kPi;  // the ship's own turn holds the yaw
    // The reference turns null once the push object is gone, which is how the loop below sees its
    // end. A plain pointer would be left pointing at a deleted object.
    ObjectRef<CEnemyPlayerForcedMovement> push(new CEnemyPlayerForcedMovement(ship));
    int frames = 0;
    // The limit of 60 ends the loop if the push never goes away; the frame count below then fails
    // instead of the test hanging.
    while (push.Get() != nullptr && frames < 60) {
      game.Step(1);
      ++frames;
    }
    EXPECT_EQ(frames, 19) << "18 steps, gone on the 19th frame";
    EXPECT_NEAR(ship->GetX(), c.endX, 1e-3f);
    EXPECT_NEAR(ship->GetZ(), c.endZ, 1e-3f);
    // The push moves the ship's place directly, so none of it may show up in the velocity.
    EXPECT_EQ(ship->velocityZ, 0.0f) << "the ship's own motion is untouched";
  }
}

// Each swing of a combo turns the arms (pitch) and shoulders (yaw) from
// their start to their end with the swing's progress.
TEST(PlayerParts, EachSwingTurnsTheArmsAndShouldersFromItsStartToItsEnd) {
  // The arrays are indexed by swing kind less one. Equal start and end values mean the limb holds
  // still, as the left arm does in the first swing.
  const struct {
    const char* part;
    int32_t kind;
    bool yaw;              // else pitch
    float from[3], to[3];  // half-turns, by swing kind 1 to 3
  } limbs[] = {
      {"left arm", kPartLeftArm, false, {0.1f, 0.1f, -0.25f}, {0.1f, -0.1f, 0.25f}},
      {"right arm", kPartRightArm, false, {-0.1f, 0.25f, -0.25f}, {0.1f, 0.1f, 0.25f}},
      {"left shoulder", kPartLeftShoulder, true, {-0.15f, -0.15f, 1.15f}, {-0.15f, 1.15f, -0.15f}},
      {"right shoulder", kPartRightShoulder, true, {0.15f, -0.15f, 0.15f}, {-1.15f, 0.15f, -1.15f}},
  };
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  ship->form = kFormArmer;
  ship->transformBlend = 1.0f;
  for (const auto& l : limbs) {
    for (int32_t swing = 1; swing <= 3; ++swing) {
      for (const float progress : {0.0f, 0.5f, 1.0f}) {
        ship->swingKind = swing;
        ship->swingProgress = progress;
        CEnemyPlayerParts* part = Part(l.kind);
        part->Move();
        // For the right shoulder in swing 1 at progress 0.5 this is 0.15 + 0.5 * (-1.15 - 0.15) =
        // -0.5.
        const float want = l.from[swing - 1] + progress * (l.to[swing - 1] - l.from[swing - 1]);
        // The angles are compared as they stand, without wrapping. A shoulder at 1.15 must not
        // read -0.85, although both point the same way, because the path between start and end
        // would then run the other way round.
        const float got = (l.yaw ? part->modelBlock.yaw : part->modelBlock.pitch) / kPi;
        EXPECT_NEAR(got, want, 1e-5f) << "the " << l.part << "'s " << (l.yaw ? "yaw" : "pitch") << " in swing " << swing
                                      << " at progress " << progress << ", half-turns";
      }
    }
  }
}

}  // namespace
}  // namespace player_test
