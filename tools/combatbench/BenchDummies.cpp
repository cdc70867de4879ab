/*
 * Builds the bench's test enemies from a DummySpec and drives them frame by frame. The CBenchDummy
 * constructor copies the spec into the object's own fields, and its Move advances the frame count
 * in workInt[0] before it applies the motion. The turret, emitter owner and boss call that Move
 * first, since their timers read the count through Frame(). Firing, emitter words and life drain
 * are then worked out from that count.
 */
#include "tools/combatbench/BenchDummies.h"

#include <cmath>
#include <utility>

#include "engine/math/EngineMath.h"
#include "game/combat/NormalAttack.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/system/GameConstants.h"

namespace {

// The sway's half width and the ram's way back in.
constexpr float kSwayReach = 4.0f;
constexpr float kFieldBottom = -12.0f;
constexpr float kFieldTop = 12.0f;

}  // namespace

DummySpec ReflectorSpec(plat::Vector3 position) {
  DummySpec s;
  s.position = position;
  s.life = 1000;
  s.points = 0;
  s.chainByte = 0;
  s.shotHit = s.blastHit = kHitBlocks;
  s.harmGroup = kHarmNone;
  s.homingTarget = s.saberTarget = 0;
  s.beamStop = 1;
  s.destructionClass = kDestroyQuietly;
  return s;
}

DummySpec RammerSpec(plat::Vector3 position) {
  DummySpec s;
  s.position = position;
  s.motion = DummyMotion::kRam;
  s.speed = 0.15f;
  s.harmGroup = kHarmBody;
  return s;
}

// The spec is also kept in setup because Move reads its position, motion and speed again; changing
// setup.life later has no effect on the live object.
CBenchDummy::CBenchDummy(const DummySpec& dummySpec) : CEnemyRender3D(0), setup(dummySpec) {
  SetModel(this, setup.model);
  modelBlock.x = setup.position.x;
  modelBlock.y = setup.position.y;
  modelBlock.z = setup.position.z;
  modelBlock.scale = setup.scale;
  halfExtentX = halfExtentZ = setup.halfExtent;
  life = setup.life;
  armour = setup.armour;
  points = setup.points;
  chainByte = setup.chainByte;
  hitFlags.shotHit = setup.shotHit;
  hitFlags.blastHit = setup.blastHit;
  hitFlags.playerHarm = setup.harmGroup;
  homingTarget = setup.homingTarget;
  saberTarget = setup.saberTarget;
  bladeStop = setup.bladeStop;
  beamStop = setup.beamStop;
  destructionClass = setup.destructionClass;
}

void CBenchDummy::Move() {
  const int32_t frame = ++workInt[0];
  switch (setup.motion) {
    case DummyMotion::kStill:
      break;
    case DummyMotion::kSway: {
      // One swing takes as long as crossing the sway's width at the speed.
      const float period = 4.0f * kSwayReach / setup.speed;
      // At speed 0.1 the period is 16 / 0.1 = 160 frames, so x is 4 right of the start at frame 40
      // and 4 left at frame 120. Working from the start point keeps rounding from adding up to a
      // drift.
      modelBlock.x = setup.position.x + kSwayReach * SinF(2.0f * kFloatPi * static_cast<float>(frame) / period);
      break;
    }
    case DummyMotion::kRam: {
      // State 0 steers at the ship; once close it holds its line (state 1)
      // and passes through, then comes in again at the top.
      int32_t& state = workInt[1];
      // This comes before the state check so that a rammer holding its line still gets back in and
      // steers again in the same frame.
      if (modelBlock.z < kFieldBottom) {
        modelBlock.x = setup.position.x;
        modelBlock.z = kFieldTop;
        state = 0;
      }
      if (state != 0) break;
      plat::Vector3 target{0.0f, 0.0f, 0.0f};
      GetPlayerPositionOrZero(target);
      const float dx = target.x - modelBlock.x, dz = target.z - modelBlock.z;
      const float length = std::sqrt(dx * dx + dz * dz);
      // The limit also keeps the divisions below away from a zero length. With dx 3, dz -4 and
      // speed 0.15 the velocity is 0.09 and -0.12.
      if (length > 2.0f) {
        velocityX = setup.speed * dx / length;
        velocityZ = setup.speed * dz / length;
      } else {
        // A rammer that starts within 2 units of its target has never steered; without this it
        // would hold a line with no velocity.
        if (velocityX == 0.0f && velocityZ == 0.0f) velocityZ = -setup.speed;
        state = 1;
      }
      break;
    }
  }
}

CBenchTurret::CBenchTurret(const DummySpec& dummySpec, int32_t kind, float speed, int32_t everyFrames, FireHook hook)
    : CBenchDummy(dummySpec), bulletKind(kind), bulletSpeed(speed), interval(everyFrames), fire(std::move(hook)) {}

float CBenchTurret::AimAtPlayer() const {
  plat::Vector3 target{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(target);
  return zet::GetDirectionAngle(GetPosition(), target);
}

void CBenchTurret::Move() {
  CBenchDummy::Move();
  // The interval test must come first, as it guards the modulo against zero. An interval of 60
  // fires on frames 1, 61 and 121.
  if (interval <= 0 || (Frame() - 1) % interval != 0) return;
  ++shots;
  if (fire) {
    fire(*this);
  } else {
    GetDeathSpawns().EnemyBullet(bulletKind, GetPosition(), AimAtPlayer(), bulletSpeed);
  }
}

CBenchEmitterOwner::CBenchEmitterOwner(const DummySpec& dummySpec, const OwnerScript& ownerScript)
    : CBenchDummy(dummySpec), script(ownerScript) {
  workFloat[kWorkFloatEmitterAim] = script.aim;
}

void CBenchEmitterOwner::Move() {
  CBenchDummy::Move();
  const int32_t cycle = script.fireFrames + script.pauseFrames;
  const int32_t frame = Frame() - 1;
  // With 30 fire and 30 pause frames, the word is 1 on frames 1 to 30 and 0 on 31 to 60. An empty
  // cycle leaves it 0 and skips the modulo.
  workInt[kWorkIntFireWord] = cycle > 0 && frame % cycle < script.fireFrames ? 1 : 0;
  float& aim = workFloat[kWorkFloatEmitterAim];
  if (script.aimAtPlayer) {
    plat::Vector3 target{0.0f, 0.0f, 0.0f};
    GetPlayerPositionOrZero(target);
    aim = zet::GetDirectionAngle(GetPosition(), target);
  } else {
    aim += script.aimTurn;
    // One step brings the aim back into 0 to 2 only if it started there and turns by less than 2 a
    // frame: 1.995 + 0.01 becomes 0.005.
    if (aim >= 2.0f) aim -= 2.0f;
    if (aim < 0.0f) aim += 2.0f;
  }
  if (script.stopAfter >= 0 && frame >= script.stopAfter) workInt[kWorkIntStopWord] = 1;
}

CBenchTurret::FireHook RingFire(int32_t count) {
  return [count](CBenchTurret& turret) {
    const plat::Vector3 at = turret.GetPosition();
    for (int32_t i = 0; i < count; ++i) {
      // A full circle is 2 half-turns, so with twelve bullets number 3 heads 0.5, a quarter
      // circle.
      const float heading = 2.0f * static_cast<float>(i) / static_cast<float>(count);
      FireBullet(turret.bulletKind, at, heading, turret.bulletSpeed);
    }
  };
}

CBenchBoss::CBenchBoss(const DummySpec& dummySpec, int32_t everyFrames)
    : CBenchDummy(dummySpec), drainEvery(everyFrames) {}

void CBenchBoss::Move() {
  CBenchDummy::Move();
  // Unlike the turret's first shot, the first loss waits a whole interval: with 60 it falls on
  // frame 60.
  if (drainEvery > 0 && Frame() % drainEvery == 0) --life;
}

CBenchBoxOutlines::CBenchBoxOutlines(CEnemyGlobal* owner) : CEnemyRenderBB(1) { SetOwner(owner, this, 1); }

// In list B, so every box is drawn where this frame put it.
void CBenchBoxOutlines::Draw() {
  CEnemyGlobal* owner = GetOwner(this);
  if (owner == nullptr) return;
  owner->DrawCollisionBox();
  for (CEnemyGlobal* o : gObjectListA) {
    // Only direct children in list A match; what a child owns itself is not outlined.
    if (!o->IsDead() && GetOwner(o) == owner) o->DrawCollisionBox();
  }
}
