#include "game/combat/NormalAttack.h"

#include <algorithm>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"
#include "game/system/GameState.h"

namespace {

// Work data the bullet keeps; the look reads the harmless flag and the kind.
constexpr int kHeading = 0;    // float: half-turns, fixed at construction
constexpr int kSpeed = 1;      // float: units per frame
constexpr int kFrame = 0;      // int: moves so far
constexpr int kHarmless = 29;  // int: 1 for good once the bullet has left the clip box
constexpr int kKindCopy = 31;  // int: the kind, for the look

// Work data of the look.
constexpr int kBaseCell = 10;
constexpr int kAnimation = 11;  // 0 to 7: four cells, two frames each

// No speed bonus on any difficulty (easy, normal, hard).
constexpr float kDifficultySpeedBonus[3] = {0.0f, 0.0f, 0.0f};
constexpr float kSlowest = 0.001f;

enum class SpeedProfile { kConstant, kDecelerating, kAccelerating };

// The collision box a kind gets.
enum class HitBoxStyle {
  kSmall,   // 0.05 on every axis
  kLarge,   // 0.1
  kNeedle,  // 0.05, and a second box half a unit ahead
  kHeavy,   // 0.3; no weapon word, so only the widest clearing sphere takes it
  kNone,    // the object default, half extent x 0: never a target
};

enum class LookForm { kNone, kRound, kSpinning, kNeedle, kHeavy };

struct KindRow {
  HitBoxStyle style;
  SpeedProfile speed;
  LookForm look;
  int32_t baseCell;  // of the particle texture; four cells from here
  float scale;
};

constexpr KindRow kKinds[kNormalAttackKinds] = {
    {HitBoxStyle::kSmall, SpeedProfile::kConstant, LookForm::kRound, 32, 1.1f},
    {HitBoxStyle::kSmall, SpeedProfile::kConstant, LookForm::kSpinning, 40, 1.25f},
    {HitBoxStyle::kLarge, SpeedProfile::kConstant, LookForm::kRound, 48, 1.35f},
    {HitBoxStyle::kNeedle, SpeedProfile::kConstant, LookForm::kNeedle, 56, 1.0f},
    {HitBoxStyle::kSmall, SpeedProfile::kDecelerating, LookForm::kRound, 32, 1.1f},
    {HitBoxStyle::kSmall, SpeedProfile::kDecelerating, LookForm::kSpinning, 40, 1.25f},
    {HitBoxStyle::kLarge, SpeedProfile::kDecelerating, LookForm::kRound, 48, 1.35f},
    {HitBoxStyle::kNeedle, SpeedProfile::kDecelerating, LookForm::kNeedle, 56, 1.0f},
    {HitBoxStyle::kHeavy, SpeedProfile::kAccelerating, LookForm::kHeavy, 1, 1.0f},
    {HitBoxStyle::kNone, SpeedProfile::kConstant, LookForm::kNone, 0, 1.0f},
    // The shootable ones.
    {HitBoxStyle::kSmall, SpeedProfile::kConstant, LookForm::kRound, 36, 0.88f},
    {HitBoxStyle::kSmall, SpeedProfile::kConstant, LookForm::kSpinning, 44, 1.0f},
    {HitBoxStyle::kLarge, SpeedProfile::kConstant, LookForm::kRound, 52, 1.08f},
    {HitBoxStyle::kNeedle, SpeedProfile::kConstant, LookForm::kNeedle, 60, 1.0f},
    {HitBoxStyle::kSmall, SpeedProfile::kDecelerating, LookForm::kRound, 36, 0.88f},
    {HitBoxStyle::kSmall, SpeedProfile::kDecelerating, LookForm::kSpinning, 44, 1.0f},
    {HitBoxStyle::kLarge, SpeedProfile::kDecelerating, LookForm::kRound, 52, 1.08f},
    {HitBoxStyle::kNeedle, SpeedProfile::kDecelerating, LookForm::kNeedle, 60, 1.0f},
};

const KindRow* RowOf(int32_t kind) { return kind >= 0 && kind < kNormalAttackKinds ? &kKinds[kind] : nullptr; }

bool Shootable(int32_t kind) { return kind >= 10 && kind <= 17; }

float DifficultySpeedBonus() { return kDifficultySpeedBonus[CurrentDifficulty()]; }

// Bullets fired from beyond these lines are dropped on their first move.
bool BeyondFiringLines(float x, float z) { return x < -12.5f || x > 12.5f || z > 10.0f || z < -8.0f; }

// (sin h, 0, cos h) for the heading h, as turning (0, 0, 1) by h gives it.
// Turning (0, 0, speed) gives speed times this to the bit, so the bullets
// that change speed scale it instead of turning a vector every frame.
plat::Vector3 HeadingDirection(float heading) {
  plat::Vector3 direction;
  zet::RotateVector({0.0f, heading * kPi, 0.0f}, &direction, {0.0f, 0.0f, 1.0f});
  return direction;
}

}  // namespace

// ---- the bullet ----

CENormalAttack* FireBullet(int32_t kind, plat::Vector3 at, float heading, float speed) {
  return new CENormalAttack(kind, at.x, at.z, heading, speed);
}

CENormalAttack::CENormalAttack(int32_t bulletKind, float x, float z, float angle, float speed)
    : CEnemyClipBySec3D(0), kind(bulletKind) {
  outside = 0;
  outsideFrames = 0;
  speed += DifficultySpeedBonus();
  if (!(speed > kSlowest)) speed = kSlowest;  // a bullet never stands still
  workFloat[kHeading] = angle;
  workFloat[kSpeed] = speed;
  initialSpeed = speed;
  workInt[kKindCopy] = kind;

  // The player's shots take only the shootable kinds; the blasts and the
  // clearing spheres take every one.
  hitFlags.shotHit = Shootable(kind) ? kHitTakesDamage : kHitNone;
  hitFlags.blastHit = kHitTakesDamage;
  hitFlags.third = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  chainByte = 0;
  destructionClass = Shootable(kind) ? kDestroyLargeBullet : kDestroyBullet;
  wideClear = 1;

  // Placed before the needle's second box is made, which starts at its
  // place in the bullet's world.
  modelBlock.x = x;
  modelBlock.y = 0.0f;
  modelBlock.z = z;
  plat::MatrixTranslation(&modelBlock.world, x, 0.0f, z);

  if (const KindRow* row = RowOf(kind)) {
    switch (row->style) {
      case HitBoxStyle::kSmall:
        halfExtentX = halfExtentY = halfExtentZ = 0.05f;
        break;
      case HitBoxStyle::kLarge:
        halfExtentX = halfExtentY = halfExtentZ = 0.1f;
        break;
      case HitBoxStyle::kNeedle: {
        halfExtentX = halfExtentY = halfExtentZ = 0.05f;
        const float h = angle * kPi;
        new CEnemyDamageObject(this, 0.5f * SinF(h), 0.0f, 0.5f * CosF(h), 0.05f, 0.05f, 0.05f);
        break;
      }
      case HitBoxStyle::kHeavy:
        halfExtentX = halfExtentY = halfExtentZ = 0.3f;
        hitFlags.shotHit = kHitNone;
        hitFlags.blastHit = kHitNone;
        hitFlags.third = kHitNone;
        break;
      case HitBoxStyle::kNone:
        break;
    }
  }

  SetModel(this, kModelPlaceholder);
  clearWord = 1;
  const plat::Vector3 direction = HeadingDirection(angle);
  directionX_ = direction.x;
  directionZ_ = direction.z;
  SetVelocity(speed);
  modelBlock.scale = 1.0f;

  // Without a block for its look the bullet flies and hits undrawn.
  static_cast<void>(new CEDispNormalAttack(this));
}

void CENormalAttack::Move() {
  if (const KindRow* row = RowOf(kind)) {
    float& speed = workFloat[kSpeed];
    if (row->speed == SpeedProfile::kDecelerating) {
      speed = std::max(speed - initialSpeed * 0.03125f, initialSpeed / 2.4f);
      SetVelocity(speed);
    } else if (row->speed == SpeedProfile::kAccelerating) {
      speed = speed + initialSpeed * 0.0625f;
      SetVelocity(speed);
    }
  }
  if (workInt[kFrame] == 0 && BeyondFiringLines(modelBlock.x, modelBlock.z)) {
    KillObject(this);
    return;
  }
  ++workInt[kFrame];
  // Off the field last frame: harmless from now on, even if it comes back.
  if (outside != 0) {
    workInt[kHarmless] = 1;
    hitFlags = HitFlags{};
  }
}

bool CENormalAttack::Harmless() const { return workInt[kHarmless] == 1; }

// speed x (sin h, 0, cos h) for the heading h; y stays 0.
void CENormalAttack::SetVelocity(float speed) {
  velocityX = speed * directionX_;
  velocityZ = speed * directionZ_;
}

// ---- the look ----

CEDispNormalAttack::CEDispNormalAttack(CENormalAttack* bullet) : CEnemyClipBySecBB(1) {
  outside = 0;
  outsideFrames = 0;
  // Moves only while its bullet exists and dies with it.
  SetOwner(bullet, this, 1);
  SetParent(this, bullet);
  kind = bullet->workInt[kKindCopy];
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  billboardBlock.fog = 0;
  alpha = 255;
  billboardBlock.blendMode = zet::kBlendAlpha;
  const KindRow* row = RowOf(kind);
  if (row == nullptr || row->look == LookForm::kNone) return;  // nothing is drawn
  pattern = zet::GetDrawSink().PatternSlot(kPatternParticles);
  workInt[kBaseCell] = row->baseCell;
  workFloat[kHeading] = bullet->workFloat[kHeading];
  if (row->look == LookForm::kNeedle) {
    const plat::Vector3 forward = HeadingDirection(workFloat[kHeading]);
    forwardX_ = forward.x;
    forwardZ_ = forward.z;
  }
  billboardBlock.scaleX = billboardBlock.scaleY = row->scale;
  if (row->look == LookForm::kHeavy) billboardBlock.blendMode = zet::kBlendAdd;
}

namespace {

// A quad 2.4 long along the heading and 1.2 wide across it, turned about
// its length toward the camera.
void BuildNeedle(zet::BillboardDrawBlock& b, plat::Vector3 forward) {
  plat::Vector3 toEye{gCameraEye.x - b.x, gCameraEye.y - b.y, gCameraEye.z - b.z}, side;
  plat::Vec3Normalize(&toEye, &toEye);
  plat::Vec3Normalize(&forward, &forward);
  plat::Vec3Cross(&side, &forward, &toEye);
  const plat::Vector3 f{1.2f * forward.x, 1.2f * forward.y, 1.2f * forward.z};
  const plat::Vector3 s{0.6f * side.x, 0.6f * side.y, 0.6f * side.z};
  const float signs[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    b.corners[i][0] = b.x + signs[i][0] * f.x + signs[i][1] * s.x;
    b.corners[i][1] = b.y + signs[i][0] * f.y + signs[i][1] * s.y;
    b.corners[i][2] = b.z + signs[i][0] * f.z + signs[i][1] * s.z;
  }
}

}  // namespace

void CEDispNormalAttack::Move() {
  const CEnemyGlobal* bullet = GetParent(this);
  if (bullet == nullptr) return;  // the pass stops a look without its bullet first
  zet::BillboardDrawBlock& b = billboardBlock;
  workInt[kAnimation] = (workInt[kAnimation] + 1) % 8;
  b.patternCell = workInt[kBaseCell] + workInt[kAnimation] / 2;

  // Two units in front of the bullet as the camera sees it, placed in the
  // bullet's world. A bullet never turns or scales, so its world matrix is
  // the translation to where it was drawn this frame, its position: the
  // offset plus the position gives the same numbers as ApplyParentTransform,
  // without its matrix products for every look, and stays right for a bullet
  // not drawn yet (made by an object of list B) or whose model is missing.
  const plat::Vector3 at = bullet->GetPosition();
  plat::Vector3 towardEye;
  zet::GetAimVector(gCameraEye, at, &towardEye, 2.0f);
  b.x = towardEye.x + at.x;
  b.y = towardEye.y + at.y;
  b.z = towardEye.z + at.z;
  plat::MatrixTranslation(&b.world, b.x, b.y, b.z);

  const KindRow* row = RowOf(kind);
  switch (row != nullptr ? row->look : LookForm::kNone) {
    case LookForm::kSpinning:
      b.roll += 0.1f;
      break;
    case LookForm::kNeedle:
      BuildNeedle(b, {forwardX_, 0.0f, forwardZ_});
      billboardKind = 1;
      break;
    case LookForm::kHeavy:
      b.patternCell = workInt[kBaseCell];
      new CEnemyEffectCommon(this, kEffectFlash, b.x, b.y, b.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      break;
    case LookForm::kRound:
    case LookForm::kNone:
      break;
  }

  if (bullet->workInt[kHarmless] == 1) {
    alpha = std::max(alpha - 8, 0);
    b.colour1[0] = b.colour1[1] = b.colour1[2] = 1.0f;
    b.colour1[3] = static_cast<float>(alpha) / 255.0f;
    if (alpha == 0) KillObject(this);
  }
}
