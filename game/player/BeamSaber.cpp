/*
 * Moves the blade along its swing by the ship's swingProgress, in four sub-steps a frame, and at
 * each leaves one after-image quad between the blade's last edge and its new one. The damage runs
 * apart from this: boxes hang at fixed offsets on the ship, and CollideWithTargets gives whatever
 * they touch to HitTarget. The boxes share no counter with the blade; what they share with each
 * other is bladeHit on the target's root object.
 */
#include "game/player/BeamSaber.h"

#include "engine/render/DrawSink.h"
#include "game/combat/EnemyItem.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/player/EffectPlayer.h"
#include "game/player/Player.h"
#include "game/player/PlayerSlots.h"
#include "game/player/WeaponHits.h"
#include "game/player/WeaponStandIns.h"
#include "game/save/Progress.h"
#include "game/save/Settings.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

// In degrees, kind 1 turns the yaw from 117 to -117 (0.65 x 180), kind 2 mirrors that, and kind 3
// repeats it with a wider pitch.
const SaberSwing SaberSwingTable[4] = {
    {0.0f, 0.0f, 0.0f, 0.0f},
    {0.65f, -0.65f, -0.1f, 0.1f},
    {-0.65f, 0.65f, -0.1f, 0.1f},
    {0.65f, -0.65f, -0.25f, 0.25f},
};

namespace {

constexpr int32_t kSubSteps = 4;
constexpr int32_t kShadowPattern = 35;  // "player\player_laser02.bmp"
constexpr int32_t kShadowFirstCell = 48;
constexpr int32_t kLastCell = 511;
constexpr int32_t kFreshFrames = 14;  // older after-images show the faded cell
constexpr int32_t kSparkCell = 5;
constexpr float kItemDrift = 0.2f;
constexpr int32_t kTopMultiplier = 16;

// Work words of the blade.
constexpr int kPreviousProgress = 0;  // float
constexpr int kBase = 1;              // floats 1-3, 4-6, 7-9, 10-12
constexpr int kTip = 4;
constexpr int kPreviousBase = 7;
constexpr int kPreviousTip = 10;

// Work ints of an after-image.
constexpr int kShadowAge = 0;
constexpr int kShadowCode = 3;
constexpr int kShadowBladeFrame = 4;

plat::Vector3 Load(const float* w) { return {w[0], w[1], w[2]}; }
void Store(float* w, plat::Vector3 v) {
  w[0] = v.x;
  w[1] = v.y;
  w[2] = v.z;
}

bool PlayerGone() { return gPlayer == nullptr || gPlayer->IsDead(); }

}  // namespace

CEnemyBeamSaber001::CEnemyBeamSaber001(CEnemyPlayer* ship, int32_t combo)
    : CEnemyRender3D(0), player(ship), comboStep(combo + 1) {
  listChoice = 1;
  hitFlags = HitFlags{};
  SetModel(this, kModelPlaceholder);
  modelBlock.scale = 1.0f;
  SetOwner(ship, this, 1);
  SetParent(this, ship);
}

void CEnemyBeamSaber001::Move() {
  CEnemyPlayer* ship = player.Get();
  if (ship == nullptr) {
    KillObject(this);
    return;
  }
  modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
  ApplyParentTransform();
  const plat::Vector3 at = GetPosition();
  const float p = ship->swingProgress;
  const float p0 = workFloat[kPreviousProgress];
  const int32_t kind = ship->swingKind;
  int32_t& frame = workInt[0];
  for (int32_t b = 0; b < kSubSteps; ++b) {
    // The last sub-step lands on p: from 0 to 0.4 the four steps are 0.1, 0.2, 0.3 and 0.4.
    const float c = p0 + (p - p0) * 0.25f * static_cast<float>(b + 1);
    if (kind >= 1 && kind <= 3) {
      const SaberSwing& s = SaberSwingTable[kind];
      // Linear between the row's ends: kind 1 at c = 0.25 gives 0.75 x 0.65 - 0.25 x 0.65 = 0.325
      // half-turns, or 58.5 degrees.
      swingYaw = (c * s.yawEnd + (1.0f - c) * s.yawStart) * kPi;
      swingPitch = (c * s.pitchEnd + (1.0f - c) * s.pitchStart) * kPi;
    }
    // The old edge must be saved before the new one overwrites it, or the quad below would have no
    // area.
    Store(&workFloat[kPreviousBase], Load(&workFloat[kBase]));
    Store(&workFloat[kPreviousTip], Load(&workFloat[kTip]));
    plat::Matrix m;
    plat::MatrixRotationYawPitchRoll(&m, ship->GetYaw() + swingYaw, ship->GetPitch() + swingPitch,
                                     ship->GetRoll() + modelBlock.roll);
    const plat::Vector3 forward{0.0f, 0.0f, 1.0f};
    plat::Vector3 d;
    plat::Vec3TransformCoord(&d, &forward, &m);
    const plat::Vector3 base{at.x + kBaseReach * d.x, at.y + kBaseReach * d.y, at.z + kBaseReach * d.z};
    const plat::Vector3 tip{at.x + kTipReach * d.x, at.y + kTipReach * d.y, at.z + kTipReach * d.z};
    Store(&workFloat[kBase], base);
    Store(&workFloat[kTip], tip);
    // The first frame has no earlier edge to sweep from, so the old edge is set to the new one and
    // its quads fold to a line.
    if (frame == 0) {
      Store(&workFloat[kPreviousBase], base);
      Store(&workFloat[kPreviousTip], tip);
    }
    const plat::Vector3 corners[4] = {base, tip, Load(&workFloat[kPreviousTip]), Load(&workFloat[kPreviousBase])};
    new CEnemyBeamSaberShadow(corners, frame, b);
  }
  if (frame++ == kFrames - 1) KillObject(this);
  if (ship->form != kFormArmer) KillObject(this);
  // The next frame's sub-steps start where this frame's ended.
  workFloat[kPreviousProgress] = p;
}

CEnemyBeamSaberShadow::CEnemyBeamSaberShadow(const plat::Vector3 corners[4], int32_t bladeFrame, int32_t subStep)
    : CEnemyClipBySecBB(0) {
  listChoice = 1;
  hitFlags = HitFlags{};
  billboardKind = 1;
  pattern = zet::GetDrawSink().PatternSlot(kShadowPattern);
  zet::BillboardDrawBlock& b = billboardBlock;
  b.blendMode = zet::kBlendScreen;
  b.patternCell = kShadowFirstCell;
  plat::Vector3 mean{0.0f, 0.0f, 0.0f};
  // The corners are fixed here and Move never shifts them, so the quad stays where the blade
  // passed while the ship flies on.
  for (int i = 0; i < 4; ++i) {
    b.corners[i][0] = corners[i].x;
    b.corners[i][1] = corners[i].y;
    b.corners[i][2] = corners[i].z;
    mean = {mean.x + corners[i].x / 4.0f, mean.y + corners[i].y / 4.0f, mean.z + corners[i].z / 4.0f};
  }
  b.x = mean.x;
  b.y = mean.y;
  b.z = mean.z;
  // Counts down, so the newest quad of a frame has code 0 and the oldest 3.
  workInt[kShadowCode] = kSubSteps - 1 - subStep;
  workInt[kShadowBladeFrame] = bladeFrame;
}

int32_t CEnemyBeamSaberShadow::Cell(int32_t age, int32_t bladeFrame, int32_t code) {
  // Age 2, blade frame 3 and code 1 give 130 + 16 + 3 = 149. Age 5, blade frame 4 and code 0 take
  // the other formula, 315 + 512 + 4 = 831, which is past the last cell, so the faded one is
  // shown.
  const int32_t cell =
      age + bladeFrame < 8 ? 65 * age + 16 * code + bladeFrame : 63 * age + 16 * (32 - code) + bladeFrame;
  return age > kFreshFrames || cell > kLastCell ? kFadedCell : cell;
}

void CEnemyBeamSaberShadow::Move() {
  int32_t& age = workInt[kShadowAge];
  billboardBlock.patternCell = Cell(age, workInt[kShadowBladeFrame], workInt[kShadowCode]);
  if (PlayerGone()) KillObject(this);
  if (++age > kLifeFrames - 1) KillObject(this);
  // Charging the rifle wipes the after-images.
  if (const CEnemyPlayer* ship = GetPlayerShip(); ship != nullptr && ship->rifleLevel > 0) KillObject(this);
}

CEnemyBeamSaberHitCheck::CEnemyBeamSaberHitCheck(CEnemyPlayer* ship, float x, float y, float z)
    : CEnemyClipBySecBB(0), offset{x, y, z} {
  listChoice = 0;
  hitFlags = HitFlags{};
  attackPower = kAttack;
  halfExtentX = halfExtentY = halfExtentZ = 1.0f;
  pattern = zet::GetDrawSink().PatternSlot(kPatternHomingLaser);
  zet::BillboardDrawBlock& b = billboardBlock;
  b.patternCell = 0;
  b.blendMode = zet::kBlendScreen;
  SetOwner(ship, this, 1);
  SetParent(this, ship);
}

void CEnemyBeamSaberHitCheck::Move() {
  zet::BillboardDrawBlock& b = billboardBlock;
  b.x = offset.x;
  b.y = offset.y;
  b.z = offset.z;
  ApplyParentTransform();
  // Counts from 1, so the box ends in its thirteenth update.
  if (++workInt[0] > kLastFrame) KillObject(this);
}

void CEnemyBeamSaberHitCheck::CollideWithTargets(HitListEntry& entry, HitList& targets) {
  for (size_t i = 0; i < targets.size(); ++i) {
    const HitListEntry& t = targets[i];
    if (t.object->IsDead() || (t.object->hitFlags.blastHit & (kHitTakesDamage | kHitBlocks)) == 0) continue;
    if (HitBoxesOverlap(entry, t)) HitTarget(*t.object, *t.rootOwner);
  }
}

void CEnemyBeamSaberHitCheck::HitTarget(CEnemyGlobal& touched, CEnemyGlobal& root) {
  if (root.life <= 0) return;
  const plat::Vector3 at = GetPosition();
  if (root.clearWord == 0) PlaySoundAt(kSeSever, at);
  // An exact match: a root that only blocks throws one spark and takes no damage, while one with
  // other flags set as well goes on.
  if (root.hitFlags.blastHit == kHitBlocks) {
    if (root.bladeHit == 0) {
      // Three separate draws keep their order fixed, which C++ does not promise for the arguments
      // of one call; replays depend on the gameplay generator's sequence. Each gives -0.5 to 0.49.
      const float r1 = GameJitter(100, 100.0f), r2 = GameJitter(100, 100.0f), r3 = GameJitter(100, 100.0f);
      new CEnemyEffectCommon(this, kEffectStreakInHitStop, at.x, at.y, at.z, (velocityX + r1) * 1.25f,
                             (velocityY + r2) * 1.25f, (velocityZ + r3) * 1.25f, kSparkCell, 0.0f);
    }
    root.bladeHit = 1;
    return;
  }
  if (root.bladeHit != 0) return;
  ApplyWeaponDamage(*this, root);

  const CEnemyPlayer* ship = GetPlayerShip();
  const int32_t swing = ship != nullptr ? ship->swingKind : 0;
  const float slant = swing == 1 ? 0.25f : swing == 2 ? -0.25f : swing == 3 ? 0.1f : 0.0f;
  const plat::Vector3 t = touched.GetPosition();
  const plat::Vector3 mid{(t.x + at.x) / 2.0f, (t.y + at.y) / 2.0f, (t.z + at.z) / 2.0f};
  if (root.clearWord == 0) {
    // Roll in half-turns: a yaw of 90 degrees on swing 1 gives 0.5 + 0.25 = 0.75.
    const float roll = (ship != nullptr ? ship->GetYaw() / kPi : 0.0f) + slant;
    new CEnemyEffectPlayer(nullptr, kPlayerEffectSlash, mid.x, mid.y, mid.z, roll, 0.0f, 0.0f);
  } else if (root.clearWord == 1) {
    new CEnemyItem(kItemGaugeSmall, mid.x, mid.y, mid.z, 0.0f, kItemDrift);
  }
  // A root already at zero life returned at the top, so a kill is scored once.
  if (root.life <= 0) ScoreMultiplierKill(root);
  // Any damaging saber hit with the multiplier at its top opens the unlock.
  if (ship != nullptr && static_cast<int32_t>(ship->multiplier) == kTopMultiplier && gGameMode == 0) {
    RecordUnlock(kUnlockSaberKill);
  }
  if (root.bladeStop == 1 && root.life <= 0 && GetSetting(kKeyBladeMotionStop) == 1) {
    // Set rather than added to: two kills in one frame still leave it at 10.
    gHitStop = kHitStopFrames;
  }
  // Marked on the root, so boxes that touch two parts of one enemy count as one hit.
  root.bladeHit = 1;
}

void SwingBeamSaber(CEnemyPlayer& ship, int32_t combo) { new CEnemyBeamSaber001(&ship, combo); }

// Makes one box a call; the caller shapes the fan through the offsets.
void MakeSaberHitCheck(CEnemyPlayer& ship, plat::Vector3 offset) {
  new CEnemyBeamSaberHitCheck(&ship, offset.x, offset.y, offset.z);
}
