// The ship's form routines: the fighter's shots and specials, the armer's
// saber and specials, and the two transformations.
#include <algorithm>

#include "engine/math/EngineMath.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/player/BulletClearSphere.h"
#include "game/player/EffectPlayer.h"
#include "game/player/NormalShot.h"
#include "game/player/Player.h"
#include "game/player/PlayerParts.h"
#include "game/player/PlayerTables.h"
#include "game/player/WeaponStandIns.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

namespace {

constexpr int32_t kShotCooldown = 4;
constexpr int32_t kSpecialCooldown = 10;
constexpr float kLaunchRadius = 0.9f;
constexpr float kLaunchSpeed = 5.0f;

// Steering banks by 0.1 a frame up to 1; a roll turns 0.2 a frame until the
// full turn, which ends at the equivalent bank on the other side.
constexpr float kBankStep = 0.1f;
constexpr float kRollStep = 0.2f;
constexpr float kRollEnd = 3.4444f;
constexpr int32_t kFlickFrames = 6;

// A swing lasts 6 frames; a combo's next swing must start within the window.
constexpr int32_t kSwingFrames = 6;
constexpr int32_t kComboWindow = 20;
constexpr int32_t kLastComboWindow = 25;
constexpr int32_t kLastCombo = 2;
constexpr float kSaberReach = 2.0f;

constexpr float kTransformStep = 0.18f;

// Towards 0 by a step, with no snap: a value within the step crosses over.
float Ease(float v, float step) {
  if (v > 0.0f) v -= step;
  if (v < 0.0f) v += step;
  return v;
}

// Where a launcher's laser or missile leaves the ship.
plat::Vector3 LaunchPoint(const CEnemyPlayer& ship, int32_t launcher) {
  const plat::Vector3 p = ship.GetPosition();
  const float a = PlayerLaunchAngleTable[launcher] * kPi + ship.GetYaw();
  return {p.x + kLaunchRadius * SinF(a), p.y, p.z + kLaunchRadius * CosF(a)};
}

}  // namespace

// The ship blinks every other frame while invincible.
void CEnemyPlayer::StepInvincibility() {
  hitFlash = 0;
  if (invincibility > 0) {
    hitFlash = invincibility % 2 == 0 ? 1 : 0;
    --invincibility;
  }
}

// Leaning into a turn; pushing fully to one side and then the other way
// within 6 frames rolls the ship over towards that other way.
void CEnemyPlayer::StepBankAndRoll(int32_t inputWord) {
  velocityX = velocityY = velocityZ = 0.0f;
  switch (rollState) {
    case -1:
      bank -= kRollStep;
      flickWindow = 0;
      if (bank <= -kRollEnd) {
        bank = 1.0f;
        rollState = 0;
      }
      break;
    case 1:
      bank += kRollStep;
      flickWindow = 0;
      if (bank >= kRollEnd) {
        bank = -1.0f;
        rollState = 0;
      }
      break;
    case 0:
      if ((inputWord & kPadLeft) != 0) {
        bank -= kBankStep;
        if (bank < -1.0f) {
          bank = -1.0f;
          flickWindow = kFlickFrames;
          flickDirection = kPadRight;
        }
      } else if ((inputWord & kPadRight) != 0) {
        bank += kBankStep;
        if (bank > 1.0f) {
          bank = 1.0f;
          flickWindow = kFlickFrames;
          flickDirection = kPadLeft;
        }
      } else {
        bank = Ease(bank, kBankStep);
        if (bank > -kBankStep && bank < kBankStep) bank = 0.0f;
      }
      if (flickWindow > 0 && (inputWord & flickDirection) == flickDirection) {
        rollState = flickDirection == kPadLeft ? -1 : 1;
      }
      if (flickWindow > 0) --flickWindow;
      break;
    default:
      rollState = 0;
      break;
  }
}

// A cooldown counts down to 0 and then alternates 0 and -1 while idle; a
// weapon fires only at exactly 0.
void CEnemyPlayer::CountDownCooldowns() {
  for (int slot : {kPlayerShotCooldown, kPlayerSpecialCooldown}) {
    int32_t& cooldown = workInt[slot];
    if (cooldown >= 0) {
      cooldown -= 1;
    } else {
      cooldown = 0;
    }
  }
}

// One shot for every way the power level opens. The limit is tested once
// per volley, so a volley that starts below it fires whole.
void CEnemyPlayer::FireVolley() {
  const int32_t level = std::clamp(powerLevel, 0, 7);
  for (int32_t way = 0; way < kShotWays; ++way) {
    if (PlayerShotWayTable[level][way] == 0) continue;
    new CEnemyMyNormalShot(this, way);
    ++liveNormalShots;
    Sound(kSePlayerShot);
  }
  shotWaveRow = (shotWaveRow + 1) % 16;
  workInt[kPlayerShotCooldown] = kShotCooldown;
}

void CEnemyPlayer::MoveFighterShotLaser(int32_t inputWord) {
  StepInvincibility();
  StepBankAndRoll(inputWord);
  const ActionButtons buttons = DecodeActionButtons(inputWord);
  int32_t& shotCooldown = workInt[kPlayerShotCooldown];
  int32_t& specialCooldown = workInt[kPlayerSpecialCooldown];
  if (buttons.fighter && shotCooldown == 0 && form == kFormFighter && specialCooldown == 0 &&
      liveNormalShots < PlayerShotLimitTable[std::clamp(powerLevel, 0, 7)]) {
    FireVolley();
  }
  // The launcher steps on whether or not there was gauge for a laser.
  if (buttons.special && specialCooldown == 0 && form == kFormFighter) {
    if (gauge >= kLaunchCost && LaunchHomingLaser(*this, LaunchPoint(*this, launcherIndex),
                                                  PlayerLaunchHeadingTable[launcherIndex], kLaunchSpeed)) {
      gauge -= kLaunchCost;
      Sound(kSePlayerLaser);
    }
    launcherIndex = (launcherIndex + 1) % kHomingLaunchers;
    specialCooldown = kSpecialCooldown;
  }
  if (buttons.armer && form == kFormFighter) {
    bank = 0.0f;
    form = kFormToArmer;
    pitchLean = 0.0f;
    rollState = 0;
    aimAngle = 0.0f;
  }
  CountDownCooldowns();
}

// As the ORIGINAL fighter, with the rifle in the laser's place; a roll
// under way goes on through the transformation.
void CEnemyPlayer::MoveFighterShotRifle(int32_t inputWord) {
  StepInvincibility();
  StepBankAndRoll(inputWord);
  const ActionButtons buttons = DecodeActionButtons(inputWord);
  const int32_t shotCooldown = workInt[kPlayerShotCooldown];
  if (buttons.fighter && shotCooldown == 0 && form == kFormFighter && workInt[kPlayerSpecialCooldown] == 0 &&
      liveNormalShots < PlayerShotLimitTable[std::clamp(powerLevel, 0, 7)]) {
    FireVolley();
  }
  UpdateBusterRifle(buttons.special);
  if (buttons.armer && form == kFormFighter) {
    bank = 0.0f;
    form = kFormToArmer;
    pitchLean = 0.0f;
    aimAngle = 0.0f;
  }
  CountDownCooldowns();
}

void CEnemyPlayer::UpdateBusterRifle(bool held) {
  if (held) {
    if (rifleLevel == 0) swingProgress = 0.0f;
    if (gauge >= kRifleChargeGauge) {
      // Full charge once per charge: the recoil, a clearing burst and its sound.
      if (++rifleLevel == kRifleLevelMax) {
        const plat::Vector3 p = GetPosition();
        new CEnemyPlayerForcedMovement(this);
        new CEnemyPlayerEnemybulletBunishCheck(kSphereLarge, p.x, p.y, p.z);
        Sound(kSeBoostStart);
      }
    } else {
      --rifleLevel;
    }
    swingProgress = std::min(swingProgress + 0.125f, 1.0f);
    // Holding the rifle ends a saber swing.
    workInt[kPlayerSwingPhase] = kSwingFinished;
    swingKind = 0;
  } else {
    --rifleLevel;
    if (rifleLevel > 0) swingProgress -= 0.125f;
    swingProgress = std::max(swingProgress, 0.0f);
  }
  rifleLevel = std::clamp(rifleLevel, 0, kRifleLevelMax);
  if (rifleLevel > 0) {
    // Without the gauge to charge, the rifle winds down still firing, unpowered.
    const bool powered = gauge >= kRifleChargeGauge;
    if (FireBusterRifle(*this, rifleLevel, powered ? 1 : 0)) {
      if (powered && rifleLevel == kRifleLevelMax && gFrameCounter % 8 == 0) {
        Sound(kSeBoostRepeat);
      }
      gauge = std::max(gauge - kRifleDrain, 0);
    }
  }
}

// The armer leans with the stick on both axes and eases back without a snap.
void CEnemyPlayer::StepArmerLean(int32_t inputWord) {
  if ((inputWord & kPadLeft) != 0) {
    bank = std::max(bank - kBankStep, -1.0f);
  } else if ((inputWord & kPadRight) != 0) {
    bank = std::min(bank + kBankStep, 1.0f);
  } else {
    bank = Ease(bank, kBankStep);
  }
  if ((inputWord & kPadUp) != 0) {
    pitchLean = std::max(pitchLean - kBankStep, -1.0f);
  } else if ((inputWord & kPadDown) != 0) {
    pitchLean = std::min(pitchLean + kBankStep, 1.0f);
  } else {
    pitchLean = Ease(pitchLean, kBankStep);
  }
}

// The saber's swings, three to a combo. The ORIGINAL armer aims each swing
// at the nearest saber target (marking a new one); the APPENDIX armer aims by
// the stick and needs a fresh press for every swing.
void CEnemyPlayer::StepSaber(int32_t inputWord, bool aimByStick) {
  const ActionButtons buttons = DecodeActionButtons(inputWord);
  int32_t& phase = workInt[kPlayerSwingPhase];
  int32_t& swingFrame = workInt[kPlayerSwingFrame];
  switch (phase) {
    case kSwingSwinging:
      ++swingFrame;
      swingProgress += (1.0f - swingProgress) * 0.5f;
      if (swingFrame == kSwingFrames) {
        swingFrame = 0;
        phase = kSwingFinished;
      }
      break;
    case kSwingFinished:
      if (!aimByStick || (!buttons.fighter && !buttons.armer)) phase = kSwingReady;
      break;
    case kSwingReady: {
      // Firing the rifle alone leaves the saber idle.
      const bool rifleAlone = !aimByStick && !buttons.armer && rifleLevel >= 1 && buttons.special;
      if (!aimByStick && !rifleAlone) {
        CEnemyGlobal* target = FindSaberTarget(*this);
        aimAngle = 0.0f;
        if (target != nullptr) aimAngle = zet::GetDirectionAngle(GetPosition(), target->GetPosition());
        if (target != lastSaberTarget.Get()) {
          const plat::Vector3 p = GetPosition();
          new CEnemyEffectPlayer(this, target, kPlayerEffectSaberMarker, p.x, p.y, p.z, 0.0f, 0.0f, 0.0f);
        }
        lastSaberTarget.Reset(target);
      }
      if (buttons.armer) {
        if (comboCount >= kLastCombo) {
          if (comboWindow == 0) comboCount = 0;
          if (!aimByStick) swingProgress = std::max(swingProgress - 0.1f, 0.0f);
        } else {
          if (comboWindow != 0) ++comboCount;
          SwingBeamSaber(*this, comboCount);
          Sound(kSeBlade);
          MakeSaberHitCheck(*this, {0.0f, 0.0f, kSaberReach});
          for (const float side : {1.0f, -1.0f}) {
            for (const float a : {-0.3141592f, -0.6283184f}) {
              MakeSaberHitCheck(*this, {side * kSaberReach * SinF(a), 0.0f, kSaberReach * CosF(a)});
            }
          }
          swingProgress = 0.0f;
          swingKind = comboCount + 1;
          comboWindow = comboCount == kLastCombo ? kLastComboWindow : kComboWindow;
          phase = kSwingSwinging;
        }
      } else {
        if (aimByStick || rifleLevel == 0) swingProgress = std::max(swingProgress - 0.1f, 0.0f);
        if (comboWindow == 0) swingKind = 0;
      }
      break;
    }
    default:
      break;
  }
  if (comboWindow > 0) --comboWindow;
  if (comboWindow == 0) comboCount = 0;
}

void CEnemyPlayer::MoveArmerSaberRifle(int32_t inputWord) {
  StepInvincibility();
  StepArmerLean(inputWord);
  StepSaber(inputWord, false);
  const ActionButtons buttons = DecodeActionButtons(inputWord);
  UpdateBusterRifle(buttons.special);
  if (buttons.fighter && form == kFormArmer) {
    form = kFormToFighter;
    bank = 0.0f;
    pitchLean = 0.0f;
    aimAngle = 0.0f;
  }
}

void CEnemyPlayer::MoveArmerSaberMissile(int32_t inputWord) {
  StepInvincibility();
  StepArmerLean(inputWord);
  const int32_t directions = inputWord & kPadDirections;
  if (directions != 0 && workInt[kPlayerSwingPhase] == kSwingReady) aimAngle = PlayerMoveAngleTable[directions];
  StepSaber(inputWord, true);
  const ActionButtons buttons = DecodeActionButtons(inputWord);
  int32_t& specialCooldown = workInt[kPlayerSpecialCooldown];
  if (buttons.special && specialCooldown == 0) {
    if (gauge >= kLaunchCost && LaunchMissile(*this, LaunchPoint(*this, launcherIndex),
                                              PlayerLaunchHeadingTable[launcherIndex] + GetYaw() / kPi, kLaunchSpeed)) {
      gauge -= kLaunchCost;
      Sound(kSeMissile);
    }
    launcherIndex = (launcherIndex + 1) % kMissileLaunchers;
    specialCooldown = kSpecialCooldown;
  }
  if (buttons.fighter && form == kFormArmer) {
    form = kFormToFighter;
    bank = 0.0f;
    pitchLean = 0.0f;
    aimAngle = 0.0f;
  }
  CountDownCooldowns();
}

// Six frames each way; presses meanwhile do nothing, and the invincibility
// count holds (the ship shows steady).
void CEnemyPlayer::TransformToArmer() {
  transformBlend += kTransformStep;
  if (transformBlend >= 1.0f) {
    transformBlend = 1.0f;
    workInt[kPlayerFrame] = 0;
    workInt[kPlayerSwingPhase] = kSwingReady;
    workInt[kPlayerSwingFrame] = 0;
    rollVelocity = 0.0f;
    comboCount = 0;
    comboWindow = 0;
    form = kFormArmer;
    Sound(kSeTransform);
  }
}

void CEnemyPlayer::TransformToFighter() {
  transformBlend -= kTransformStep;
  if (transformBlend <= 0.0f) {
    transformBlend = 0.0f;
    form = kFormFighter;
    workInt[kPlayerFrame] = 0;
    workInt[kPlayerShotCooldown] = 0;
    workInt[kPlayerSpecialCooldown] = 0;
    lastSaberTarget.Reset();
    modelBlock.rotationX = modelBlock.rotationY = modelBlock.rotationZ = 0.0f;
    rollVelocity = 0.0f;
    Sound(kSeTransform);
  }
}
