#include "game/areas/area1/stage/FleetObject.h"

#include <cmath>

#include "game/areas/AreaContract.h"
#include "game/areas/area1/Area1Models.h"
#include "game/areas/area1/stage/BGArea001.h"

namespace {

using Links = FleetRow::Links;

constexpr FleetRow kRows[] = {
    {kFleetCarrier, kModelA1CarrierBody, 5.0f, Links::kParentAndOwner, false},
    {kFleetHatch, kModelA1CarrierHatch, 1.0f, Links::kParentAndOwner, false},
    {kFleetArmJoint1, kModelA1CarrierArm1, 1.0f, Links::kParentAndOwner, false},
    {kFleetArmJoint2, kModelA1CarrierArm2, 1.0f, Links::kParentAndOwner, false},
    {kFleetArmJoint3, kModelA1CarrierArm3, 1.0f, Links::kParentAndOwner, false},
    {kFleetLaunchArm, kModelA1CarrierArm3, 1.0f, Links::kOwnerOnly, false},
    {kFleetEscort, kModelA1AllyShip, 5.0f, Links::kParentAndOwner, false},
    {kFleetEnemyShip, kModelA1EnemyShip, 5.0f, Links::kParentAndOwner, false},
    {kFleetEnemyCarrierLeft, kModelA1EnemyShip, 5.0f, Links::kParentOnly, true},
    {kFleetEnemyCarrierRight, kModelA1EnemyShip, 5.0f, Links::kParentOnly, true},
    {kFleetEnemyFleetShip, kModelA1EnemyFleetShip, 20.0f, Links::kParentAndOwner, false},
    {kFleetGroupLeader, kModelPlaceholder, 1.0f, Links::kParentAndOwner, false},
    {kFleetFirstLine, kModelPlaceholder, 1.0f, Links::kParentAndOwner, false},
    {kFleetSecondLine, kModelPlaceholder, 1.0f, Links::kParentAndOwner, false},
    {kFleetDoomedAlly, kModelA1AllyShip, 5.0f, Links::kParentOnly, false},
    {kFleetDoomedAllyLower, kModelA1AllyShip, 5.0f, Links::kParentOnly, false},
    {kFleetDoomedAllyTimed, kModelA1AllyShip, 5.0f, Links::kParentOnly, false},
};
constexpr FleetRow kInvisibleRow{-1, kModelPlaceholder, 1.0f, Links::kParentAndOwner, false};

// The battle lines wrap around the backdrop while the stage is below these
// sub-states, then scroll out through z -120.
constexpr int32_t kFirstLineWrapsBelow = 10;
constexpr int32_t kSecondLineWrapsBelow = 22;
constexpr float kLineReach = 120.0f;
// Ships of the lines show only while their holder is this close.
constexpr float kEscortShows = 120.0f;
constexpr float kEnemyShipShows = 128.0f;

constexpr plat::Vector3 kFirstLineEscorts[3] = {{-15.0f, -5.0f, -7.5f}, {0.0f, 5.0f, 7.5f}, {15.0f, -5.0f, -7.5f}};
constexpr plat::Vector3 kSecondLineShips[3] = {{-15.0f, -5.0f, 7.5f}, {0.0f, 5.0f, -7.5f}, {15.0f, -5.0f, 7.5f}};
constexpr plat::Vector3 kFleetShipBelow{0.0f, -60.0f, 0.0f};

// The allied ships blown up in view: hit when they pass these depths (the
// last after 330 frames), burning 120 frames, gone 120 frames after.
constexpr float kDoomedAllyHitBelowZ = 34.0f;
constexpr float kDoomedAllyLowerHitBelowZ = 26.0f;
constexpr int32_t kDoomedAllyTimedHitAfter = 330;
constexpr int32_t kBurnFrames = 120;
constexpr int32_t kAfterglowUntil = 210;
constexpr int32_t kGoneAt = 240;
constexpr int32_t kBlastSparks = 16;
constexpr int32_t kBlastSplinters = 96;
constexpr int32_t kBlastEffects = 32;

float Rand(int32_t range, int32_t offset, float divisor) {
  return static_cast<float>(GameRand() % range - offset) / divisor;
}

}  // namespace

const FleetRow& FleetRowOf(int32_t kind) {
  for (const FleetRow& row : kRows)
    if (row.kind == kind) return row;
  return kInvisibleRow;
}

CEnemyFleetObjec::CEnemyFleetObjec(CEnemyGlobal* parent, int32_t fleetKind, float x, float y, float z)
    : CEnemyRender3D(0), kind(fleetKind) {
  const FleetRow& row = FleetRowOf(kind);
  zet::ModelDrawBlock& m = modelBlock;
  m.x = x;
  m.y = y;
  m.z = z;
  // The parts of the launch keep their place on their parent.
  switch (kind) {
    case kFleetHatch:
      x = -0.5f, y = 0.0f, z = 0.0f;
      break;
    case kFleetArmJoint1:
      x = 0.0f, y = 0.0f, z = 0.25f;
      break;
    case kFleetArmJoint2:
      x = -0.25f, y = 0.0f, z = -0.7f;
      break;
    default:
      break;
  }
  workFloat[kFleetLocal] = x;
  workFloat[kFleetLocal + 1] = y;
  workFloat[kFleetLocal + 2] = z;
  SetModel(this, row.model);
  m.scale = row.scale;
  listChoice = row.target ? 1 : 0;
  hitFlags = HitFlags{};
  if (parent != nullptr) {
    if (row.links != Links::kOwnerOnly) SetParent(this, parent);
    if (row.links != Links::kParentOnly) SetOwner(parent, this, 1);
  }
  // Those linked as parent only run while it exists as well.
  updateMode = 1;
  if (kind == kFleetEnemyCarrierLeft || kind == kFleetEnemyCarrierRight) SetUpEnemyCarrier();
}

void CEnemyFleetObjec::Move() {
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  switch (kind) {
    case kFleetGroupLeader:
      MoveGroupLeader();
      break;
    case kFleetCarrier:
      MoveCarrier();
      break;
    case kFleetHatch:
      MoveHatch();
      break;
    case kFleetArmJoint1:
      MoveArmJoint1();
      break;
    case kFleetArmJoint2:
      MoveArmJoint2();
      break;
    case kFleetArmJoint3:
      MoveArmJoint3();
      break;
    case kFleetLaunchArm:
      MoveLaunchArm();
      break;
    case kFleetFirstLine:
      MoveLine(kFirstLineWrapsBelow);
      break;
    case kFleetSecondLine:
      MoveLine(kSecondLineWrapsBelow);
      break;
    case kFleetEscort:
      MoveEscort();
      break;
    case kFleetEnemyShip:
    case kFleetEnemyFleetShip:
      MoveEnemyShip();
      break;
    case kFleetDoomedAlly:
    case kFleetDoomedAllyLower:
    case kFleetDoomedAllyTimed:
      MoveDoomedAlly();
      break;
    case kFleetEnemyCarrierLeft:
    case kFleetEnemyCarrierRight:
      MoveEnemyCarrier();
      break;
    case kFleetCarrierWreck:
      MoveWreck();
      break;
    default:
      break;
  }
}

void CEnemyFleetObjec::Place() {
  modelBlock.x = workFloat[kFleetLocal];
  modelBlock.y = workFloat[kFleetLocal + 1];
  modelBlock.z = workFloat[kFleetLocal + 2];
  ApplyParentTransform();
}

// A battle line's holder: its three ships, then a drift that wraps around
// the backdrop until the stage has moved on.
void CEnemyFleetObjec::MoveLine(int32_t wrapsBelowSubState) {
  if (State() == 0) {
    if (kind == kFleetFirstLine) {
      for (const plat::Vector3& at : kFirstLineEscorts) new CEnemyFleetObjec(this, kFleetEscort, at.x, at.y, at.z);
    } else {
      for (const plat::Vector3& at : kSecondLineShips) new CEnemyFleetObjec(this, kFleetEnemyShip, at.x, at.y, at.z);
      if (workFloat[kFleetLocal + 1] <= 0.0f) {
        new CEnemyFleetObjec(this, kFleetEnemyFleetShip, kFleetShipBelow.x, kFleetShipBelow.y, kFleetShipBelow.z);
      }
    }
    State() = 1;
  } else {
    const CEnemyGlobal* stage = Area1StageOf(this);
    float& x = workFloat[kFleetLocal];
    float& z = workFloat[kFleetLocal + 2];
    x += stage->workFloat[kStageScrollX];
    workFloat[kFleetLocal + 1] += stage->workFloat[kStageScrollY];
    z += stage->workFloat[kStageScrollZ];
    if (stage->workInt[kStageSubState] < wrapsBelowSubState) {
      if (z <= -kLineReach) z += 2.0f * kLineReach;
      if (x <= -kLineReach) x += 2.0f * kLineReach;
      if (x >= kLineReach) x -= 2.0f * kLineReach;
    } else if (z <= -kLineReach) {
      KillObject(this);
      return;
    }
  }
  Place();
}

void CEnemyFleetObjec::MoveEscort() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return;
  }
  const float holderZ = parent->workFloat[kFleetLocal + 2];
  SetModel(this, holderZ >= -kEscortShows && holderZ <= kEscortShows ? kModelA1AllyShip : kModelPlaceholder);
  Place();
  // The lower ones are further away: smaller.
  if (Counter() == 0) {
    if (GetY() < -96.0f) {
      modelBlock.scale = 3.5f;
    } else if (GetY() < -64.0f) {
      modelBlock.scale = 4.0f;
    }
  }
  ++Counter();
}

void CEnemyFleetObjec::MoveEnemyShip() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr) {
    KillObject(this);
    return;
  }
  modelBlock.yaw = kPi;
  const float holderZ = parent->workFloat[kFleetLocal + 2];
  const int model = kind == kFleetEnemyFleetShip ? kModelA1EnemyFleetShip : kModelA1EnemyShip;
  SetModel(this, holderZ >= -kEnemyShipShows && holderZ <= kEnemyShipShows ? model : kModelPlaceholder);
  Place();
}

// Drifts with the backdrop until it is hit, burns with sparks for two
// seconds, blows up and leaves its afterglow.
void CEnemyFleetObjec::MoveDoomedAlly() {
  const CEnemyGlobal* stage = Area1StageOf(this);
  float& z = workFloat[kFleetLocal + 2];
  workFloat[kFleetLocal] += stage->workFloat[kStageScrollX];
  workFloat[kFleetLocal + 1] += stage->workFloat[kStageScrollY];
  z += stage->workFloat[kStageScrollZ];
  int32_t& hit = workInt[kFleetDestroyed];
  if (hit == 0) {
    const bool now = kind == kFleetDoomedAlly        ? z < kDoomedAllyHitBelowZ
                     : kind == kFleetDoomedAllyLower ? z < kDoomedAllyLowerHitBelowZ
                                                     : Counter() > kDoomedAllyTimedHitAfter;
    if (now) {
      hit = 1;
      Counter() = 0;
    }
  }
  Place();
  const plat::Vector3 at = GetPosition();
  const plat::Vector3 last{workFloat[kFleetLastWorld], workFloat[kFleetLastWorld + 1], workFloat[kFleetLastWorld + 2]};
  plat::Vector3 direction{at.x - last.x, at.y - last.y, at.z - last.z};
  plat::Vec3Normalize(&direction, &direction);
  if (hit != 0) {
    z -= 0.001f;
    const int32_t counter = Counter();
    if (counter < kBurnFrames) {
      if (counter % 4 == 0) {
        for (int i = 0; i < 2; ++i) {
          const float sx = Rand(30, 15, 10.0f);
          const float sy = Rand(30, 15, 10.0f);
          const float sz = Rand(60, 30, 10.0f);
          new BackGroundBbObject001(this, kBgPuffSmall, sx, sy, sz, 0, 1.0f);
        }
      }
    } else if (counter == kBurnFrames) {
      BlowUp(at, direction);
    } else if (counter < kAfterglowUntil) {
      // Ever thinner: each spark waits one frame longer than the last.
      int32_t& afterglow = workInt[kFleetAfterglow];
      if (counter % (afterglow + 1) == 0) {
        const float sx = Rand(50, 25, 10.0f);
        const float sy = Rand(50, 25, 10.0f);
        const float sz = Rand(50, 25, 10.0f);
        new BackGroundBbObject001(this, kBgPuffSmall, sx, sy, sz, 0, 1.0f);
        ++afterglow;
      }
    } else if (counter == kGoneAt) {
      KillObject(this);
      return;
    }
  }
  ++Counter();
  workFloat[kFleetLastWorld] = at.x;
  workFloat[kFleetLastWorld + 1] = at.y;
  workFloat[kFleetLastWorld + 2] = at.z;
}

void CEnemyFleetObjec::BlowUp(plat::Vector3 at, plat::Vector3 direction) {
  new CEnemyEffectCommonParent(this, kHolderRing, at.x, at.y, at.z, direction.x, direction.y, direction.z, 2.0f, 3,
                               0.0f, 0.0f, 0.0f);
  for (int i = 0; i < kBlastSparks; ++i) {
    const float sx = Rand(100, 50, 10.0f);
    const float sy = Rand(100, 50, 10.0f);
    const float sz = Rand(200, 100, 10.0f);
    new BackGroundBbObject001(this, kBgPuffSmall, sx, sy, sz, 0, 1.0f);
  }
  SetModel(this, kModelPlaceholder);
  PlaySoundEffect(kSeExplode6, ComputeSoundPan(at));
  new BackGroundBbObject001(this, kBgPuffLong, 0.0f, 0.0f, 0.0f, 0, 1.0f);
  for (int i = 0; i < kBlastSplinters; ++i) {
    const float x = Rand(10, 5, 10.0f);
    const float y = Rand(6, 5, 10.0f);
    const float z = Rand(10, 5, 10.0f);
    const float vx = Rand(100, 50, 200.0f);
    const float vy = Rand(100, 50, 200.0f);
    const float vz = Rand(100, 50, 200.0f);
    new CEnemySplinterBB(kSplinterExplosion, at.x + x, at.y + y, at.z + z, velocityX + vx, velocityY + vy,
                         velocityZ + vz);
  }
  for (int i = 0; i < kBlastEffects; ++i) {
    const float x = Rand(10, 5, 5.0f);
    const float y = Rand(6, 3, 5.0f);
    const float z = Rand(10, 5, 5.0f);
    const float vx = Rand(100, 50, 75.0f);
    const float vy = Rand(100, 50, 75.0f);
    const float vz = Rand(100, 50, 75.0f);
    new CEnemyEffectCommon(nullptr, kEffectSpark, at.x + x, at.y + y, at.z + z, vx, vy, vz, 0, 0.0f);
  }
}
