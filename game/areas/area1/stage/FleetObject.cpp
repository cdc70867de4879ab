#include "game/areas/area1/stage/FleetObject.h"

#include "game/areas/area1/Area1Models.h"
#include "game/areas/area1/stage/BGArea001.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"

namespace {

// A kind's columns beside its figures.
struct Own {
  bool targetList = false;  // in the target list (the enemy carriers)
  bool mounted = false;     // a part of the launch: `at` is its place on its parent
};
using Row = ConstructionRowOf<Own>;

// Most kinds run and die with their parent; the enemy carriers and the
// doomed allies only hang on it, the launch arm is only owned by it. The
// enemy carriers are shot only through their docked turrets (their hull
// blocks nothing and takes no hits) and end themselves; their 76 boxes are
// CarrierHitBoxes().
constexpr RowLink kOwned = RowLink::kParentAndOwner;
constexpr RowLink kParentOnly = RowLink::kParent;
constexpr RowLink kOwnerOnly = RowLink::kOwner;
// clang-format off
constexpr Row kRows[] = {
    {.kind = kFleetCarrier, .model = kModelA1CarrierBody, .scale = 5.0f, .link = kOwned},
    {.kind = kFleetHatch, .model = kModelA1CarrierHatch, .at = {-0.5f, 0.0f, 0.0f}, .link = kOwned,
     .own = {.mounted = true}},
    {.kind = kFleetArmJoint1, .model = kModelA1CarrierArm1, .at = {0.0f, 0.0f, 0.25f}, .link = kOwned,
     .own = {.mounted = true}},
    {.kind = kFleetArmJoint2, .model = kModelA1CarrierArm2, .at = {-0.25f, 0.0f, -0.7f}, .link = kOwned,
     .own = {.mounted = true}},
    {.kind = kFleetArmJoint3, .model = kModelA1CarrierArm3, .link = kOwned},
    {.kind = kFleetLaunchArm, .model = kModelA1CarrierArm3, .link = kOwnerOnly},
    {.kind = kFleetEscort, .model = kModelA1AllyShip, .scale = 5.0f, .link = kOwned},
    {.kind = kFleetEnemyShip, .model = kModelA1EnemyShip, .scale = 5.0f, .link = kOwned},
    {.kind = kFleetEnemyCarrierLeft, .model = kModelA1EnemyShip, .scale = 5.0f, .life = 5000, .points = 20000,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .bladeStop = 1, .link = kParentOnly,
     .own = {.targetList = true}},
    {.kind = kFleetEnemyCarrierRight, .model = kModelA1EnemyShip, .scale = 5.0f, .life = 5000, .points = 20000,
     .harm = kHarmAttack, .destruction = kDestroyLivesOn, .bladeStop = 1, .link = kParentOnly,
     .own = {.targetList = true}},
    {.kind = kFleetEnemyFleetShip, .model = kModelA1EnemyFleetShip, .scale = 20.0f, .link = kOwned},
    {.kind = kFleetGroupLeader, .model = kModelPlaceholder, .link = kOwned},
    {.kind = kFleetFirstLine, .model = kModelPlaceholder, .link = kOwned},
    {.kind = kFleetSecondLine, .model = kModelPlaceholder, .link = kOwned},
    {.kind = kFleetDoomedAlly, .model = kModelA1AllyShip, .scale = 5.0f, .link = kParentOnly},
    {.kind = kFleetDoomedAllyLower, .model = kModelA1AllyShip, .scale = 5.0f, .link = kParentOnly},
    {.kind = kFleetDoomedAllyTimed, .model = kModelA1AllyShip, .scale = 5.0f, .link = kParentOnly},
};
// clang-format on
// An unknown kind is an invisible holder.
constexpr Row kInvisibleRow{.model = kModelPlaceholder, .link = kOwned};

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

}  // namespace

CEnemyFleetObjec::CEnemyFleetObjec(CEnemyGlobal* parent, int32_t fleetKind, float x, float y, float z)
    : CEnemyRender3D(0), kind(fleetKind) {
  const Row* found = FindRow(kRows, kind);
  const Row& row = found != nullptr ? *found : kInvisibleRow;
  zet::ModelDrawBlock& m = modelBlock;
  m.x = x;
  m.y = y;
  m.z = z;
  // The parts of the launch keep their place on their parent.
  const plat::Vector3 local = row.own.mounted ? row.at : plat::Vector3{x, y, z};
  workFloat[kFleetLocal] = local.x;
  workFloat[kFleetLocal + 1] = local.y;
  workFloat[kFleetLocal + 2] = local.z;
  ApplyFigures(*this, row);
  listChoice = row.own.targetList ? 1 : 0;
  LinkToCreator(*this, parent, row.link);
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
    const CStageController* stage = StageOf(this);
    float& x = workFloat[kFleetLocal];
    float& z = workFloat[kFleetLocal + 2];
    x += stage->Scroll().x;
    workFloat[kFleetLocal + 1] += stage->Scroll().y;
    z += stage->Scroll().z;
    if (stage->SubState() < wrapsBelowSubState) {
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
  const CStageController* stage = StageOf(this);
  float& z = workFloat[kFleetLocal + 2];
  workFloat[kFleetLocal] += stage->Scroll().x;
  workFloat[kFleetLocal + 1] += stage->Scroll().y;
  z += stage->Scroll().z;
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
          const float sx = GameJitter(30);
          const float sy = GameJitter(30);
          const float sz = GameJitter(60);
          new BackGroundBbObject001(this, kBgPuffSmall, sx, sy, sz, 0, 1.0f);
        }
      }
    } else if (counter == kBurnFrames) {
      BlowUp(at, direction);
    } else if (counter < kAfterglowUntil) {
      // Ever thinner: each spark waits one frame longer than the last.
      int32_t& afterglow = workInt[kFleetAfterglow];
      if (counter % (afterglow + 1) == 0) {
        const float sx = GameJitter(50);
        const float sy = GameJitter(50);
        const float sz = GameJitter(50);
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
    const float sx = GameJitter(100);
    const float sy = GameJitter(100);
    const float sz = GameJitter(200);
    new BackGroundBbObject001(this, kBgPuffSmall, sx, sy, sz, 0, 1.0f);
  }
  SetModel(this, kModelPlaceholder);
  PlaySoundAt(kSeExplode6, at);
  new BackGroundBbObject001(this, kBgPuffLong, 0.0f, 0.0f, 0.0f, 0, 1.0f);
  for (int i = 0; i < kBlastSplinters; ++i) {
    const float x = GameJitter(10);
    const float y = static_cast<float>(GameRand() % 6 - 5) / 10.0f;  // -0.5 to 0: they fly out low
    const float z = GameJitter(10);
    const float vx = GameJitter(100, 200.0f);
    const float vy = GameJitter(100, 200.0f);
    const float vz = GameJitter(100, 200.0f);
    new CEnemySplinterBB(kSplinterExplosion, at.x + x, at.y + y, at.z + z, velocityX + vx, velocityY + vy,
                         velocityZ + vz);
  }
  for (int i = 0; i < kBlastEffects; ++i) {
    const float x = GameJitter(10, 5.0f);
    const float y = GameJitter(6, 5.0f);
    const float z = GameJitter(10, 5.0f);
    const float vx = GameJitter(100, 75.0f);
    const float vy = GameJitter(100, 75.0f);
    const float vz = GameJitter(100, 75.0f);
    new CEnemyEffectCommon(nullptr, kEffectSpark, at.x + x, at.y + y, at.z + z, vx, vy, vz, 0, 0.0f);
  }
}
