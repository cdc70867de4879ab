/*
 * Drives the area frame by frame: Script may add a streak, then hands the frame to one method
 * chosen by gStagePhase. That method counts frames, changes the scroll velocity and view poses
 * that the scenery follows, creates objects on exact counts and moves the sub-state on. Whichever
 * step ends a phase sets the next phase, its sub-state and a zero counter together, since the
 * counter is shared by all phases. In the boss fight, sub-states 31 to 34 have no exit here and
 * last until something else changes the sub-state.
 */
#include "game/areas/area1/stage/BGArea001.h"

#include "game/areas/area1/boss/GSBoss01.h"
#include "game/areas/area1/stage/BG001BgObject.h"
#include "game/areas/area1/stage/FleetObject.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/StageView.h"

namespace {

using namespace area1;

// The "SYSTEM" value itself: only 0 gives the full effects here; the
// sparkles leave only for exactly 1 (BG001BgObject.cpp).
int32_t EffectSimpleValue() { return GetSetting(SystemSetting::kEffectSimple); }

constexpr int32_t kFullDust = 40;
constexpr int32_t kSimpleDust = 16;
constexpr float kStreakDepth = 60.0f;

// The twelve rocks of the field at the end of phase 3: x 240, (y, z).
constexpr float kRockX = 240.0f;
constexpr float kRocks[12][2] = {{-280, 300}, {-290, 220}, {-280, 140}, {-290, 60},  {-360, 300}, {-370, 220},
                                 {-360, 140}, {-370, 60},  {-600, 300}, {-610, 220}, {-600, 140}, {-610, 60}};

// The script treats weight 0 as pose A and weight 1 as pose B. It rewrites the pose that is out of
// view, then blends towards it, so the backdrop does not jump: in phase 3, B holds yaw 0.4 on show
// while A is set to -0.4 for sub-state 15.
void SetPoseA(StageViewBlend& v, float yaw, float pitch, float roll) {
  v.yawA = yaw;
  v.pitchA = pitch;
  v.rollA = roll;
}
void SetPoseB(StageViewBlend& v, float yaw, float pitch, float roll) {
  v.yawB = yaw;
  v.pitchB = pitch;
  v.rollB = roll;
}

}  // namespace

CBGArea001::CBGArea001() : CStageController(kSceneArea1, ViewYaw::kBlended) {
  hitFlags = HitFlags{};
  gDebrisFallFlag = 0;
  gRibbonPulseFlag = 0;
}

void CBGArea001::Script() {
  // A single streak every fourth frame while the effects are full, drawn
  // from the cosmetic generator: it exists only with that setting.
  if (EffectSimpleValue() == 0 && gStagePhase <= 3 && SubState() < 20 && Counter() % 4 == 1) {
    // For non-negative draws x runs from -40.0 to 39.9 and y from -60.0 to -20.1.
    const float x = static_cast<float>(CosmeticRand() % 800 - 400) / 10.0f;
    const float y = static_cast<float>(CosmeticRand() % 400 - 200) / 10.0f - 40.0f;
    MakeStreak(x, y);
  }
  // The phase is read once a frame, so a phase set inside one of these methods first runs on the
  // next frame.
  switch (gStagePhase) {
    case 0:
      SetUp();
      break;
    case 1:
      MoveLaunch();
      break;
    case 2:
      MoveTurn();
      break;
    case 3:
      MoveSwing();
      break;
    case 4:
      MoveApproach();
      break;
    case 5:
      MoveBossFight();
      break;
    default:
      break;
  }
}

void CBGArea001::MakeStreak(float x, float y) { new CBG001_BgObject(this, kSceneryStreak, x, y, kStreakDepth); }

void CBGArea001::SetUp() {
  // The sine of 1.5 pi is -1 and its cosine 0, so the first two numbers come to -180 and about 0.
  new BackGroundBbObject001(this, kBgSun, 180.0f * SinF(1.5f * kPi), 180.0f * CosF(1.5f * kPi), 60.0f, 0, 1.0f);
  new CBG001_BgObject(this, kSceneryStarDome, 0.0f, 0.0f, 0.0f);
  new CBG001_BgObject(this, kSceneryNebula, 0.0f, 0.0f, 0.0f);
  new CBG001_BgObject(this, kSceneryFirstPlanet, -160.0f, -160.0f, 0.0f);
  // How many depends on the setting, so their places come from the
  // cosmetic generator.
  const int32_t dust = EffectSimpleValue() == 0 ? kFullDust : kSimpleDust;
  for (int32_t i = 0; i < dust; ++i) {
    const auto z = static_cast<float>(CosmeticRand() % 40 - 20);
    const auto y = static_cast<float>(CosmeticRand() % 40 - 20);
    const auto x = static_cast<float>(CosmeticRand() % 40 - 20);
    new CBG001_BgObject(this, kSceneryDust, x, y, z);
  }
  new CBG001_BgObject(this, kSceneryFleetHolder, 0.0f, 0.0f, 0.0f);
  new CEnemyFleetObjec(this, kFleetDoomedAllyTimed, -10.0f, 40.0f, -120.0f);
  gStagePhase = 1;
  new CEnemyFog(kFogBlack);
  StageViewBlend& v = gStageViewBlend;
  v.pitchA = v.rollA = v.pitchB = v.rollB = v.weight = 0.0f;
}

// Phase 1: the pairs of streaks come whatever the setting; the group leader
// of the carrier ends the wait once the ship is launched.
void CBGArea001::MoveLaunch() {
  if (Counter() % 4 == 0) {
    // One pair of draws serves both streaks, which keeps them 80 apart in x and 40 in y.
    const float a = GameJitter(800);
    const float b = GameJitter(400);
    MakeStreak(a - 40.0f, b - 20.0f);
    MakeStreak(a + 40.0f, b + 20.0f);
  }
  ++Counter();
  switch (SubState()) {
    case 1:
      SubState() = 2;
      ScrollZ() = -1.0f;
      break;
    case 2:
      // Counts two a frame here, from where the wait left it.
      ++Counter();
      // The count includes the wait: entering sub-state 2 at 101 gives 103 on the first frame and
      // 121, the end, on the tenth. From 119 upwards it ends on the first frame.
      if (Counter() > 120) {
        gStagePhase = 2;
        Counter() = 0;
        SubState() = 0;
        StageViewBlend& v = gStageViewBlend;
        SetPoseA(v, 0.0f, 0.0f, 0.0f);
        SetPoseB(v, -0.3f, 0.0f, -0.3f);
        v.weight = 0.0f;
      }
      break;
    default:
      break;
  }
}

void CBGArea001::MoveTurn() {
  StageViewBlend& v = gStageViewBlend;
  // This cap comes before the sub-state's own step. In sub-state 1 the drift therefore climbs from
  // -1 by 0.025 a frame and settles at -0.475, being put back to -0.5 at each frame's start; later
  // sub-states hold -0.5.
  ScrollZ() = Min(ScrollZ(), -0.5f);
  ++Counter();
  switch (SubState()) {
    case 0:
      // Counts 400 to 530 make 131 steps, about 0.052 in all, which sub-state 1 then takes back at
      // the same rate.
      if (Counter() >= 400) ScrollX() += 0.0004f;
      if (Counter() == 470) new CEnemyFleetObjec(this, kFleetDoomedAlly, 80.0f, -100.0f, 120.0f);
      if (Counter() == 530) {
        SubState() = 1;
        Counter() = 0;
      }
      break;
    case 1:
      ScrollX() -= 0.0004f;
      ScrollZ() = Min(ScrollZ() + 0.025f, -0.05f);
      if (Blend(kBlend2_1)) {
        SubState() = 2;
        Counter() = 0;
        SetPoseA(v, 0.2f, 0.0f, 0.4f);
        v.yawB = v.rollB;
        v.pitchB = 0.0f;
      }
      break;
    case 2:
      ScrollX() += 0.00025f;
      if (Blend(kBlend2_2)) {
        SubState() = 4;
        Counter() = 0;
        SetPoseB(v, 0.0f, 0.02f, 0.0f);
      }
      break;
    case 4:
      ScrollX() = Decay(ScrollX());
      if (Counter() == 100) new CEnemyFleetObjec(this, kFleetDoomedAlly, 24.0f, -80.0f, 120.0f);
      if (Counter() == 120) new CEnemyFleetObjec(this, kFleetDoomedAllyLower, -20.0f, -120.0f, 120.0f);
      if (Blend(kBlend2_4)) {
        SubState() = 5;
        Counter() = 0;
      }
      break;
    case 5:
      ScrollX() = Decay(ScrollX());
      if (Counter() == 100) SubState() = 6;
      break;
    case 6:
      gStagePhase = 3;
      SubState() = 10;
      Counter() = 0;
      break;
    default:  // 3 is never entered
      break;
  }
}

void CBGArea001::MoveSwing() {
  StageViewBlend& v = gStageViewBlend;
  // Applies in each sub-state before its own changes, so 11 and 15 decay the sideways drift twice
  // a frame, and the pushes in 12, 13 and 19 work against it.
  ScrollX() = Decay(ScrollX());
  const auto driftOfTwelve = [this] {
    // Closes a 32nd of the gap to -0.025: from 0 the first step is about -0.0008.
    ScrollX() -= (ScrollX() + 0.025f) / 32.0f;
    ScrollY() = Decay(ScrollY());
    // From the -0.75 that sub-state 11 leaves, -0.1 is reached after about 260 frames, within the
    // 300 of sub-state 12.
    ScrollZ() = Min(ScrollZ() + 0.0025f, -0.1f);
  };
  switch (SubState()) {
    case 10:
      if (++Counter() == 120) {
        Counter() = 0;
        SubState() = 11;
        SetPoseA(v, 0.0f, 0.02f, 0.0f);
        SetPoseB(v, 0.0f, 0.0f, 0.0f);
        v.weight = 0.0f;
      }
      break;
    case 11:
      ScrollZ() = Max(ScrollZ() - 0.15f, -0.75f);
      ScrollX() = Decay(ScrollX());
      ScrollY() = Decay(ScrollY());
      v.pitchA = Decay(v.pitchA);
      // Decay only brings the pitch near zero, so a small threshold ends the step and the rest is
      // cut off.
      if (v.pitchA <= 0.00025f) {
        v.pitchA = 0.0f;
        SubState() = 12;
        Counter() = 0;
        ScrollZ() = -0.75f;
      }
      break;
    case 12:
      driftOfTwelve();
      if (++Counter() == 300) {
        SetPoseA(v, 0.0f, 0.0f, 0.0f);
        SetPoseB(v, 0.4f, 0.0f, 0.0f);
        SubState() = 13;
        Counter() = 0;
      }
      break;
    case 13:
      driftOfTwelve();
      ++Counter();
      if (Blend(kBlend3_13)) {
        SubState() = 14;
        Counter() = 0;
      }
      break;
    case 14:
      ++Counter();
      ScrollY() = Decay(ScrollY());
      if (Counter() == 240) {
        SetPoseA(v, -0.4f, 0.0f, 0.0f);
        v.pitchB = v.rollB = 0.0f;
        SubState() = 15;
        Counter() = 0;
      }
      break;
    case 15:
      ScrollY() = Decay(ScrollY());
      ScrollX() = Decay(ScrollX());
      ++Counter();
      // A swing from 0.4 to -0.4 half-turns of yaw.
      if (Blend(kBlend3_15)) {
        SubState() = 16;
        Counter() = 0;
      }
      break;
    case 16:
      if (++Counter() == 240) {
        SetPoseB(v, 0.0f, 0.0f, 0.0f);
        SubState() = 17;
        Counter() = 0;
      }
      break;
    case 17:
      if (Blend(kBlend3_17)) {
        SubState() = 18;
        Counter() = 0;
        SetPoseA(v, 0.0f, 0.0f, -0.24f);
        for (const auto& rock : kRocks) new CBG001_BgObject(this, kSceneryRock, kRockX, rock[0], rock[1]);
        SetCameraMode(kCameraPlay, 3);
      }
      break;
    case 18:
      // From -0.1 the full speed of -0.75 takes about 130 frames, and sub-state 19 carries on the
      // same ramp if this one ends sooner.
      ScrollZ() = Max(ScrollZ() - 0.005f, -0.75f);
      ScrollY() -= 0.001f;
      if (Blend(kBlend3_18)) {
        SubState() = 19;
        Counter() = 0;
        // With both poses equal, the weight left over from the blend has no effect on the view
        // during sub-state 19.
        SetPoseB(v, v.yawA, v.pitchA, v.rollA);
      }
      break;
    case 19:
      ScrollZ() = Max(ScrollZ() - 0.005f, -0.75f);
      ScrollY() += 0.003f;
      ScrollX() -= 0.005f;
      if (++Counter() == 160) {
        SetPoseB(v, 0.0f, 0.0f, 0.0f);
        // Reaching 20 also stops the single streaks, which Script makes only below that number.
        SubState() = 20;
        Counter() = 0;
      }
      break;
    case 20:
      ScrollX() = DecaySlowly(ScrollX());
      ScrollY() += 0.003f;
      if (Blend(kBlend3_20)) {
        SubState() = 21;
        Counter() = 0;
      }
      break;
    case 21:
      gStagePhase = 4;
      SubState() = 30;
      Counter() = 0;
      new CBG001_BgObject(this, kScenerySecondPlanet, 160.0f, -160.0f, 0.0f);
      break;
    default:
      break;
  }
}

void CBGArea001::MoveApproach() {
  if (SubState() != 30) return;
  ++Counter();
  ScrollX() = DecaySlowly(ScrollX());
  ScrollY() = DecaySlowly(ScrollY());
  if (Counter() == 600) new CBG001_BgObject(this, kSceneryTubeColumn, 0.0f, 0.0f, 960.0f);
  if (Counter() == 2800) {
    MakeGSBoss01(this);
    Counter() = 0;
    ScrollX() = ScrollY() = 0.0f;
    SubState() = 31;
    gStagePhase = 5;
    gStageViewBlend = StageViewBlend{};
    // Starting a quarter of the way in centres the sway: the drift rises for 127 frames to about
    // 0.127, falls for 256 to -0.129, then swings between the two.
    workInt[kStageSway] = 128;
  }
}

void CBGArea001::MoveBossFight() {
  StageViewBlend& v = gStageViewBlend;
  switch (SubState()) {
    case 31: {
      // A slow sideways sway, 512 frames a period.
      int32_t& sway = workInt[kStageSway];
      sway = (sway + 1) % 512;
      ScrollX() += sway < 256 ? 0.001f : -0.001f;
      break;
    }
    case 32:
      ++Counter();
      // From a count of 0 this gives 119 frames at two thirds, about 79 units, then stops dead.
      ScrollY() = Counter() < 120 ? 2.0f / 3.0f : 0.0f;
      ScrollX() = Decay(ScrollX());
      // The drift reverses.
      ScrollZ() = Min(ScrollZ() + 0.01f, 0.75f);
      // Both poses get the same pitch, so the result does not depend on the weight.
      v.pitchA += (0.2f - v.pitchA) / 32.0f;
      v.pitchB += (0.2f - v.pitchB) / 32.0f;
      break;
    case 33:
      v.pitchA = Decay(v.pitchA);
      v.pitchB = Decay(v.pitchB);
      ScrollZ() = Max(ScrollZ() - 0.01f, -0.75f);
      // The backdrop spins, the yaws kept within [0, 2).
      v.yawA += 0.005f;
      // Yaw is in half-turns, so 2 is a full turn, made in 400 frames; subtracting it leaves the
      // view unchanged.
      if (v.yawA >= 2.0f) v.yawA -= 2.0f;
      v.yawB += 0.005f;
      if (v.yawB >= 2.0f) v.yawB -= 2.0f;
      break;
    case 34:
      v.pitchA = v.pitchB = 0.0f;
      v.yawA = Decay(v.yawA);
      v.yawB = Decay(v.yawB);
      // Held at zero so that sub-state 35 counts its full 300 frames.
      Counter() = 0;
      break;
    case 35:
      v.yawA = v.yawB = 0.0f;
      if (++Counter() == 300) {
        SubState() = 36;
        Counter() = 0;
      }
      break;
    case 36:
      // The counter works as a latch: EndArea either moves to 37 or sets it to 1, so the hand-over
      // is asked for once.
      if (Counter() == 0) EndArea();
      break;
    case 37:
      KillObject(this);
      break;
    default:
      break;
  }
}

// A full game goes on to area 2; a game of one area ends with the game-over
// caption, which requests the after-game scene itself. The clear writes
// nothing to the save data.
void CBGArea001::EndArea() {
  if (HandOver(kSceneArea1 + 1, kKeepHighestArea)) {
    SubState() = 37;
  } else {
    Counter() = 1;
  }
}

void MakeArea1Stage(int32_t /*scene*/) { new CBGArea001; }
