#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/math/EngineMath.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/PlayHooks.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/player/BulletClearSphere.h"
#include "game/player/PlayerParts.h"
#include "game/player/PlayerTables.h"
#include "game/player/WeaponStandIns.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/Settings.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

namespace {

constexpr int32_t kEntryFrames = 75;
constexpr int32_t kPlayInvincibility = 180;
// While a new ship's invincibility is above this, the field is cleared every
// frame: the first 60 of its 180 frames.
constexpr int32_t kClearingInvincibility = 120;
constexpr int32_t kHitInvincibility = 60;
constexpr int32_t kDeathHitStop = 12;
constexpr int32_t kDeathFrames = 60;  // from the explosion to the ship count dropping

// The ring of sparks of an absorbed hit.
constexpr int kHitSparks = 32;

// The explosion kinds of the ship's end.
constexpr int32_t kShipExplosionLarge = 13;
constexpr int32_t kShipExplosionSmall = 12;

// The dim double ring where an absorbed hit struck.
void MakeAbsorbedHitRings(plat::Vector3 at) {
  for (int i = 0; i < 2; ++i) MakeDimRingHolder(at, 3.0f, 3);
}

// One spark of the ring an absorbed hit throws out, riding with the ship.
void MakeHitSpark(CEnemyPlayer* ship, plat::Vector3 at, plat::Vector3 velocity) {
  new CEnemyEffectCommon(ship, kEffectStreakInHitStop, at.x, at.y, at.z, velocity.x, velocity.y, velocity.z, 5, 0.0f);
}

// One large and three smaller explosions where the ship was, carried on with
// its motion; each explosion plays its own sound.
void MakeDeathExplosions(const CEnemyPlayer& ship) {
  GetDeathSpawns().Explosion(kShipExplosionLarge, ship);
  for (int i = 0; i < 3; ++i) GetDeathSpawns().Explosion(kShipExplosionSmall, ship);
}

}  // namespace

// ---- action buttons ----

ActionButtons DecodeActionButtons(int32_t inputWord) {
  const auto held = [inputWord](KeyMappingIndex key) { return PadButtonDown(inputWord, GetSetting(key)); };
  const bool fighter = held(kKeyFighter);
  const bool armer = held(kKeyArmer);
  ActionButtons b;
  b.fighter = fighter && !armer;
  b.armer = armer && !fighter;
  if (held(kKeySpecialAttack)) b = {false, false, true};
  if (GetSetting(kKeySpecialSync) == 0 && fighter && armer) b = {false, false, true};
  return b;
}

// ---- construction ----

CEnemyPlayer::CEnemyPlayer() : CEnemyRender3D(0) {
  listChoice = 0;
  halfExtentX = halfExtentY = halfExtentZ = 0.1f;
  hitFlags = HitFlags{};
  SetModel(this, kModelPlaceholder);
  modelBlock.scale = 0.0f;
  state = kPlayerRespawn;
  new CEnemyPlayerParts(this, kPartBody);
  new CEnemyPlayerParts(this, kPartRing);
  new CEnemyPlayerParts(this, kPartRingArrow);
  sequenceHold = 0;
  launchHold = 0;
  gPlayer = this;
  ResetForNewGame();
}

// No reader may meet a freed ship: gPlayer goes with it.
CEnemyPlayer::~CEnemyPlayer() {
  if (gPlayer == this) gPlayer = nullptr;
}

void CEnemyPlayer::ResetForNewGame() {
  enteredPlay = 0;
  invincibility = 0;
  powerLevel = 0;
  gauge = 0;
  liveNormalShots = 0;
  shotWaveRow = 0;
  launcherIndex = 0;
  form = kFormFighter;
  comboCount = 0;
  comboWindow = 0;
  swingKind = 0;
  rifleLevel = 0;
  rollState = 0;
  flickWindow = 0;
  flickDirection = 0;
  transformBlend = 0.0f;
  bank = 0.0f;
  pitchLean = 0.0f;
  swingProgress = 0.0f;
  aimAngle = 0.0f;
  if (gGameState != nullptr) {
    gGameState->ships = 3;
    gGameState->score = 0;
  }
}

// ---- the frame ----

void CEnemyPlayer::Move() {
  switch (state) {
    case kPlayerRespawn:
      SetUpRespawn();
      break;
    case kPlayerEntry:
      MoveEntry();
      break;
    case kPlayerPlay:
      MovePlay();
      break;
    case kPlayerDeath:
      MoveDeath();
      break;
    case kPlayerReset:
      form = kFormFighter;
      velocityX = velocityY = velocityZ = 0.0f;
      modelBlock.scale = 0.0f;
      transformBlend = 0.0f;
      break;
    default:
      break;
  }
  TurnTowardsAim();
  UpdateChain();
  CheckExtend();
}

void CEnemyPlayer::MovePlay() {
  // Recording stops for good at the first continue; playback past the end
  // of the record gives no input.
  int32_t word = 0;
  if (gReplayLog.playback != 0) {
    word = gReplayLog.TakePlaybackWord();
  } else {
    word = gPadBits;
    if (gGameState->continued == 0) gReplayLog.Append(word);
  }
  // After recording: a record holds the live word.
  if (launchHold != 0) word = 0;

  const bool appendix = gGameState->type == 1;
  switch (form) {
    case kFormFighter:
      appendix ? MoveFighterShotRifle(word) : MoveFighterShotLaser(word);
      break;
    case kFormToArmer:
      TransformToArmer();
      break;
    case kFormArmer:
      appendix ? MoveArmerSaberMissile(word) : MoveArmerSaberRifle(word);
      break;
    case kFormToFighter:
      TransformToFighter();
      break;
    default:
      break;
  }
  SetVelocityFromInput(word);
  UpdateGauge(word);
  if (launchHold == 0) ClampToField();
}

void CEnemyPlayer::SetVelocityFromInput(int32_t inputWord) {
  velocityX = velocityY = velocityZ = 0.0f;
  const int32_t directions = inputWord & kPadDirections;
  if (directions == 0) return;
  const float speed = PlayerMoveSpeedTable[std::clamp(form, 0, 3)];
  plat::Vector3 v;
  zet::RotateVector({0.0f, PlayerMoveAngleTable[directions] * kPi, 0.0f}, &v, {0.0f, 0.0f, speed});
  velocityX = v.x;
  velocityY = v.y;
  velocityZ = v.z;
}

// Stops on the line a step would cross, before the pass applies the step.
void CEnemyPlayer::ClampToField() {
  zet::ModelDrawBlock& b = modelBlock;
  if (b.z + velocityZ >= kPlayerFieldZ) {
    b.z = kPlayerFieldZ;
    velocityZ = 0.0f;
  }
  if (b.z + velocityZ <= -kPlayerFieldZ) {
    b.z = -kPlayerFieldZ;
    velocityZ = 0.0f;
  }
  if (b.x + velocityX >= kPlayerFieldX) {
    b.x = kPlayerFieldX;
    velocityX = 0.0f;
  }
  if (b.x + velocityX <= -kPlayerFieldX) {
    b.x = -kPlayerFieldX;
    velocityX = 0.0f;
  }
}

bool CEnemyPlayer::CanShiftBy(float dx, float dz) const {
  const float x = modelBlock.x + dx, z = modelBlock.z + dz;
  return x >= -kPlayerFieldX && x <= kPlayerFieldX && z >= -kPlayerFieldZ && z <= kPlayerFieldZ;
}

// Halfway to the aim each frame, at most a quarter half-turn, the short way
// round.
void CEnemyPlayer::TurnTowardsAim() {
  const float c = modelBlock.yaw / kPi;
  float a = aimAngle;
  if (a < c - 1.0f) a += 2.0f;
  if (a > c + 1.0f) a -= 2.0f;
  const float d = std::clamp((a - c) * 0.5f, -0.25f, 0.25f);
  modelBlock.yaw += d * kPi;
}

// ---- a new ship ----

void CEnemyPlayer::SetUpRespawn() {
  zet::ModelDrawBlock& b = modelBlock;
  b.x = -4.0f;
  b.y = 16.0f;
  b.z = -8.0f;
  velocityZ = 0.6f;
  b.rotationX = b.rotationY = b.rotationZ = 0.0f;
  b.roll = 6.0f;
  rollVelocity = 0.0f;
  gauge = kNewShipGauge;
  hitsLeft = kHitsPerShip;
  multiplier = 2.0f;
  chainCount = 0;
  chainTimer = 0;
  hitThisFrame = 0;
  sequenceHold = 0;
  enteredPlay = 0;
  liveNormalShots = 0;
  shotWaveRow = 0;
  launcherIndex = 0;
  form = kFormFighter;
  rollState = 0;
  flickWindow = 0;
  flickDirection = 0;
  comboCount = 0;
  comboWindow = 0;
  swingKind = 0;
  rifleLevel = 0;
  transformBlend = 0.0f;
  bank = 0.0f;
  pitchLean = 0.0f;
  swingProgress = 0.0f;
  aimAngle = 0.0f;
  std::fill(std::begin(workFloat), std::end(workFloat), 0.0f);
  std::fill(std::begin(workInt), std::end(workInt), 0);
  state = kPlayerEntry;
}

// Flies in from the lower left, shooting forward and drifting back, while
// every enemy bullet is cleared.
void CEnemyPlayer::MoveEntry() {
  zet::ModelDrawBlock& b = modelBlock;
  new CEnemyPlayerEnemybulletBunishCheck(kSphereWholeField, 0.0f, 0.0f, 0.0f);
  velocityX = std::max(-b.x / 32.0f, 0.05f);
  velocityY = std::min(-b.y / 32.0f, -0.15f);
  if (b.x >= 0.0f) {
    b.x = 0.0f;
    velocityX = 0.0f;
  }
  if (b.y <= 0.0f) {
    b.y = 0.0f;
    velocityY = 0.0f;
  }
  velocityZ -= 0.015f;
  ++workInt[kPlayerFrame];
  b.scale = 1.0f;
  rollVelocity = std::max(-b.roll / 16.0f, -0.1f);
  workInt[kPlayerShotCooldown] = 0;
  workInt[kPlayerSpecialCooldown] = 0;
  if (workInt[kPlayerFrame] == kEntryFrames) BeginPlay();
}

void CEnemyPlayer::BeginPlay() {
  zet::ModelDrawBlock& b = modelBlock;
  angularVelocityX = angularVelocityY = angularVelocityZ = 0.0f;
  yawVelocity = pitchVelocity = rollVelocity = 0.0f;
  workInt[kPlayerFrame] = 0;
  workInt[kPlayerShotCooldown] = 0;
  workInt[kPlayerSpecialCooldown] = 0;
  b.yaw = b.pitch = b.roll = 0.0f;
  state = kPlayerPlay;
  enteredPlay = 1;
  invincibility = kPlayInvincibility;
  b.x = 0.0f;
  b.y = 0.0f;
}

// ---- hits ----

void CEnemyPlayer::CollideWithTargets(HitListEntry& entry, HitList& targets) {
  if (invincibility > kClearingInvincibility) {
    new CEnemyPlayerEnemybulletBunishCheck(kSphereWholeField, 0.0f, 0.0f, 0.0f);
  }
  if (invincibility > 0 || sequenceHold != 0 || launchHold != 0 || state != kPlayerPlay) return;
  const float mine[2][3] = {{entry.minX, entry.minY, entry.minZ}, {entry.maxX, entry.maxY, entry.maxZ}};
  for (size_t i = 0; i < targets.size(); ++i) {
    const HitListEntry& t = targets[i];
    CEnemyGlobal* o = t.object;
    const int32_t harm = o->hitFlags.playerHarm;
    if (harm != kHarmAttack && harm != kHarmBody) continue;
    if (o->life <= 0 || o == this) continue;
    const float theirs[2][3] = {{t.minX, t.minY, t.minZ}, {t.maxX, t.maxY, t.maxZ}};
    if (!CheckBoxOverlap(mine[0], theirs[1], mine[1], theirs[0])) continue;
    TakeHit(o);
    // In play the flag is always set: one hit a frame at most.
    if (hitsLeft <= 0 || enteredPlay != 0) break;
  }
}

void CEnemyPlayer::TakeHit(CEnemyGlobal* object) {
  const CEnemyGlobal* root = GetRootOwner(object);
  const int32_t harm = root->hitFlags.playerHarm;
  if ((harm != kHarmAttack && harm != kHarmBody) || root->life <= 0) return;
  --hitsLeft;
  hitFlash = 1;
  invincibility = kHitInvincibility;
  enteredPlay = 1;
  if (hitsLeft <= 0) {
    state = kPlayerDeath;
    gHitStop = kDeathHitStop;
  } else {
    AbsorbHit();
  }
  workInt[kPlayerFrame] = 0;
  workInt[kPlayerDeathStep] = 0;
}

// A double ring, a ring of sparks, the damage sound and a cleared field.
void CEnemyPlayer::AbsorbHit() {
  const plat::Vector3 at = GetPosition();
  MakeAbsorbedHitRings(at);
  for (int i = 0; i < kHitSparks; ++i) {
    const float t = static_cast<float>(i) * 0.0625f;
    const float s = static_cast<float>(GameRand() % 7) / 10.0f + 0.3f;
    MakeHitSpark(this, at, {s * SinF(t * kPi), 0.0f, s * CosF(t * kPi)});
  }
  Sound(kSePlayerDamage);
  new CEnemyPlayerEnemybulletBunishCheck(kSphereWholeField, at.x, at.y, at.z);
}

// ---- death ----

void CEnemyPlayer::MoveDeath() {
  int32_t& step = workInt[kPlayerDeathStep];
  int32_t& frame = workInt[kPlayerFrame];
  switch (step) {
    case 0:
      frame = 0;
      step = 1;
      MakeDeathExplosions(*this);
      form = kFormFighter;
      velocityX = velocityY = velocityZ = 0.0f;
      modelBlock.scale = 0.0f;
      transformBlend = 0.0f;
      break;
    case 1:
      ++frame;
      if (frame == kDeathFrames) {
        gGameState->ships -= 1;
        if (gGameState->ships <= 0 && gReplayLog.playback == 0) {
          if (const auto open = GetPlayHooks().openContinueScreen) open();
        }
        frame = 0;
        step = 2;
      }
      break;
    case 2:
      // The continue screen, if any, has been decided by now.
      if (gGameState->ships > 0) {
        state = kPlayerRespawn;
      } else if (const auto gameOver = GetPlayHooks().showGameOver) {
        gameOver();
      }
      step = 3;
      break;
    default:
      break;
  }
}

// ---- the saber's target ----

CEnemyGlobal* FindSaberTarget(const CEnemyPlayer& player) {
  const plat::Vector3 me = player.GetPosition();
  float best = 1000.0f;
  CEnemyGlobal* found = nullptr;
  for (CEnemyGlobal* o : gObjectListA) {
    if (o->IsDead()) continue;
    CEnemyGlobal* root = GetRootOwner(o);
    if (root->hitFlags.shotHit != kHitTakesDamage || root->life <= 0 || root->saberTarget != 1) continue;
    if (!IsInPlayArea(root)) continue;
    // Measured to the listed part, not to the root.
    const plat::Vector3 at = o->GetPosition();
    const float d = zet::GetDistance({me.x, 0.0f, me.z}, {at.x, 0.0f, at.z});
    if (d < best) {
      best = d;
      found = root;
    }
  }
  return found;
}

// ---- access for the rest of the game ----

CEnemyPlayer* GetPlayerShip() { return dynamic_cast<CEnemyPlayer*>(gPlayer); }
