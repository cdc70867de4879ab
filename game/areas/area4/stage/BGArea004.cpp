/*
 * Runs area 4 as a frame-counted script. Each frame Script calls the handler of the current
 * gStagePhase, which counts frames, ramps the scroll speeds or steps the view blend, and then adds
 * the x and y speeds to the scenery's offset and height. The handlers share one counter and one
 * sub-state, so whatever ends a phase has to leave both as the next handler expects them. Several
 * phases end on a count or a height, while the mid-boss, the braking and the boss fight wait for
 * signals that arrive in OnSignal.
 */
#include "game/areas/area4/stage/BGArea004.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "game/areas/area4/stage/BG004BgObjMst.h"
#include "game/areas/area4/stage/BG004BgObject.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/StageView.h"

namespace {

// Area scenes are numbered in a row, so area 5 is four past area 1. Area5Script.h defines the same
// constant, and the two must agree.
constexpr int32_t kSceneArea5 = kSceneArea1 + 4;
// The highest area the save records once area 4 is through.
constexpr int32_t kArea4Reached = 3;

// The sun, a quarter turn up from the horizon, and the sky grid's pairs.
constexpr float kSunDistance = 180.0f;
// In radians, pi / 4: sine and cosine are equal there, so both of the sun's coordinates made from
// the distance come to about 127.3.
constexpr float kSunAngle = 0.785398f;
constexpr float kSunZ = 60.0f;
constexpr float kGridStep = 40.0f;
constexpr float kGridReach = 80.0f;
constexpr float kLowPieceY = 30.0f, kLowPieceBase = 60.0f;
constexpr float kHighPieceY = 40.0f, kHighPieceBase = 80.0f, kHighPieceShift = 20.0f;
constexpr int32_t kOpeningCamera = 401;
constexpr int32_t kShaftCamera = 405;

// The scenery's start and the ramps of its height (a velocity that grows
// or shrinks by a step a frame).
constexpr float kStartScroll = -1.0f;
constexpr float kStartHeight = -80.0f;
// After n frames of pushing, the height has moved 0.005 * n * (n + 1) / 2. The 55 units from -80
// to -25 thus take about 148 frames and end at a speed near 0.74.
constexpr float kRamp = 0.005f;
constexpr float kScrollRamp = 0.004f;
constexpr float kBossRise = 0.05f, kBossRiseMax = 2.0f;

// Phase 1: 240 frames, then the climb until -25, braking until -4.
constexpr int32_t kRiseWait = 240;
constexpr float kRiseBrakeFrom = -25.0f;
constexpr float kRiseTop = -4.0f;
// Phase 2: 800 frames, a dip to -15 that brakes at -20, the tilt with its
// sea bases, and the sink to -120.
constexpr int32_t kSeaWait = 800;
constexpr float kDipBrakeFrom = -15.0f;
constexpr float kDipBottom = -20.0f;
constexpr int32_t kSeaBaseEvery = 40;
constexpr int32_t kTiltLength = 520;
constexpr float kSeaBaseZ = 140.0f;
constexpr float kSeaBaseX[3] = {-40.0f, 0.0f, 40.0f};
constexpr float kSeaBaseBaseX[3] = {-45.0f, 0.0f, 45.0f};
constexpr float kSinkBrakeFrom = -70.0f;
constexpr float kCityHeight = -120.0f;
// Phase 3 and 4: the city, then the climb back to -10.
constexpr int32_t kCityLength = 1360;
constexpr float kClimbBrakeFrom = -65.0f;
constexpr float kPlayHeight = -10.0f;
// Phases 5 and 6.
constexpr int32_t kLevelOutWait = 300;
constexpr int32_t kLevelLength = 1800;
// Phase 9: the scenery settles to -10 (it is there already) while the map
// waits 120 frames.
constexpr float kSettleStep = 0.06f;
constexpr int32_t kMapRestartLength = 2400;
constexpr int32_t kShaftCameraFrame = 330;

// The view blends' steps a frame and the poses they go to.
constexpr float kTiltStep = 0.0025f;
constexpr float kSinkStep = 0.0035f;
constexpr float kLevelStep = 0.02f;
constexpr float kTiltPitch = 0.1f, kTiltRoll = 0.2f;
constexpr float kSinkPitch = 0.3f, kSinkRoll = -0.1f;
constexpr float kCityPitch = 0.1f, kCityRoll = -0.05f;

// The demonstration camera's lowest eye, by stretch of the script.
constexpr float kEyeFloorFree = -100.0f;
constexpr float kEyeFloorOverSea = -0.5f;
constexpr float kEyeFloorInside = -0.8f;

// The play camera's framings.
constexpr int32_t kTiltFraming = 5;
constexpr int32_t kSinkFraming = 1;
constexpr int32_t kLevelFraming = 3;

void StartCameraScript(CEnemyGlobal* target, int32_t script) {
  const zet::CameraView& view = CurrentCameraView();
  new CEnemyCamera(kCameraScript, target, script, view.eye.x, view.eye.y, view.eye.z);
}

}  // namespace

// Sets only the scene and the shared flags; the objects of the area are made by SetUp on the first
// scripted frame.
CBGArea004::CBGArea004() : CStageController(kSceneArea4, ViewYaw::kKept) {
  gDebrisFallFlag = 1;
  gRibbonPulseFlag = 1;
  gDemoEyeFloor = kEyeFloorFree;
}

// The mid-boss stops the map when it comes (120 frames into its phase) and
// the stage lets it go on 120 frames into phase 9; the boss stops it for
// good when it comes in phase 11.
bool CBGArea004::FightHoldsMap() const {
  // The sub-state is tested as well because MoveMidBoss zeroes the counter while the phase still
  // runs. In phase 9 the counter already stands at 121 when the frame that restarts the map ends,
  // so the hold is over at once.
  switch (gStagePhase) {
    case kMidBossPhase:
      return SubState() != 0 || Counter() >= kMidBossFrame;
    case kMidBossPhase + 1:
      return true;
    case kMidBossPhase + 2:
      return Counter() <= kMapRestartFrame;
    default:
      return gStagePhase >= kBossPhase;
  }
}

void CBGArea004::Script() {
  switch (gStagePhase) {
    case 0:
      SetUp();
      break;
    case 1:
      MoveRise();
      break;
    case 2:
      MoveSea();
      break;
    case 3:
      MoveCity();
      break;
    case 4:
      MoveClimb();
      break;
    case 5:
      MoveLevelOut();
      break;
    case 6:
      BlendStep(kLevelStep);
      if (++Counter() == kLevelLength) {
        Counter() = 0;
        gStagePhase = kMidBossPhase;
      }
      break;
    case kMidBossPhase:
      MoveMidBoss();
      break;
    case 8:
      Counter() = 0;
      gStagePhase = 9;
      break;
    case 9:
      MoveMapRestart();
      break;
    case kBrakingPhase:
      MoveBraking();
      break;
    case kBossPhase:
      MoveBossFight();
      break;
    case kBossBeatenPhase:
      // MoveBossFight leaves the counter running, and MoveClear needs it to start from 0.
      gStagePhase = kClearPhase;
      Counter() = SubState() = 0;
      break;
    case kClearPhase:
      MoveClear();
      break;
    default:  // 12 and beyond 14: nothing
      break;
  }
  // The speeds are added after the handler has run, so a change counts in the same frame. A
  // handler that sets Height outright must also zero ScrollY, or this moves it off again.
  OffsetX() += ScrollX();
  Height() += ScrollY();
}

void CBGArea004::OnSignal(StageSignal signal) {
  switch (signal) {
    case StageSignal::kScrollStopped:
      Counter() = 0;
      CStageController::OnSignal(signal);
      // Tested after the base has taken the signal. Braking has no other way to its next phase, as
      // MoveBraking only counts.
      if (gStagePhase == kBrakingPhase) gStagePhase = kBossPhase;
      return;
    case StageSignal::kBossDown:
      if (CBG004_BgObjMst* master = master_.Live()) master->EndCourse();
      return;
    case StageSignal::kSetPieceDone:
      // The phase test keeps a set piece reported at any other time from ending the fight.
      if (gStagePhase == kBossPhase) gStagePhase = kBossBeatenPhase;
      return;
    default:
      CStageController::OnSignal(signal);
      return;
  }
}

void CBGArea004::BlendStep(float step) {
  // Progress stays linear and only the weight is eased, so the step fixes the length: 0.0025 takes
  // 400 frames. The clamp lets a phase run on past the end of its blend.
  progress_ = Min(progress_ + step, 1.0f);
  gStageViewBlend.weight = zet::EaseInOut(progress_);
}

void CBGArea004::Rekey(float pitch, float roll) {
  StageViewBlend& v = gStageViewBlend;
  // Pose A becomes the old pose B whatever the weight was, so the view jumps if the last blend was
  // far from its end. The order matters: B has to be copied before it is overwritten.
  v.rollA = v.rollB;
  v.rollB = roll;
  v.pitchA = v.pitchB;
  v.pitchB = pitch;
  v.weight = 0.0f;
  progress_ = 0.0f;
}

void CBGArea004::SetUp() {
  new CEnemyFog(kFogHazeFar);
  new CBG004_BgObject(this, CBG004_BgObject::kSkyDome, 0.0f, 0.0f, 0.0f);
  master_ = new CBG004_BgObjMst(this);
  new BackGroundBbObject001(this, kBgSun, kSunDistance * SinF(kSunAngle), kSunDistance * CosF(kSunAngle), kSunZ, 0,
                            1.0f);
  gRibbonPulseFlag = 1;
  gDebrisFallFlag = 1;
  // Both ends are included and the steps are exact in float, so each axis has the five places -80,
  // -40, 0, 40 and 80, which makes 25 pairs.
  for (float x = -kGridReach; x <= kGridReach; x += kGridStep) {
    for (float z = -kGridReach; z <= kGridReach; z += kGridStep) {
      auto* low = new CBG004_BgObject(this, CBG004_BgObject::kSkyPiece, x, kLowPieceY, z);
      low->SetBase(x, kLowPieceBase);
      // Shifted by half a grid step in x and z, the high pieces stand over the middle of the low
      // grid's cells.
      auto* high =
          new CBG004_BgObject(this, CBG004_BgObject::kSkyPiece, x + kHighPieceShift, kHighPieceY, z + kHighPieceShift);
      high->SetBase(x + kHighPieceShift, kHighPieceBase);
    }
  }
  new CSystem2dDrawObject(CSystem2dDrawObject::kAreaTitle, 0, 0);
  StartCameraScript(gPlayer, kOpeningCamera);
  ScrollZ() = kStartScroll;
  Height() = kStartHeight;
  progress_ = 0.0f;
  gStagePhase = 1;
}

void CBGArea004::MoveRise() {
  float& rise = ScrollY();
  switch (SubState()) {
    case 0:
      if (++Counter() > kRiseWait) {
        SubState() = 1;
        Counter() = 0;
      }
      break;
    case 1:
      ++Counter();
      rise += kRamp;
      if (Height() > kRiseBrakeFrom) SubState() = 2;
      break;
    case 2:
      rise -= kRamp;
      // The climb still has a speed of about 0.6 here, so it is stopped by hand and the height set
      // to exactly -4.
      if (Height() >= kRiseTop) {
        SubState() = 0;
        rise = 0.0f;
        Counter() = 0;
        Height() = kRiseTop;
        gStagePhase = 2;
        gDemoEyeFloor = kEyeFloorOverSea;
      }
      break;
    default:
      break;
  }
}

void CBGArea004::MoveSea() {
  float& rise = ScrollY();
  StageViewBlend& v = gStageViewBlend;
  switch (SubState()) {
    case 0:
      if (++Counter() >= kSeaWait) {
        SubState() = 1;
        Counter() = 0;
      }
      break;
    case 1:
      ++Counter();
      rise -= kRamp;
      if (Height() < kDipBrakeFrom) {
        SubState() = 2;
        gDemoEyeFloor = kEyeFloorFree;
        Counter() = 0;
      }
      break;
    case 2:
      ++Counter();
      rise += kRamp;
      // Unlike the other stops this one leaves the height alone, so the sink starts from -20 or a
      // little below.
      if (Height() <= kDipBottom) {
        SubState() = 3;
        rise = 0.0f;
        Counter() = 0;
        // Pose A is set level outright; Rekey would instead take over whatever pose B held.
        v.rollA = v.pitchA = 0.0f;
        v.rollB = kTiltRoll;
        v.pitchB = kTiltPitch;
        v.weight = progress_ = 0.0f;
        SetCameraMode(kCameraPlay, kTiltFraming);
      }
      break;
    case 3:
      BlendStep(kTiltStep);
      // Tested before the count goes up, so the first row comes on the first frame, and 520 frames
      // give 13 rows of three.
      if (Counter() % kSeaBaseEvery == 0) {
        for (int i = 0; i < 3; ++i) {
          auto* base = new CBG004_BgObject(this, CBG004_BgObject::kSeaBase, kSeaBaseX[i], 0.0f, kSeaBaseZ);
          base->SetBase(kSeaBaseBaseX[i], 0.0f);
        }
      }
      if (++Counter() >= kTiltLength) {
        SubState() = 4;
        Counter() = 0;
        SetCameraMode(kCameraPlay, kSinkFraming);
        Rekey(kSinkPitch, kSinkRoll);
      }
      break;
    case 4:
      BlendStep(kSinkStep);
      ++Counter();
      // Speeding up and braking use the same ramp and so cover about the same distance: some 50
      // down to -70, then some 50 more. The speed reaches zero near -120, and the height is set to
      // that exactly.
      if (Height() > kSinkBrakeFrom) {
        rise -= kRamp;
      } else {
        rise += kRamp;
        // The braking lasts about 140 frames, which brings the z speed from -1 to about -0.44 for
        // the city.
        ScrollZ() += kScrollRamp;
        if (rise >= 0.0f) {
          rise = 0.0f;
          SubState() = 0;
          Counter() = 0;
          Height() = kCityHeight;
          gStagePhase = 3;
          Rekey(kCityPitch, kCityRoll);
        }
      }
      if (Counter() == 1) new CEnemyFog(kFogToHazeClear);
      break;
    default:
      break;
  }
}

void CBGArea004::MoveCity() {
  BlendStep(kTiltStep);
  if (++Counter() == kCityLength) {
    Counter() = 0;
    gStagePhase = 4;
    Rekey(0.0f, 0.0f);
  }
}

void CBGArea004::MoveClimb() {
  float& rise = ScrollY();
  BlendStep(kTiltStep);
  // Runs through the whole climb, speeding up and braking alike. Some 296 frames take about 1.18
  // off, so the z speed ends near -1.62, faster than at the start.
  ScrollZ() -= kScrollRamp;
  if (Height() < kClimbBrakeFrom) {
    rise += kRamp;
    return;
  }
  rise -= kRamp;
  if (rise <= 0.0f) {
    rise = 0.0f;
    SubState() = 0;
    Height() = kPlayHeight;
    Counter() = 0;
    gStagePhase = 5;
    gDemoEyeFloor = kEyeFloorInside;
  }
}

void CBGArea004::MoveLevelOut() {
  if (++Counter() != kLevelOutWait) return;
  Counter() = 0;
  gStagePhase = 6;
  gStageViewBlend = StageViewBlend{};
  progress_ = 0.0f;
  SetCameraMode(kCameraPlay, kLevelFraming);
}

void CBGArea004::MoveMidBoss() {
  switch (SubState()) {
    case 0:
      // The equality makes the mid-boss once, though the counter goes on while the sub-state waits
      // for its signal.
      if (++Counter() == kMidBossFrame) MakeGEnemyMB04(this);
      break;
    case 1:
      ++Counter();
      Counter() = 0;
      SubState() = 2;
      break;
    case 2:
      ++Counter();
      Counter() = 0;
      SubState() = 0;
      gStagePhase = 8;
      break;
    default:
      break;
  }
}

void CBGArea004::MoveMapRestart() {
  gDemoEyeFloor = kEyeFloorFree;
  const int32_t frame = Counter();
  // At -10 already, the step would give -10.06 and Max brings it back, so the height holds still.
  if (frame >= 0 && frame <= kMapRestartFrame) Height() = Max(Height() - kSettleStep, kPlayHeight);
  if (frame == kMapRestartFrame) StartMapScroll();
  if (++Counter() == kMapRestartLength) {
    Counter() = 0;
    gStagePhase = kBrakingPhase;
  }
}

void CBGArea004::MoveBraking() {
  // The camera script follows the stage itself here, where the opening one was given the ship.
  if (++Counter() == kShaftCameraFrame) StartCameraScript(this, kShaftCamera);
}

void CBGArea004::MoveBossFight() {
  // Reaches its top speed of 2 after 40 frames. The later phases never reset it, so the scenery
  // keeps rising through the clear.
  ScrollY() = Min(ScrollY() + kBossRise, kBossRiseMax);
  ++Counter();
}

// A full game goes on to area 5 and counts area 4 as reached; a game of one
// area ends with the game-over caption, which requests the after-game scene
// itself, and leaves the save data alone.
void CBGArea004::MoveClear() {
  // The count is taken before it goes up, so the hand-over comes on the 301st call, and a full
  // game's stage removes itself one frame after it.
  const int32_t frame = Counter()++;
  if (frame == kClearFrame) HandOver(kSceneArea5, kArea4Reached);
  if (frame == kClearFrame + 1 && IsFullGame()) KillObject(this);
}

void MakeArea4Stage(int32_t /*scene*/) { new CBGArea004; }
