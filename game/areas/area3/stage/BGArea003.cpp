#include "game/areas/area3/stage/BGArea003.h"

#include "game/areas/area3/boss/GSBoss03.h"
#include "game/areas/area3/midboss2/GEnemyMB03_02.h"
#include "game/areas/area3/stage/BG003BgObject.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/StageView.h"

namespace {

using T = CBG003_BgObject;
using S = CBGArea003;

constexpr int32_t kSceneArea4 = kSceneArea1 + 3;
// The highest area the save records once area 3 is through.
constexpr int32_t kArea3Reached = 2;

// Phase 0.
constexpr plat::Vector3 kEarthAt{0.0f, -40.0f, 0.0f};
constexpr plat::Vector3 kSunAt{0.0f, 180.0f, 60.0f};
constexpr int32_t kAreaCamera = 301;

// The layers are laid on a grid of 5 x 5 cells 40 apart, x in the outer
// loop, z in the inner.
constexpr int32_t kGridFrom = -80, kGridTo = 80, kGridStep = 40;
constexpr float kHighLayers[4] = {-42.5f, -67.5f, -92.5f, -117.5f};  // the last two shifted half a cell
constexpr float kHalfCell = 20.0f;
constexpr float kCloudLayers[2] = {-130.0f, -80.0f};
constexpr float kLowLayers[2] = {10.0f, 15.0f};
constexpr plat::Vector3 kPlatformAt{0.0f, -120.0f, 0.0f};
constexpr plat::Vector3 kFormationAt{0.0f, 60.0f, 10.0f};

// Phase 2's rolls, to -0.4 half-turns, over to +0.4 and back level.
constexpr float kRollAngle = 0.4f;
constexpr int32_t kFirstRollFrom = 300, kSecondRollFrom = 800, kThirdRollFrom = 1400;
// The eased blends: the rate grows until the weight passes the middle
// (exactly the middle still grows it, going up), then brakes, never below
// a thousandth a frame.
constexpr float kLeastRate = 0.001f;
constexpr EasedBlend kSlowRampUp{true, 0.000025f, 0.5f, true, 1.0f, kLeastRate};
constexpr EasedBlend kSlowRampDown{false, 0.000025f, 0.5f, false, 0.0f, kLeastRate};
constexpr EasedBlend kRampUp{true, 0.00025f, 0.5f, true, 1.0f, kLeastRate};
constexpr EasedBlend kRampDown{false, 0.00025f, 0.5f, false, 0.0f, kLeastRate};

// Phase 4's tumble: every angle of both poses turns on by this a frame.
constexpr float kTumble = 0.002f;
// Phase 5: the view rights itself a 32nd of the way a frame for 300 frames.
constexpr float kRightingShare = 0.03125f;
constexpr int32_t kRightingFrames = 300;
constexpr int32_t kRollCameraFrame = 200;
constexpr int32_t kRollCameraPreset = 3;
constexpr float kFirstRoll = 0.51f;   // the first ramp ends a little past a quarter turn ...
constexpr float kSecondRoll = 1.49f;  // ... the second swings it upside down to the far side ...
constexpr float kThirdRoll = 0.5f;    // ... and the third brings it round (the shorter arc) to level
constexpr int32_t kFormationFrom = 1000;
constexpr int32_t kSecondRampFrom = 1000;
// The yaw keys round the boss, and their pendulum.
constexpr float kYawKey = 0.15f;
constexpr float kEaseStep = 0.05f;
constexpr int32_t kPendulumFrom = 180;
constexpr float kPendulumStep = 0.0002f;
constexpr float kPendulumRest = 0.002f;
// Phase 8: the whole scenery turns once about its yaw, a thousandth of a
// half-turn a frame.
constexpr float kTurnStep = 0.001f;
constexpr float kTurnEnd = -2.0f;
constexpr float kTurnEyeFloor = -3.0f;
constexpr float kBossEyeFloor = -6.5f;
constexpr float kClearEyeFloor = -100.0f;

void SetPoses(StageViewBlend& v, plat::Vector3 a, plat::Vector3 b, float weight) {
  v.yawA = a.x;
  v.pitchA = a.y;
  v.rollA = a.z;
  v.yawB = b.x;
  v.pitchB = b.y;
  v.rollB = b.z;
  v.weight = weight;
}

constexpr plat::Vector3 Roll(float halfTurns) { return {0.0f, 0.0f, halfTurns}; }

}  // namespace

CBGArea003::CBGArea003() : CStageController(kSceneArea3, ViewYaw::kBlended) {
  gDebrisFallFlag = 1;
  gRibbonPulseFlag = 1;
}

void CBGArea003::Piece(int32_t kind, float x, float y, float z) { new CBG003_BgObject(this, kind, x, y, z); }

void CBGArea003::Script() {
  switch (gStagePhase) {
    case 0:
      SetUp();
      break;
    case 1:
      MoveSkies();
      break;
    case 2:
      MoveRolls();
      break;
    case kPhaseMapMidBoss:
      TakeHeldWings();
      break;
    case kPhaseTumble:
      Tumble();
      TakeHeldEnd();
      break;
    case kPhaseSea:
      MoveSea();
      break;
    case kPhaseYawKeys:
      gStageViewBlend.yawA = -kYawKey;
      gStageViewBlend.yawB = kYawKey;
      break;
    case kPhasePendulum:
      MovePendulum();
      break;
    case kPhaseTurn:
      MoveTurn();
      break;
    case kPhaseBossEnd:
      MoveBossEnd();
      break;
    case kPhaseClear:
      MoveClear();
      break;
    default:  // 9 waits for the boss; nothing after 11
      break;
  }
}

void CBGArea003::OnSignal(StageSignal signal) {
  switch (signal) {
    case StageSignal::kSetPieceDone:
      // The platform holder: settled under the field, aside, risen with
      // the boss.
      if (gStagePhase == kPhaseSea && SubState() == kSeaPlatformRises) {
        ++SubState();
        Counter() = 0;
      } else if (gStagePhase == kPhaseYawKeys) {
        gStagePhase = kPhasePendulum;
      } else if (gStagePhase == kPhasePendulum) {
        gStagePhase = kPhaseTurn;
      }
      return;
    case StageSignal::kMidBossPhase:
      // The map's mid-boss has lost its wings: held while the stage is not
      // yet waiting or still takes what it holds.
      if (gStagePhase == kPhaseMapMidBoss && !Holds()) {
        gStagePhase = kPhaseTumble;
      } else if (gStagePhase <= kPhaseMapMidBoss) {
        workInt[kHeldWingsSlot] = 1;
      }
      return;
    case StageSignal::kMidBossDone:
      // The map's mid-boss while the view tumbles (held before), else the
      // stage's own.
      if (gStagePhase == kPhaseTumble) {
        gStagePhase = kPhaseSea;
        workInt[kHeldEndSlot] = 0;
      } else if (gStagePhase <= kPhaseMapMidBoss) {
        workInt[kHeldEndSlot] = 1;
      } else {
        workInt[kMidBossDoneSlot] = 1;
      }
      return;
    case StageSignal::kBossPhase:
      // The boss's flying unit takes off.
      if (gStagePhase == kPhaseBossWaits) gStagePhase = kPhaseBossEnd;
      return;
    default:
      CStageController::OnSignal(signal);
      return;
  }
}

void CBGArea003::SetUp() {
  Piece(T::kStratosphereDome, 0.0f, 0.0f, 0.0f);
  new CEnemyFog(kFogHaze);
  new BackGroundBbObject001(this, kBgSun, kSunAt.x, kSunAt.y, kSunAt.z, 0, 1.0f);
  Piece(T::kEarthHolder, kEarthAt.x, kEarthAt.y, kEarthAt.z);
  const zet::CameraView& view = CurrentCameraView();
  new CEnemyCamera(kCameraScript, gPlayer, kAreaCamera, view.eye.x, view.eye.y, view.eye.z);
  new CSystem2dDrawObject(CSystem2dDrawObject::kAreaTitle, 0, 0);
  gStagePhase = 1;
  SetPoses(gStageViewBlend, {}, {}, 0.0f);
  gRibbonPulseFlag = 1;
  gDebrisFallFlag = 1;
}

// The counter is tested after its advance: the first frame of the phase
// counts 1.
void CBGArea003::MoveSkies() {
  const int32_t frame = ++Counter();
  if (frame == kSkyFrame) {
    Piece(T::kDomeSky, 0.0f, 0.0f, 0.0f);
    for (int32_t gx = kGridFrom; gx <= kGridTo; gx += kGridStep) {
      for (int32_t gz = kGridFrom; gz <= kGridTo; gz += kGridStep) {
        const auto x = static_cast<float>(gx), z = static_cast<float>(gz);
        Piece(T::kTubeSkyHigh, x, kHighLayers[0], z);
        Piece(T::kTubeSkyHigh, x, kHighLayers[1], z);
        Piece(T::kTubeSkyHigh, x + kHalfCell, kHighLayers[2], z + kHalfCell);
        Piece(T::kTubeSkyHigh, x + kHalfCell, kHighLayers[3], z + kHalfCell);
      }
    }
  }
  if (frame == kCloudFrame) {
    for (int32_t gx = kGridFrom; gx <= kGridTo; gx += kGridStep) {
      for (int32_t gz = kGridFrom; gz <= kGridTo; gz += kGridStep) {
        const auto x = static_cast<float>(gx), z = static_cast<float>(gz);
        for (float y : kCloudLayers) Piece(T::kGroundCloud, x, y, z);
      }
    }
    gStagePhase = 2;
    Counter() = 0;
  }
}

// Rolls the scenery to one side, over to the other and back level; then the
// platform holder comes and the map's mid-boss is awaited.
void CBGArea003::MoveRolls() {
  StageViewBlend& v = gStageViewBlend;
  const int32_t frame = ++Counter();
  switch (SubState()) {
    case 0:
      if (frame > kFirstRollFrom) {
        SubState() = 1;
        SetPoses(v, {}, Roll(-kRollAngle), 0.0f);
      }
      break;
    case 1:
      if (Blend(kSlowRampUp)) {
        SubState() = 2;
        SetPoses(v, Roll(kRollAngle), Roll(-kRollAngle), 1.0f);
      }
      break;
    case 2:
      if (frame > kSecondRollFrom) SubState() = 3;
      break;
    case 3:
      if (Blend(kSlowRampDown)) {
        SubState() = 4;
        SetPoses(v, Roll(kRollAngle), {}, 0.0f);
      }
      break;
    case 4:
      if (frame > kThirdRollFrom) SubState() = 5;
      break;
    case 5:
      if (Blend(kSlowRampUp)) {
        SubState() = 6;
        SetPoses(v, {}, {}, 0.0f);
      }
      break;
    default:
      break;
  }
  if (frame > kRollsLength) {
    gStagePhase = kPhaseMapMidBoss;
    Counter() = 0;
    SubState() = 0;
    Piece(T::kPlatformHolder, kPlatformAt.x, kPlatformAt.y, kPlatformAt.z);
  }
}

// Each angle of both poses turns on and wraps on its own.
void CBGArea003::Tumble() {
  StageViewBlend& v = gStageViewBlend;
  for (float* angle : {&v.yawA, &v.pitchA, &v.rollA, &v.yawB, &v.pitchB, &v.rollB}) {
    *angle += kTumble;
    if (*angle >= 2.0f) *angle -= 2.0f;
  }
}

// A map mid-boss that spoke before the stage waited for it: the stage
// waits all the same while the cloud sea sinks away (it goes in phases 3
// and 4, the ground below shows whole in phase 3), then moves on to the
// tumble. Nothing held, the wait is the mid-boss's own and the counter
// stays at 0.
void CBGArea003::TakeHeldWings() {
  if (!Holds() || ++Counter() <= T::kCloudSeaSweep) return;
  gStagePhase = kPhaseTumble;
  workInt[kHeldWingsSlot] = 0;
  Counter() = 0;
}

// The held end brings the sea after a frame of the tumble.
void CBGArea003::TakeHeldEnd() {
  if (workInt[kHeldEndSlot] == 0) return;
  gStagePhase = kPhaseSea;
  workInt[kHeldEndSlot] = 0;
}

// Each sub-state does its frame's work first, then tests for its end, as
// listed: a counter tested there has already advanced.
void CBGArea003::MoveSea() {
  StageViewBlend& v = gStageViewBlend;
  int32_t& counter = Counter();
  switch (SubState()) {
    case 0:
      if (counter == 0) {
        for (int32_t gx = kGridFrom; gx <= kGridTo; gx += kGridStep) {
          for (int32_t gz = kGridFrom; gz <= kGridTo; gz += kGridStep) {
            for (float y : kLowLayers) Piece(T::kTubeSkyLow, static_cast<float>(gx), y, static_cast<float>(gz));
          }
        }
      }
      SubState() = kSeaPlatformRises;
      ++counter;
      // The map's mid-boss stopped the map.
      StartMapScroll();
      break;
    case kSeaPlatformRises:
      // Rights the tumbled view, then waits for the platform holder.
      if (counter < kRightingFrames) {
        for (float* angle : {&v.yawA, &v.pitchA, &v.rollA, &v.yawB, &v.pitchB, &v.rollB})
          *angle += (2.0f - *angle) * kRightingShare;
      }
      ++counter;
      break;
    case 2:
      if (++counter == kRollCameraFrame) {
        counter = 0;
        SubState() = 3;
        SetPoses(v, {}, Roll(kFirstRoll), 0.0f);
        BlendRate() = 0.0f;
        SetCameraMode(kCameraPlay, kRollCameraPreset);
        ++counter;
      }
      break;
    case 3:
      ++counter;
      if (Blend(kRampUp)) {
        SubState() = 4;
        v.yawA = v.pitchA = 0.0f;
        v.rollA = kSecondRoll;
      }
      break;
    case 4:
      if (++counter > kFormationFrom) {
        counter = 0;
        SubState() = 5;
        Piece(T::kDistantFormation, kFormationAt.x, kFormationAt.y, kFormationAt.z);
        ++counter;
      }
      break;
    case 5:
      ++counter;
      if (Blend(kRampDown)) {
        SubState() = 6;
        v.yawB = v.pitchB = v.rollB = 0.0f;
      }
      break;
    case 6:
      if (++counter > kSecondRampFrom) {
        counter = 1;
        SubState() = 7;
      }
      break;
    case 7:
      ++counter;
      if (Blend(kRampUp)) {
        SubState() = kSeaMidBoss;
        SetPoses(v, {}, Roll(kThirdRoll), 0.0f);
        workInt[kMidBossDoneSlot] = 0;
      }
      break;
    case kSeaMidBoss:
      MoveSeaMidBoss();
      break;
    case kSeaBossEntry:
      MoveSeaBossEntry();
      break;
    default:
      ++counter;
      break;
  }
}

// The stage's mid-boss comes at frame 1000; from the frame after next the
// counter holds at 1002 until the mid-boss is done, then runs on to 1060.
void CBGArea003::MoveSeaMidBoss() {
  StageViewBlend& v = gStageViewBlend;
  int32_t& counter = Counter();
  if (counter == kMidBossFrame) MakeGEnemyMB03_02(this);
  if (counter == kYawKeyFrame) {
    counter = 0;
    SubState() = kSeaBossEntry;
    v.yawB = -kYawKey;
    v.rollB = 0.0f;
    v.weight = 0.0f;
    ease_ = 0.0f;
  }
  if (MidBossDone() != 0 || counter <= kMidBossFrame) {
    ++counter;
  } else {
    counter = kMidBossHold;
  }
}

// The yaw eases to its first key in 20 frames; the boss comes at frame 100.
void CBGArea003::MoveSeaBossEntry() {
  StageViewBlend& v = gStageViewBlend;
  int32_t& counter = Counter();
  ease_ = Min(ease_ + kEaseStep, 1.0f);
  v.weight = Min(zet::EaseInOut(ease_), 1.0f);
  if (counter == kBossFrame) {
    counter = -1;
    SubState() = 0;
    gStagePhase = kPhaseYawKeys;
    MakeGSBoss03(this);
    v.yawA = -kYawKey;
    v.yawB = kYawKey;
    v.rollA = v.rollB = 0.0f;
    v.weight = 0.0f;
  }
  ++counter;
}

// Swings the yaw between its keys, from rest at the first, 180 frames into
// the phase; the sub-state is held at 0 for the turn to come.
void CBGArea003::MovePendulum() {
  if (++Counter() > kPendulumFrom) StepPendulum(kPendulumStep, gStageViewBlend.weight, BlendRate());
  SubState() = 0;
}

// The pendulum comes to rest at the first key; then the whole scenery turns
// once about its yaw.
void CBGArea003::MoveTurn() {
  StageViewBlend& v = gStageViewBlend;
  if (SubState() == 0) {
    Counter() = 0;
    StepPendulum(kPendulumStep, v.weight, BlendRate());
    if (v.weight <= kPendulumRest) {
      v.weight = 0.0f;
      SubState() = 1;
      v.yawA = v.yawB = -kYawKey;
    }
    return;
  }
  gDemoEyeFloor = kTurnEyeFloor;
  v.yawA -= kTurnStep;
  v.yawB -= kTurnStep;
  if (v.yawA <= kTurnEnd) {
    v.yawA = v.yawB = 0.0f;
    v.weight = 0.0f;
    SubState() = 0;
    gStagePhase = kPhaseBossWaits;
  }
}

void CBGArea003::MoveBossEnd() {
  gDemoEyeFloor = kBossEyeFloor;
  if (SubState() == 1) {
    SubState() = 0;
    gStagePhase = kPhaseClear;
    Counter() = 0;
  }
}

// A full game goes on to area 4 and counts area 3 as reached; a game of one
// area ends with the game-over caption, which requests the after-game scene
// itself.
void CBGArea003::MoveClear() {
  if (Counter() == kClearFrame) {
    if (HandOver(kSceneArea4, kArea3Reached)) gDemoEyeFloor = kClearEyeFloor;
  }
  ++Counter();
}

void MakeArea3Stage(int32_t /*scene*/) { new CBGArea003; }
