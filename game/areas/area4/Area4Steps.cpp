/*
 * Flies, steers, banks and shakes area 4's craft on behalf of their own scripts: the caller keeps
 * the heading, bank or shake phase and passes it in, and nothing is stored here. In a frame
 * SteerTowardShip changes the heading, the turn it returns can go to Bank, and FlyFromHeading then
 * makes velocity and yaw from the heading and wraps it. The remaining functions create effect
 * objects.
 */
#include "game/areas/area4/Area4Steps.h"

#include "engine/math/EngineMath.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace area4 {
namespace {

constexpr float kBankStep = 0.05f;
constexpr float kTurning = 0.001f;  // a turn smaller than this counts as none
constexpr float kSteerShare = 0.5f;
constexpr int32_t kVibrationStep = 64, kVibrationTurn = 256;
constexpr float kVibrationHalfTurn = 128.0f;

}  // namespace

void FlyFromHeading(CEnemyRender3D& enemy, float& heading, float speed) {
  plat::Vector3 v;
  zet::RotateVector({0.0f, heading * kPi, 0.0f}, &v, {0.0f, 0.0f, speed});
  enemy.velocityX = v.x;
  enemy.velocityY = v.y;
  enemy.velocityZ = v.z;
  heading = WrapHeading(heading);
  enemy.modelBlock.yaw = heading * kPi;
}

float AimAtShip(plat::Vector3 from) { return zet::GetDirectionAngle(from, PlayerOrOrigin()); }

// The step of 2 keeps the turn on the shorter side: heading 1.9 and target 0.1 make the target
// 2.1, so the turn before the limit is 0.1 and not -0.9. It is taken once, so heading and target
// must lie less than 3 apart; the wrap in FlyFromHeading keeps the heading's part of that.
float SteerTowardShip(const CEnemyRender3D& enemy, float& heading, float limit) {
  float target = AimAtShip(enemy.GetPosition());
  if (target < heading - 1.0f) {
    target += 2.0f;
  } else if (target > heading + 1.0f) {
    target -= 2.0f;
  }
  const float turn = Clamp((target - heading) * kSteerShare, -limit, limit);
  heading += turn;
  return turn;
}

// Back to level it stops there: stepping past it would rock the craft by a
// whole step every frame for as long as it flies straight.
float Bank(float bank, float turn) {
  if (turn >= kTurning) return bank - kBankStep;
  if (turn <= -kTurning) return bank + kBankStep;
  if (bank > 0.0f) return Max(bank - kBankStep, 0.0f);
  if (bank < 0.0f) return Min(bank + kBankStep, 0.0f);
  return bank;
}

void Vibrate(CEnemyRender3D& vehicle, int32_t& phase, float amplitude) {
  phase = (phase - kVibrationStep) % kVibrationTurn;
  const float a = static_cast<float>(phase) * kPi / kVibrationHalfTurn;
  vehicle.modelBlock.roll = amplitude * SinF(a);
  vehicle.modelBlock.pitch = amplitude * CosF(a);
}

void AttachExhaust(CEnemyGlobal* enemy, float z, float scale) {
  new CEnemyEffectCommonParent(enemy, kHolderGlowAnchor, 0.0f, 0.0f, z, 0.0f, 0.0f, 0.0f, scale, 0, 0.0f, 0.0f, 0.0f);
}

namespace {


}  // namespace

void WreckBlast(const CEnemyRender3D& wreck, int32_t kind, float drift) {
  const zet::ModelDrawBlock& m = wreck.modelBlock;
  // Drawn into locals because C++ leaves the order of evaluating arguments open, while the draws
  // have to fall in the order x, y, z, velocity.
  const float dx = GameJitter(10);
  const float dy = GameJitter(10);
  const float dz = GameJitter(10);
  const auto dv = GameJitter(100, 800.0f);
  new CEnemyExplode(kind, m.x + dx, m.y + dy, m.z + dz, 0.0f, 0.0f, wreck.velocityZ + dv + drift);
}

void Effect(CEnemyGlobal* enemy, int32_t kind, plat::Vector3 at, int32_t parameter, float size) {
  new CEnemyEffectCommon(enemy, kind, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, parameter, size);
}

}  // namespace area4
