#include "game/areas/area3/stage/BG003BgObject.h"

#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/stage/BGArea003.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"

namespace {

using T = CBG003_BgObject;
using zet::kBlendAlpha;
using zet::kBlendOpaque;

// A kind's look beside its figures: how it blends, whether fog reaches it,
// its first alpha and whether its colour starts from that alpha (red, green
// and blue 0) or stays white.
struct Look {
  int32_t blendMode = kBlendOpaque;
  bool unfogged = false;
  int32_t alpha = 0;
  bool alphaColour = false;
};
using Row = ConstructionRowOf<Look>;

// Every piece moves only while its owner lives and dies with it, but the
// distant formation, which hangs below the stage without being owned.
constexpr RowLink kOwned = RowLink::kParentAndOwner;

// clang-format off
constexpr Row kRows[] = {
    {.kind = T::kStratosphereDome, .model = kModelA3StratosphereDome, .scale = 64.0f, .link = kOwned,
     .own = {.unfogged = true}},
    {.kind = T::kDomeSky, .model = kModelA3DomeSky, .scale = 48.0f, .at = {0.0f, -20.0f, 0.0f}, .link = kOwned,
     .own = {.blendMode = kBlendAlpha, .unfogged = true, .alpha = 0, .alphaColour = true}},
    {.kind = T::kTubeSkyHigh, .model = kModelA3TubeSky, .scale = 20.0f, .link = kOwned,
     .own = {.blendMode = kBlendAlpha, .unfogged = true, .alpha = 192, .alphaColour = true}},
    {.kind = T::kGroundCloud, .model = kModelA3GroundCloud, .scale = 20.0f, .link = kOwned,
     .own = {.blendMode = kBlendAlpha, .alpha = 255}},
    {.kind = T::kCliff, .model = kModelA3Cliff, .scale = 20.0f, .link = kOwned},
    {.kind = T::kTubeSkyLow, .model = kModelA3TubeSky, .scale = 20.0f, .link = kOwned,
     .own = {.blendMode = kBlendAlpha, .unfogged = true, .alpha = 192, .alphaColour = true}},
    {.kind = T::kSea, .model = kModelA3Sea, .scale = 20.0f, .link = kOwned, .own = {.alpha = 0}},
    {.kind = T::kEarthPlate, .model = kModelA3EarthPlate, .link = kOwned},
    {.kind = T::kEarthHolder, .model = kModelPlaceholder, .scale = 34.0f, .link = kOwned, .own = {.alpha = 255}},
    {.kind = T::kGround, .model = kModelA3Ground, .scale = 120.0f, .link = kOwned,
     .own = {.blendMode = kBlendAlpha, .unfogged = true, .alpha = 0}},
    {.kind = T::kPlatformHolder, .model = kModelPlaceholder, .link = kOwned},
    {.kind = T::kDistantFormation, .model = kModelA3DistantFormation, .scale = 3.5f, .link = RowLink::kParent},
};
// clang-format on

// The stratosphere dome sits a little below the stage's origin.
constexpr plat::Vector3 kDomeAt{0.0f, -30.0f, 0.0f};
constexpr float kDomeSkyRise = 0.02f;
constexpr float kDomeSkyTop = 0.02f;

// The layers stream towards -z and wrap round a square 200 across; the high
// tube-sky layers also wrap in height.
constexpr float kLayerStream = -0.8f;
constexpr float kWrapEdge = 100.0f;
constexpr float kWrapSpan = 200.0f;
constexpr float kHighLayerTop = 50.0f;
constexpr float kHighLayerDrop = 100.0f;
constexpr float kSkyRise = 0.15f;       // phase 1
constexpr float kSkyFadeIn = 0.02f;     // phase 1
constexpr float kSeaRiseStep = 0.002f;  // phase 5: the rise eases down to its cap
constexpr float kSeaRiseCap = 0.05f;
constexpr float kLowFadeIn = 0.002f;
constexpr float kHighFadeOut = 0.0025f;
constexpr int32_t kHighFadeFrom = 60;
// The layers' alpha: 1500 over their distance from the stage's origin.
constexpr float kNearLight = 1500.0f;
// Keeps the quotient of a piece right at the origin a number that converts
// to an integer; any real distance gives far less.
constexpr float kNearLightCap = 1.0e9f;

// The cloud sea: its layers rise out of the dark below and fade as they
// near y -10.
constexpr float kCloudFadeLine = 10.0f;
constexpr float kCloudFadeScale = -5.5f;

// The cliff and the sea stream past and wrap 40 back.
constexpr float kCliffStream = -0.6f;
constexpr float kPastEdge = -20.0f;
constexpr float kWrapBack = 40.0f;
constexpr float kCliffRange = 140.0f;
constexpr float kSeaStream = -0.8f;
constexpr float kSeaDrift = 0.02f;
constexpr float kSeaDriftTurn = 0.005f;  // one circle every 400 frames
constexpr int32_t kSeaAlphaMax = 128;

// The earth: three plates on a holder that drifts and, after a while,
// grows and fades.
constexpr float kPlateSpacing = 8.0f;
constexpr float kEarthDriftZ = -0.01f;
constexpr float kEarthDriftY = 0.001f;
constexpr int32_t kEarthFadeFrom = 315;
constexpr float kEarthGrowth = 0.01f;
constexpr float kEarthWrapAt = -128.0f;
constexpr float kEarthWrap = 256.0f;

// The ground, turned 0.35 of a half-turn.
constexpr float kGroundStream = -0.02f;
constexpr float kGroundYaw = 1.0995572f;
constexpr float kGroundGrowthStep = 0.001f;
constexpr int32_t kGroundFadeFrom = 300;

// The platform holder (states in the table of MovePlatformHolder).
constexpr plat::Vector3 kGroundAt{0.0f, 15.0f, 0.0f};
constexpr plat::Vector3 kSeaAt{0.0f, 40.0f, 0.0f};
constexpr plat::Vector3 kCliffAt{0.0f, 40.0f, 360.0f};
constexpr float kPlatformAbove = 40.0f;  // the boss rides this far above the holder
constexpr float kRiseStep = 0.0025f;
constexpr float kRiseMax = 0.1f;
constexpr float kRiseSlowFrom = -20.0f;
constexpr float kSettleAt = -5.0f;
constexpr float kSettleCatch = 0.0625f;
constexpr float kSettled = -5.0005f;
constexpr float kDipTo = -6.0f;
constexpr float kSinkTo = -13.0f;
constexpr int32_t kCliffFrame = 200;
constexpr float kAsideStep = 0.02f;
constexpr float kAsideXStep = 0.01f;
constexpr float kAsideSpeedMin = -0.5f;
constexpr float kAsideTurnX = -30.0f;
constexpr float kAsideY = -70.0f;
constexpr float kAsideX = -80.0f;
constexpr float kAsideCatch = 0.03125f;
constexpr float kAsideArrived = -79.55f;
constexpr int32_t kBossRiseFrom = 400;
constexpr float kBossRise = 0.05f;
constexpr float kBossRideY = -44.0f;
constexpr float kFinalSink = -0.05f;
constexpr int32_t kFinalSinkFrames = 60;

// The distant formation drifts up the field for 300 frames.
constexpr float kFormationDrift = 0.01f;
constexpr int32_t kFormationFrames = 300;

int32_t Truncate(float value) { return static_cast<int32_t>(value); }

}  // namespace

CBG003_BgObject::CBG003_BgObject(CEnemyGlobal* owner, int32_t pieceKind, float x, float y, float z)
    : CEnemyRender3D(0), kind(pieceKind) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = HomeX() = x;
  m.y = HomeY() = y;
  m.z = HomeZ() = z;
  const Row* row = FindRow(kRows, kind);
  if (row == nullptr) return;
  LinkToCreator(*this, owner, row->link);
  ApplyFigures(*this, *row);
  if (row->at.y != 0.0f) HomeY() = row->at.y;
  m.blendMode = row->own.blendMode;
  if (row->own.unfogged) m.fog = 0;
  workInt[kAlpha] = row->own.alpha;
  if (row->own.alphaColour) SetAlphaColour(row->own.alpha);
  if (kind == kCliff) workInt[kOwnModel] = kModelA3Cliff;
}

void CBG003_BgObject::Move() {
  switch (kind) {
    case kStratosphereDome:
      MoveStratosphereDome();
      break;
    case kDomeSky:
      MoveDomeSky();
      break;
    case kTubeSkyHigh:
    case kTubeSkyLow:
      MoveTubeSky();
      break;
    case kGroundCloud:
      MoveGroundCloud();
      break;
    case kCliff:
      MoveCliff();
      break;
    case kSea:
      MoveSea();
      break;
    case kEarthPlate:
      MoveEarthPlate();
      break;
    case kEarthHolder:
      MoveEarthHolder();
      break;
    case kGround:
      MoveGround();
      break;
    case kPlatformHolder:
      MovePlatformHolder();
      break;
    case kDistantFormation:
      MoveDistantFormation();
      break;
    default:
      break;
  }
}

bool CBG003_BgObject::ParentGone() const {
  const CEnemyGlobal* parent = GetParent(this);
  return parent == nullptr || parent->IsDead();
}

bool CBG003_BgObject::GoesWithItsParent() {
  if (!ParentGone()) return false;
  KillObject(this);
  return true;
}

int32_t CBG003_BgObject::OpaqueWhenFull(int32_t a) {
  if (a >= 255) {
    a = 255;
    modelBlock.blendMode = kBlendOpaque;
  } else {
    modelBlock.blendMode = kBlendAlpha;
  }
  return Max(a, 0);
}

void CBG003_BgObject::Place() {
  modelBlock.x = HomeX();
  modelBlock.y = HomeY();
  modelBlock.z = HomeZ();
  ApplyParentTransform();
}

void CBG003_BgObject::SetAlphaColour(int32_t a) {
  zet::ModelDrawBlock& m = modelBlock;
  m.red = m.green = m.blue = 0.0f;
  m.alpha = static_cast<float>(a % 256) / 255.0f;
}

void CBG003_BgObject::MoveStratosphereDome() {
  modelBlock.x = kDomeAt.x;
  modelBlock.y = kDomeAt.y;
  modelBlock.z = kDomeAt.z;
  ApplyParentTransform();
  if (gStagePhase >= 2) KillObject(this);
  ++workInt[kFrame];
}

void CBG003_BgObject::MoveDomeSky() {
  modelBlock.x = 0.0f;
  modelBlock.y = HomeY();
  modelBlock.z = 0.0f;
  HomeY() += kDomeSkyRise;
  if (HomeY() >= 0.0f) HomeY() = kDomeSkyTop;
  ApplyParentTransform();
  int32_t& alpha = workInt[kAlpha];
  if (++alpha >= 255) {
    alpha = 255;
    modelBlock.blendMode = kBlendOpaque;
  }
  SetAlphaColour(alpha);
}

// Both stacks of tube-sky layers: the high ones rise fast from phase 1 and
// fade in; in phase 5 every layer slows to a drift, the low ones fade in
// and the high ones, a second on, fade out and go.
void CBG003_BgObject::MoveTubeSky() {
  if (GoesWithItsParent()) return;
  float& x = HomeX();
  float& z = HomeZ();
  z += kLayerStream;
  if (x <= -kWrapEdge) x += kWrapSpan;
  if (x >= kWrapEdge) x -= kWrapSpan;
  if (kind == kTubeSkyHigh && HomeY() >= kHighLayerTop) HomeY() -= kHighLayerDrop;
  if (z <= -kWrapEdge) z += kWrapSpan;
  if (z >= kWrapEdge) z -= kWrapSpan;
  modelBlock.x = x;
  modelBlock.y = HomeY();
  modelBlock.z = z;
  float& rise = workFloat[kRise];
  float& fade = workFloat[kFade];
  if (gStagePhase == 1) {
    rise = kSkyRise;
    fade += kSkyFadeIn;
  } else if (gStagePhase == 5) {
    rise = Min(rise + kSeaRiseStep, kSeaRiseCap);
    ++workInt[kFrame];
    if (kind == kTubeSkyLow) {
      fade += kLowFadeIn;
    } else if (workInt[kFrame] > kHighFadeFrom) {
      fade -= kHighFadeOut;
    }
  }
  HomeY() += rise;
  ApplyParentTransform();
  const plat::Vector3 at = GetPosition();
  int32_t a = 255;
  if (at.x != 0.0f || at.y != 0.0f || at.z != 0.0f) {
    const float distance = zet::GetDistance(at, {0.0f, 0.0f, 0.0f});
    a = Truncate(Min(kNearLight / distance, kNearLightCap));
  }
  fade = Min(fade, 1.0f);
  if (fade <= 0.0f) {
    fade = 0.0f;
    KillObject(this);
  }
  a = Min(Truncate(static_cast<float>(a) * fade), 255);
  workInt[kAlpha] = a;
  SetAlphaColour(a);
}

void CBG003_BgObject::MoveGroundCloud() {
  float& x = HomeX();
  float& y = HomeY();
  float& z = HomeZ();
  z += kLayerStream;
  if (x <= -kWrapEdge) x += kWrapSpan;
  if (x >= kWrapEdge) x -= kWrapSpan;
  if (z <= -kWrapEdge) z += kWrapSpan;
  if (z >= kWrapEdge) z -= kWrapSpan;
  if (gStagePhase == 3 || gStagePhase == 4) {
    // While the map's mid-boss fights, a layer that has risen through
    // comes back no more.
    if (y >= 0.0f) KillObject(this);
  } else if (y >= 0.0f) {
    y -= kCloudSink;
  }
  y += kCloudRise;
  Place();
  const int32_t a = OpaqueWhenFull(Truncate((y + kCloudFadeLine) * kCloudFadeScale));
  workInt[kAlpha] = a;
  SetAlphaColour(a);
}

void CBG003_BgObject::MoveCliff() {
  HomeZ() += kCliffStream;
  if (HomeZ() < kPastEdge) HomeZ() += kWrapBack;
  Place();
  const float x = modelBlock.x;
  SetModel(this, x > -kCliffRange && x < kCliffRange ? workInt[kOwnModel] : kModelPlaceholder);
}

void CBG003_BgObject::MoveSea() {
  HomeZ() += kSeaStream;
  if (HomeZ() < kPastEdge) HomeZ() += kWrapBack;
  float& angle = workFloat[kDrift];
  HomeX() += SinF(angle * kPi) * kSeaDrift;
  HomeZ() += CosF(angle * kPi) * kSeaDrift;
  angle += kSeaDriftTurn;
  if (angle >= 2.0f) angle -= 2.0f;
  Place();
  ++workInt[kFrame];
  int32_t& alpha = workInt[kAlpha];
  alpha = Min(alpha + 1, kSeaAlphaMax);
  SetAlphaColour(alpha);
}

void CBG003_BgObject::MoveEarthPlate() {
  if (GoesWithItsParent()) return;
  Place();
  SetAlphaColour(OpaqueWhenFull(GetParent(this)->workInt[kAlpha]));
}

void CBG003_BgObject::MoveEarthHolder() {
  if (GoesWithItsParent()) return;
  Place();
  HomeZ() += kEarthDriftZ;
  HomeY() += kEarthDriftY;
  int32_t& state = workInt[kState];
  if (state == 0) {
    for (float z : {-kPlateSpacing, 0.0f, kPlateSpacing}) new CBG003_BgObject(this, kEarthPlate, 0.0f, 0.0f, z);
    state = 1;
  } else if (state == 1) {
    if (++workInt[kFrame] > kEarthFadeFrom) --workInt[kAlpha];
    modelBlock.scale += kEarthGrowth;
  }
  if (gStagePhase == 2) KillObject(this);
  if (HomeZ() <= kEarthWrapAt) HomeZ() += kEarthWrap;
}

void CBG003_BgObject::MoveGround() {
  if (GoesWithItsParent()) return;
  Place();
  HomeZ() += kGroundStream;
  int32_t& alpha = workInt[kAlpha];
  if (gStagePhase == 3) {
    alpha = 255;
  } else if (gStagePhase == 5) {
    float& growth = workFloat[kGrowth];
    growth += kGroundGrowthStep;
    ++workInt[kFrame];
    modelBlock.scale += growth;
    if (workInt[kFrame] > kGroundFadeFrom) {
      --alpha;
      modelBlock.blendMode = kBlendAlpha;
      SetAlphaColour(alpha);
      if (alpha <= 0) {
        KillObject(this);
        new CEnemyFog(kFogToHazeFar);
      }
    }
  }
  // After the placing, so the turn shows from the second frame on.
  modelBlock.yaw = kGroundYaw;
}

void CBG003_BgObject::MovePlatformHolder() {
  Place();
  if (GoesWithItsParent()) return;
  if (CStageController* stage = StageOf(this)) stage->SetPlatformPose({HomeX(), HomeY() + kPlatformAbove});
  PlatformHolderStep();
  HomeX() += workFloat[kSpeedX];
  HomeY() += workFloat[kRise];
  HomeZ() += workFloat[kSpeedZ];
}

// The holder's states:
//   0     the ground on it; at once to 1
//   1     waits for the sea phase: the sea on it
//   2-4   rises, settles at y -5 and dips to -6, which ends the stage's wait
//   5     sinks to -13; 200 frames on, the cliff
//   6     waits for the boss
//   7-8   swings aside to x -80, y -70, which ends the stage's phase 6
//   9     rises to -44 four hundred frames on, which ends its phase 7
//   10    waits for stage phase 10
//   11    sinks for 60 frames
//   12    rests
void CBG003_BgObject::PlatformHolderStep() {
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  float& rise = workFloat[kRise];
  float& speedX = workFloat[kSpeedX];
  CStageController* stage = StageOf(this);
  switch (state) {
    case 0:
      new CBG003_BgObject(this, kGround, kGroundAt.x, kGroundAt.y, kGroundAt.z);
      rise = 0.0f;
      state = 1;
      break;
    case 1:
      if (gStagePhase >= 5) {
        state = 2;
        new CBG003_BgObject(this, kSea, kSeaAt.x, kSeaAt.y, kSeaAt.z);
      }
      break;
    case 2:
      rise = Min(rise + kRiseStep, kRiseMax);
      if (HomeY() >= kRiseSlowFrom) state = 3;
      break;
    case 3:
      rise = Min((kSettleAt - HomeY()) * kSettleCatch, kRiseMax);
      if (HomeY() >= kSettled) {
        frame = 0;
        state = kHolderSettling;
      }
      break;
    case kHolderSettling:
      rise -= kRiseStep;
      if (HomeY() <= kDipTo) {
        HomeY() = kDipTo;
        rise = 0.0f;
        state = 5;
        if (stage != nullptr) stage->Signal(StageSignal::kSetPieceDone);
      }
      break;
    case 5:
      if (HomeY() <= kSinkTo) {
        HomeY() = kSinkTo;
        rise = 0.0f;
      } else {
        rise -= kRiseStep;
      }
      if (++frame == kCliffFrame) {
        new CBG003_BgObject(this, kCliff, kCliffAt.x, kCliffAt.y, kCliffAt.z);
        state = kHolderWaitsBoss;
      }
      break;
    case kHolderWaitsBoss:
      if (gStagePhase == CBGArea003::kPhaseYawKeys ||
          (gStagePhase == CBGArea003::kPhaseSea && stage != nullptr && stage->SubState() == CBGArea003::kSeaBossEntry))
        state = 7;
      break;
    case 7:
      rise = Max(rise - kAsideStep, kAsideSpeedMin);
      speedX = Max(speedX - kAsideXStep, kAsideSpeedMin);
      if (HomeX() < kAsideTurnX) state = 8;
      break;
    case 8:
      rise = Max((kAsideY - HomeY()) * kAsideCatch, kAsideSpeedMin);
      speedX = Max((kAsideX - HomeX()) * kAsideCatch, kAsideSpeedMin);
      if (HomeX() <= kAsideArrived) {
        HomeX() = kAsideX;
        rise = speedX = 0.0f;
        state = kHolderAside;
        if (stage != nullptr) stage->Signal(StageSignal::kSetPieceDone);
      }
      break;
    case kHolderAside:
      if (++frame > kBossRiseFrom) {
        rise = kBossRise;
        if (HomeY() >= kBossRideY) {
          rise = 0.0f;
          if (stage != nullptr) stage->Signal(StageSignal::kSetPieceDone);
          state = 10;
          frame = 0;
        }
      }
      break;
    case 10:
      if (gStagePhase == CBGArea003::kPhaseBossEnd) {
        state = 11;
        frame = 0;
      }
      break;
    case 11:
      rise = kFinalSink;
      if (++frame == kFinalSinkFrames) {
        rise = 0.0f;
        state = kHolderRests;
      }
      break;
    default:
      break;
  }
}

void CBG003_BgObject::MoveDistantFormation() {
  HomeZ() += kFormationDrift;
  Place();
  if (ParentGone()) {
    KillObject(this);
  } else if (++workInt[kFrame] > kFormationFrames) {
    KillObject(this);
  }
}
