/*
 * Builds and steers small craft of three kinds. A table row picked by kind supplies the figures,
 * the constructor reads its arguments according to the kind, and Move runs the routine for that
 * kind, if it has one. The drone keeps the speed it was given and fires fans of bullets, the
 * docked craft is placed afresh from its carrier each frame, and the fly-by steps through phases
 * that change its speeds. Phase, counter and heading live in the work arrays, and the docked craft
 * learns of its carrier's end from the carrier's own array.
 */
#include "game/areas/common/enemies/GEnemyP001.h"

#include "engine/math/EngineMath.h"
#include "game/areas/common/Construction.h"
#include "game/areas/common/SharedModels.h"
#include "game/areas/common/enemies/GEnemyS002.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

// Every kind is sought by the homing weapons; a docked craft hangs on its
// carrier and runs and dies with it.
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = kCraftRingDrone, .model = kModelP001RingDrone, .life = 25, .hit = kHitTakesDamage, .harm = kHarmAttack,
     .destruction = kDestroyWithItem, .half = Cube(0.8f), .homingTarget = 1},
    {.kind = kCraftDocked, .model = kModelPlaceholder, .scale = 0.3f, .homingTarget = 1,
     .link = RowLink::kParentAndOwner},
    {.kind = kCraftFlyBy, .model = kModelP001AllyCraft, .homingTarget = 1},
};
// clang-format on
// Kind 2 and unknown kinds are inert.
constexpr ConstructionRow kInertRow{.model = kModelPlaceholder, .homingTarget = 1};

// The ring drone fires on frames whose counter has its low six bits set.
constexpr int32_t kRingEvery = 63;
constexpr int32_t kRingBullets = 8;
constexpr int32_t kRingBulletKind = 0;
constexpr float kRingSpeed = 0.08f;

constexpr int32_t kSmokeEvery = 8;

// The fly-by's engine stages (its effect stage, read by its flame).
constexpr int32_t kEngineCruise = 1;
constexpr int32_t kEngineBurst = 3;

}  // namespace

// For a docked craft x, y, z are an offset in its carrier's space; for the other kinds they are
// the starting position. Only the ring drone uses the velocity arguments, and only the docked
// craft uses the parent.
GEnemyP001::GEnemyP001(int32_t craftKind, CEnemyGlobal* parent, float x, float y, float z, float vx, float vy, float vz)
    : CEnemyClipBySec3D(0), kind(craftKind) {
  zet::ModelDrawBlock& m = modelBlock;
  m.x = x;
  m.y = y;
  m.z = z;
  const ConstructionRow* found = FindRow(kRows, kind);
  const ConstructionRow& row = found != nullptr ? *found : kInertRow;
  ApplyFigures(*this, row);
  switch (kind) {
    case kCraftRingDrone:
      velocityX = vx;
      velocityY = vy;
      velocityZ = vz;
      break;
    case kCraftDocked:
      workFloat[kCraftLocal] = x;
      workFloat[kCraftLocal + 1] = y;
      workFloat[kCraftLocal + 2] = z;
      LinkToCreator(*this, parent, row.link);
      break;
    default:
      break;
  }
}

void GEnemyP001::Move() {
  switch (kind) {
    case kCraftRingDrone:
      MoveRingDrone();
      break;
    case kCraftDocked:
      MoveDocked();
      break;
    case kCraftFlyBy:
      MoveFlyBy();
      break;
    default:
      break;
  }
}

void GEnemyP001::MoveRingDrone() {
  zet::ModelDrawBlock& m = modelBlock;
  yawVelocity = 0.025f;
  // A drone above y 0 is put back on that height and loses its vertical speed; one below it is
  // left alone.
  if (m.y > 0.0f) {
    m.y = 0.0f;
    velocityY = 0.0f;
  }
  int32_t& counter = workInt[kCraftCounter];
  // True at counter 63, 127, 191 and so on, one volley in 64 calls. The even spacing needs a mask
  // one less than a power of two.
  if ((counter & kRingEvery) == kRingEvery) {
    const plat::Vector3 at = GetPosition();
    new CEnemyEffectCommon(this, kEffectHitFlashSmall, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    PlaySoundAt(kSeEnemyBulletSmall, at);
    plat::Vector3 player = at;
    GetPlayerPosition(player);
    const float aim = zet::GetDirectionAngle(at, player);
    for (int32_t i = 0; i < kRingBullets; ++i) {
      // Shots are 0.25 apart: i = 0 gives aim - 0.75, i = 3 goes straight at the player and i = 7
      // gives aim + 1.0, so the fan reaches one step further on one side.
      FireBullet(kRingBulletKind, at, aim + static_cast<float>(i - 3) * 0.25f, kRingSpeed);
    }
  }
  ++counter;
}

void GEnemyP001::MoveDocked() {
  // The stored offset is reloaded before every transform, so the transform starts from the offset
  // and not from last frame's result.
  modelBlock.x = workFloat[kCraftLocal];
  modelBlock.y = workFloat[kCraftLocal + 1];
  modelBlock.z = workFloat[kCraftLocal + 2];
  ApplyParentTransform();
  int32_t& phase = workInt[kCraftPhase];
  if (phase == 0) {
    new GEnemyS002(kSmallDockedTurret, 0, this);
    phase = 1;
  }
  // The heading its turret takes off its yaw: its own, its carrier's and,
  // when the carrier hangs in a backdrop, the stage's three links above.
  CEnemyGlobal* carrier = GetParent(this);
  float heading = GetYaw();
  if (carrier != nullptr) {
    heading += carrier->GetYaw();
    const CEnemyGlobal* above = GetParent(carrier);
    if (above != nullptr && !above->IsDead()) {
      // The loop climbs two links from the carrier's parent; a chain that ends sooner adds no
      // stage yaw.
      const CEnemyGlobal* stage = above;
      for (int i = 0; i < 2 && stage != nullptr; ++i) stage = GetParent(stage);
      if (stage != nullptr) heading += stage->GetYaw();
    }
  }
  workFloat[kCraftHeading] = heading;
  const plat::Vector3 at = GetPosition();
  int32_t& counter = workInt[kCraftCounter];
  if (workInt[kCraftTurretsDown] == 1 && counter % kSmokeEvery == 0) {
    Explode(kExplosionSmoke, {at.x, at.y + 0.5f, at.z}, {0.0f, 0.0f, 0.0f});
  }
  // The slot is read from the carrier's workInt, not this craft's, so its index must match the one
  // the carrier writes. A craft whose turrets are already down goes without the big explosion.
  if (carrier != nullptr && carrier->workInt[kCraftCarrierDown] != 0) {
    if (workInt[kCraftTurretsDown] != 1) {
      Explode(kExplosionBig, at, {0.0f, 0.0f, 0.0f});
      PlaySoundAt(kSeExplode3, at);
    }
    KillObject(this);
  }
  ++counter;
}

void GEnemyP001::MoveFlyBy() {
  zet::ModelDrawBlock& m = modelBlock;
  // Side of the field, with x = 0 counted as right; in phases 1 and 2 it pushes the craft outwards
  // and rolls it to match.
  const float s = m.x >= 0.0f ? 1.0f : -1.0f;
  int32_t& phase = workInt[kCraftPhase];
  switch (phase) {
    case 0:
      velocityZ = 0.25f;
      glowLevel = kEngineCruise;
      new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.0f, 0.0f, -0.6f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0.0f,
                                   0.0f);
      phase = 1;
      break;
    case 1:
      velocityX += 0.0005f * s;
      rollVelocity += 0.001f * s;
      if (m.z > 0.0f) phase = 2;
      break;
    case 2:
      rollVelocity += 0.001f * s;
      // From 0.25 the forward speed is used up in ten frames, then the craft falls back until it
      // passes z -4.
      velocityZ -= 0.025f;
      velocityX += 0.0002f * s;
      if (m.z < -4.0f) {
        glowLevel = kEngineBurst;
        new CEnemyEffectCommonParent(this, kHolderRingTilted, m.x, m.y, m.z - 1.0f, 0.0f, 0.0f, 0.0f, 0.75f, 0, 0.0f,
                                     0.0f, 0.0f);
        Sound(kSeBurner);
        velocityZ = 0.0f;
        phase = 3;
      }
      break;
    case 3:
      // Ends the burst set on leaving phase 2, which therefore lasts a single call.
      glowLevel = kEngineCruise;
      // The sideways push now points back to the centre line, and the roll reverses at ten times
      // the earlier rate.
      velocityX += m.x <= 0.0f ? 0.0005f : -0.0005f;
      rollVelocity += m.x > 0.0f ? -0.01f : 0.01f;
      velocityZ += 0.04f;
      break;
    default:
      break;
  }
  // Applied after every phase; at 0.01 a frame, phase 3 needs 20 frames to swing from one limit to
  // the other.
  rollVelocity = Clamp(rollVelocity, -0.1f, 0.1f);
}
