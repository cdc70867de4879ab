#include "game/areas/area2/stage/BGArea002.h"

#include "game/areas/area2/boss/GSBoss02.h"
#include "game/areas/area2/stage/BG002BgObject.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/Spawning.h"
#include "game/areas/contract/StageView.h"

namespace {

constexpr int32_t kSceneArea3 = kSceneArea1 + 2;
// The highest area the save records once area 2 is through.
constexpr int32_t kArea2Reached = 1;

constexpr int32_t kFullDust = 40;
constexpr int32_t kSimpleDust = 12;

// The drift: the dust streams faster in space and stands at the fortress.
constexpr float kDriftAccel = 0.025f;
constexpr float kDriftFloor = -0.5f;
// Phase 1: the view slips a little past pose A, then turns to pose B.
constexpr float kSlip = 0.00001f;
constexpr float kTurnIn = 0.0015f;
constexpr plat::Vector3 kHolderAt{0.0f, 128.0f, 30.0f};
constexpr int32_t kArrivalCamera = 209;
constexpr float kSunDistance = 180.0f;

// Phase 2's eased blends: the rate speeds up until the weight passes the
// middle, then brakes.
constexpr EasedBlend kBackToA{false, 0.0001f, 0.5f, false, 0.001f};
constexpr EasedBlend kTurnToB{true, 0.0002f, 0.5f, true, 0.999f};
constexpr EasedBlend kSinkToB{true, 0.0001f, 0.5f, true, 0.999f};
constexpr float kRollDriftStep = 0.00001f;
constexpr float kRollDriftMax = 0.001f;
constexpr float kPlungeMax = 0.001f;
constexpr float kRingWatchStep = 0.001f;

// Phase 2's timed sub-states: how long each waits.
constexpr int32_t kArrivalHold = 75;
constexpr int32_t kBeforeRoll = 384;
constexpr int32_t kRollLength = 1700;
constexpr int32_t kSerpentHold = 480;
constexpr int32_t kUpperRingsLength = 1180;

// Phase 3.
constexpr int32_t kStratosphereFrame = 1;
constexpr int32_t kCrossFadeFrame = 59;
constexpr int32_t kFightFrame = 360;
constexpr plat::Vector3 kPlanesAt{0.0f, -50.0f, 0.0f};

int32_t EffectSimpleValue() { return GetSetting(SystemSetting::kEffectSimple); }

}  // namespace

CBGArea002::CBGArea002() : CStageController(kSceneArea2, ViewYaw::kKept) {
  gDebrisFallFlag = 0;
  gRibbonPulseFlag = 0;
}

void CBGArea002::Script() {
  switch (gStagePhase) {
    case 0:
      SetUp();
      break;
    case 1:
      MoveDrift();
      break;
    case 2:
      MoveFortress();
      break;
    case 3:
      MoveStratosphere();
      break;
    case 4:
      MoveBossFight();
      break;
    case 5:
      MoveClear();
      break;
    default:
      break;
  }
}

void CBGArea002::OnSignal(StageSignal signal) {
  if (signal == StageSignal::kSetPieceDone && SubState() == kBottomRing) {
    Counter() = 0;
    ++SubState();
    BlendRate() = 0.0f;
    return;
  }
  if (signal == StageSignal::kSetPieceDone && SubState() == kCoreTopOpens) {
    // The core is down: the backdrop lies back from a new pose A, and the
    // sinking blends it level again.
    ++SubState();
    StageViewBlend& v = gStageViewBlend;
    v.weight = 0.0f;
    v.rollA = 1.0f;
    v.pitchA = 1.5f;
    v.rollB = v.pitchB = v.yawB = 0.0f;
    return;
  }
  CStageController::OnSignal(signal);
}

void CBGArea002::SetUp() {
  new CBG002_BgObject(this, CBG002_BgObject::kStarDome, 0.0f, 0.0f, 0.0f);
  new CBG002_BgObject(this, CBG002_BgObject::kNebula, 0.0f, 0.0f, 0.0f);
  new CBG002_BgObject(this, CBG002_BgObject::kEarth, -60.0f, -60.0f, 0.0f);
  new BackGroundBbObject001(this, kBgSun, kSunDistance * SinF(1.75f * kPi), kSunDistance * CosF(1.75f * kPi), 60.0f, 0,
                            1.0f);
  // How many depends on the setting, so their places come from the
  // cosmetic generator: a replay plays the same under either setting.
  const int32_t dust = EffectSimpleValue() != 0 ? kSimpleDust : kFullDust;
  for (int32_t i = 0; i < dust; ++i) {
    const auto z = static_cast<float>(CosmeticRand() % 40 - 20);
    const auto y = static_cast<float>(CosmeticRand() % 40 - 20);
    const auto x = static_cast<float>(CosmeticRand() % 40 - 20);
    new CBG002_BgObject(this, CBG002_BgObject::kDust, x, y, z);
  }
  ScrollZ() = -0.1f;
  gStagePhase = 1;
  new CEnemyFog(kFogBlack);
  StageViewBlend& v = gStageViewBlend;
  v.pitchA = 0.0f;
  v.pitchB = 0.6f;
  v.rollA = 0.0f;
  v.rollB = 0.3f;
  v.weight = 0.0f;
}

void CBGArea002::MoveDrift() {
  StageViewBlend& v = gStageViewBlend;
  ScrollZ() = Max(ScrollZ() - kDriftAccel, kDriftFloor);
  ++Counter();
  switch (SubState()) {
    case 0:
      SubState() = 1;
      break;
    case 1:
      ++Counter();
      v.weight -= kSlip;
      if (Counter() > kDriftCounts) {
        Counter() = 0;
        SubState() = 2;
      }
      break;
    case 2:
      v.weight += kTurnIn;
      if (v.weight >= 1.0f) {
        v.weight = 1.0f;
        new CBG002_BgObject(this, CBG002_BgObject::kHolder, kHolderAt.x, kHolderAt.y, kHolderAt.z);
        gStagePhase = 2;
        Counter() = SubState() = 0;
        if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
        const zet::CameraView& view = CurrentCameraView();
        new CEnemyCamera(kCameraScript, gPlayer, kArrivalCamera, view.eye.x, view.eye.y, view.eye.z);
        new CSystem2dDrawObject(CSystem2dDrawObject::kAreaTitle, 0, 0);
        new CEnemyFog(kFogToNightBlue);
        new BackGroundBbObject001(this, kBgGlow, kSunDistance * SinF(0.1f * kPi), kSunDistance * CosF(0.1f * kPi), 0.0f,
                                  0, 1.0f);
      }
      break;
    default:
      break;
  }
}

void CBGArea002::MoveFortress() {
  StageViewBlend& v = gStageViewBlend;
  float& rate = BlendRate();
  ScrollZ() = Min(ScrollZ() + kDriftAccel, 0.0f);
  ++Counter();
  switch (SubState()) {
    case 0:
      if (Counter() > kArrivalHold) SubState() = 1;
      break;
    case 1:
      if (StepEasedBlend(kBackToA, v.weight, rate)) {
        Counter() = 0;
        SubState() = 2;
      }
      break;
    case 2:
      if (Counter() > kBeforeRoll) {
        workFloat[kRollDrift] = 0.0f;
        Counter() = 0;
        SubState() = 3;
      }
      break;
    case 3: {
      float& drift = workFloat[kRollDrift];
      drift = Min(drift + kRollDriftStep, kRollDriftMax);
      v.rollA += drift;
      v.rollB += drift;
      if (Counter() > kRollLength) {
        SubState() = 4;
        Counter() = 0;
        v.weight = 0.0f;
        v.pitchA = 0.0f;
        v.pitchB = 1.0f;
        v.yawB = 1.0f;
        v.rollB = 0.0f;
      }
      break;
    }
    case 4:
      rate = Min((1.0f - v.weight) / 32.0f, kPlungeMax);
      v.weight += rate;
      if (v.weight > 0.999f) {
        v.weight = 1.0f;
        Counter() = 0;
        SubState() = 5;
      }
      break;
    case 5:
      if (Counter() > kSerpentHold) {
        Counter() = 0;
        SubState() = 6;
        v.weight = 0.0f;
        v.pitchA = v.pitchB = v.yawA = v.yawB = 1.0f;
        v.rollA = 0.0f;
      }
      break;
    case 6:
      // Holds pose B while the bottom ring lasts; the new pose A only
      // prepares the next blend.
      v.weight += kRingWatchStep;
      if (v.weight >= 1.0f) {
        v.weight = 1.0f;
        v.rollA = 1.5f;
        v.yawA = 1.15f;
      }
      break;
    case 7:
      if (StepEasedBlend(kBackToA, v.weight, rate)) {
        SubState() = 8;
        Counter() = 0;
      }
      break;
    case 8:
      if (Counter() > kUpperRingsLength) {
        SubState() = 9;
        v.weight = 0.0f;
        v.rollB = 1.0f;
        v.pitchB = 1.5f;
        SetCameraMode(kCameraPlay, 3);
      }
      break;
    case 9:
      if (StepEasedBlend(kTurnToB, v.weight, rate)) {
        SubState() = 10;
        Counter() = 0;
        v.yawA = 1.0f;
      }
      break;
    case 11:
      StepEasedBlend(kSinkToB, v.weight, rate);
      break;
    case 12:
      Counter() = SubState() = 0;
      gStagePhase = 3;
      break;
    default:  // 10 waits for the core's destruction
      break;
  }
}

void CBGArea002::MoveStratosphere() {
  const int32_t frame = ++Counter();
  if (frame == kStratosphereFrame) {
    new CBG002_BgObject(this, CBG002_BgObject::kPlaneSpawner, kPlanesAt.x, kPlanesAt.y, kPlanesAt.z);
    gDebrisFallFlag = 1;
  }
  if (frame == kCrossFadeFrame) ScreenEffects().crossFade = 1.0f;
  if (frame == kBossCueFrame) MakeGSBoss02(this);
  if (frame == kFightFrame) {
    Counter() = SubState() = 0;
    gStagePhase = 4;
  }
}

void CBGArea002::MoveBossFight() {
  StageViewBlend& v = gStageViewBlend;
  v.pitchA = v.pitchB = v.rollA = v.rollB = 0.0f;
  if (SubState() == 1) {
    SubState() = 0;
    gStagePhase = 5;
    Counter() = 0;
  }
}

// A full game goes on to area 3 and counts area 2 as reached; a game of one
// area ends with the game-over caption, which requests the after-game scene
// itself, and leaves the save data alone.
void CBGArea002::MoveClear() {
  const int32_t frame = Counter()++;
  if (frame == kClearFrame) HandOver(kSceneArea3, kArea2Reached);
  if (frame == kClearFrame + 1 && IsFullGame()) KillObject(this);
}

void MakeArea2Stage(int32_t /*scene*/) { new CBGArea002; }
