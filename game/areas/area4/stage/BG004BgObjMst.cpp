/*
 * Scrolls area 4's ground by moving one object along z while the tiles it created ride in its
 * frame. Move copies the stage's x and height and the master's own z into the model block, then
 * runs the current sub-phase, which may advance z, wrap it, lay the next rows or brake. The stage
 * phase, the stage's sub-state and z gate most steps forward; the stop ends only through
 * EndCourse. The scroll speed is read from the stage until the braking, where this code writes it.
 */
#include "game/areas/area4/stage/BG004BgObjMst.h"

#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/stage/BG004BgObject.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/areas/contract/Scenery.h"

namespace {

using T = CBG004_BgObject;

// The wraps: one row of 80 over the sea, two rows of 120 elsewhere; each
// at its threshold.
constexpr float kSeaWrap = 80.0f;
constexpr float kRowWrap = 240.0f;
constexpr float kSeaWrapAt = -520.0f;
// Used once: z jumps from -1080 to -840, and the next wrap waits for -1560. There the last city
// row, at 1680, stands at 120 and the jump puts it at 360.
constexpr float kCityFirstWrapAt = -1080.0f;
constexpr float kCityWrapAt = -1560.0f;
constexpr float kTunnelEnd = -2040.0f;
constexpr float kTunnelWrapAt = -2520.0f;
constexpr float kInnerWrapAt = -3480.0f;
constexpr float kShaftWrapAt = -4440.0f;

// The rows: three columns 120 apart, rows 120 apart.
constexpr float kColumns[3] = {-120.0f, 0.0f, 120.0f};
constexpr float kRow = 120.0f;

// The sea: the cliff and two waters, high in the master's frame.
constexpr float kCliffX = -80.0f, kCliffY = 44.0f, kCliffZ = -120.0f;
constexpr float kWaterY = 43.0f;
constexpr float kWaterZ[2] = {0.0f, 360.0f};

// The city: a wall, then nine rows.
constexpr float kWallZ = 660.0f;
// The sections share one grid of 120 along z: nine rows from 720 end at 1680, so the tunnel
// entrance follows at 1800 and its inside at 1920. Changing a row count or a start opens a gap or
// an overlap with the next section, and the wrap thresholds depend on them too.
constexpr float kCityFrom = 720.0f;
constexpr int kCityRows = 9;
// The tunnel: its entrances across, seven rows of its inside in the middle;
// then its exit and seven rows beyond.
constexpr float kTunnelEntranceZ = 1800.0f;
constexpr float kTunnelFrom = 1920.0f;
constexpr int kTunnelRows = 7;
constexpr float kTunnelExitZ = 2760.0f;
constexpr float kBeyondExitFrom = 2880.0f;
constexpr int kBeyondExitRows = 7;
// The inner area: its gate, then seven rows across; four more rows and the
// shaft cover.
constexpr float kGateZ = 3720.0f;
constexpr float kInnerFrom = 3840.0f;
constexpr int kInnerRows = 7;
constexpr float kApproachFrom = 4680.0f;
constexpr int kApproachRows = 4;
constexpr float kShaftCoverZ = 5280.0f;

// The braking: a 32nd of the way left a frame, between 2 and 0.01, until
// no more than 0.02 is left.
constexpr float kBrakeShare = 32.0f;
constexpr float kFastest = -2.0f;
constexpr float kSlowest = -0.01f;
constexpr float kStopWithin = 0.02f;

}  // namespace

CBG004_BgObjMst::CBG004_BgObjMst(CBGArea004* stage) : CEnemyRender3D(0) {
  if (stage != nullptr) SetParent(this, stage);
  zet::ModelDrawBlock& m = modelBlock;
  m.x = m.y = m.z = 0.0f;
  hitFlags.shotHit = kHitBlocks;
  hitFlags.blastHit = kHitBlocks;
  m.scale = 1.0f;
  hitFlags.playerHarm = kHarmBody;
  SetModel(this, kModelPlaceholder);
}

void CBG004_BgObjMst::Move() {
  ApplyParentTransform();
  // The cast also gives null for a parent of another class, so a master without its stage removes
  // itself before anything reads the scroll.
  auto* stage = dynamic_cast<CBGArea004*>(GetParent(this));
  if (stage == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  // The block takes z before the sub-phase changes it, so a step or wrap made below shows in the
  // next Move.
  m.x = workFloat[kX] = stage->OffsetX() + workFloat[kOwnX];
  m.y = workFloat[kY] = stage->Height() + workFloat[kOwnY];
  m.z = workFloat[kZ];
  int32_t& sub = workInt[kSubPhase];
  switch (sub) {
    case kLayCliff:
      LayOverTheSea();
      sub = kBeforeRise;
      break;
    case kBeforeRise:
      Advance(*stage);
      if (gStagePhase == 1 && stage->SubState() == 1) sub = kOverTheSea;
      break;
    case kOverTheSea:
      Advance(*stage);
      Wrap(kSeaWrapAt, kSeaWrap);
      // The phase tests are for equality: the stage must still be in that phase when the master
      // reaches the matching sub-phase, or the rows are not laid and the master stays here.
      if (gStagePhase == 2 && stage->SubState() == 4) {
        LayCity();
        sub = kCityFirstWrap;
      }
      break;
    case kCityFirstWrap:
      Advance(*stage);
      if (workFloat[kZ] <= kCityFirstWrapAt) {
        workFloat[kZ] += kRowWrap;
        sub = kOverTheCity;
      }
      break;
    case kOverTheCity:
      Advance(*stage);
      // Wrapping before the phase test keeps z above -1560 when the tunnel is laid, so its
      // entrance at 1800 appears more than 240 ahead. The later sections keep the same margin.
      Wrap(kCityWrapAt, kRowWrap);
      if (gStagePhase == CBGArea004::kMidBossPhase) {
        LayTunnel();
        sub = kIntoTheTunnel;
      }
      break;
    case kIntoTheTunnel:
      Advance(*stage);
      // No wrap here, as a jump back would bring the entrance round again. At -2040 it stands at
      // -240, behind the origin, and the city tiles remove themselves once the sub-phase changes.
      if (workFloat[kZ] <= kTunnelEnd) sub = kInTheTunnel;
      break;
    case kInTheTunnel:
      Advance(*stage);
      Wrap(kTunnelWrapAt, kRowWrap);
      if (gStagePhase == 8) {
        LayTunnelExit();
        sub = kInnerFirstWrap;
      }
      break;
    case kInnerFirstWrap:
      Advance(*stage);
      if (workFloat[kZ] <= kInnerWrapAt) {
        workFloat[kZ] += kRowWrap;
        sub = kInTheInnerArea;
      }
      break;
    case kInTheInnerArea:
      Advance(*stage);
      Wrap(kInnerWrapAt, kRowWrap);
      if (gStagePhase == 9) {
        LayInnerArea();
        sub = kShaftFirstWrap;
      }
      break;
    case kShaftFirstWrap:
      Advance(*stage);
      if (workFloat[kZ] <= kShaftWrapAt) {
        workFloat[kZ] += kRowWrap;
        sub = kBeforeTheShaft;
      }
      break;
    case kBeforeTheShaft:
      Advance(*stage);
      Wrap(kShaftWrapAt, kRowWrap);
      if (gStagePhase == CBGArea004::kBrakingPhase) {
        LayShaft();
        sub = kBraking;
      }
      break;
    case kBraking:
      Brake(*stage);
      break;
    case kStopped:
      // The scroll is 0 from the stop on, so z stays put unless the stage's speed is changed.
      Advance(*stage);
      break;
    case kBossBeaten:
      workInt[kCounter] = 0;
      // Moving on at once makes the signal go out a single time; the master is removed in its next
      // Move.
      sub = kDone;
      stage->Signal(StageSignal::kSetPieceDone);
      break;
    case kDone:
      KillObject(this);
      break;
    default:
      break;
  }
}

void CBG004_BgObjMst::EndCourse() {
  // A call in any other sub-phase is ignored, so an early or repeated one changes nothing.
  if (workInt[kSubPhase] == kStopped) workInt[kSubPhase] = kBossBeaten;
}

void CBG004_BgObjMst::Advance(CBGArea004& stage) { workFloat[kZ] += stage.Scroll().z; }

void CBG004_BgObjMst::Wrap(float threshold, float wrap) {
  // Adding the distance, not resetting z, keeps the overshoot: -1561.5 becomes -1321.5 and the
  // rows stay aligned. One jump a call is enough while a frame's scroll is shorter than the wrap.
  if (workFloat[kZ] <= threshold) workFloat[kZ] += wrap;
}

// Takes z before y, unlike the tile's constructor, so that ground tiles can leave the height at 0.
void CBG004_BgObjMst::Lay(int32_t type, float x, float z, float y) { new CBG004_BgObject(this, type, x, y, z); }

void CBG004_BgObjMst::LayOverTheSea() {
  Lay(T::kCliff, kCliffX, kCliffZ, kCliffY);
  for (float z : kWaterZ) Lay(T::kWater, 0.0f, z, kWaterY);
}

void CBG004_BgObjMst::LayCity() {
  for (float x : kColumns) {
    Lay(T::kWall, x, kWallZ);
    for (int k = 0; k < kCityRows; ++k) Lay(T::kCity, x, kCityFrom + kRow * static_cast<float>(k));
  }
}

void CBG004_BgObjMst::LayTunnel() {
  for (float x : kColumns) Lay(T::kTunnelEntrance, x, kTunnelEntranceZ);
  for (int k = 0; k < kTunnelRows; ++k) Lay(T::kTunnelInside, 0.0f, kTunnelFrom + kRow * static_cast<float>(k));
  new CEnemyFog(kFogToBlackLate);
}

void CBG004_BgObjMst::LayTunnelExit() {
  Lay(T::kTunnelExit, 0.0f, kTunnelExitZ);
  for (int k = 0; k < kBeyondExitRows; ++k) Lay(T::kInnerFloor, 0.0f, kBeyondExitFrom + kRow * static_cast<float>(k));
  new CEnemyFog(kFogToHazeClear);
}

void CBG004_BgObjMst::LayInnerArea() {
  Lay(T::kInnerGate, 0.0f, kGateZ);
  for (float x : kColumns) {
    for (int k = 0; k < kInnerRows; ++k) Lay(T::kInnerDeck, x, kInnerFrom + kRow * static_cast<float>(k));
  }
  new CEnemyFog(kFogToHazeClear);
}

void CBG004_BgObjMst::LayShaft() {
  for (float x : kColumns) {
    for (int k = 0; k < kApproachRows; ++k) Lay(T::kInnerDeck, x, kApproachFrom + kRow * static_cast<float>(k));
  }
  Lay(T::kShaftCover, 0.0f, kShaftCoverZ);
}

// Full speed while more than 64 units are left, then a 32nd of what is
// left a frame, to a stop within 0.02 of the shaft; the master then lands
// exactly on it.
void CBG004_BgObjMst::Brake(CBGArea004& stage) {
  Advance(stage);
  float& z = workFloat[kZ];
  const float left = z - kStopZ;
  // The new speed moves the master in the next frame's Advance. With 32 left it is -1; with 0.1
  // left the share would be about -0.003, so the limit of -0.01 keeps the approach from dragging
  // out.
  stage.ScrollZ() = Clamp(-left / kBrakeShare, kFastest, kSlowest);
  if (left > kStopWithin) return;
  stage.ScrollZ() = 0.0f;
  workInt[kSubPhase] = kStopped;
  // Removes the last remainder, up to 0.02, so the cover at 5280 stands exactly at 0 before the
  // boss is made.
  z = kStopZ;
  workInt[kCounter] = 0;
  stage.Signal(StageSignal::kScrollStopped);
  MakeGSBoss04(&stage);
}
