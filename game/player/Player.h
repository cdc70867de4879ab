#pragma once
// The player's ship. One invisible object, pointed to by gPlayer, reads the
// frame's input word (the pad or the replay record), moves the ship, turns
// it between the fighter and the armoured form ("armer"), fires the form's
// weapons, takes hits, plays the death sequence and flies the next ship in.
// What shows is its tree of CEnemyPlayerParts, which read the form, blend,
// bank and swing fields below.
//
// What the rest of the game reads of it is its face (ShipFace.h); the
// front end and the tests reach the whole ship through GetPlayerShip() (null
// when there is none), never by casting gPlayer.
#include <cstdint>

#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectRef.h"
#include "game/objects/ShipFace.h"

// Work words of the ship.
inline constexpr int kPlayerFrame = 0;  // frames of the current entry, death step or form
inline constexpr int kPlayerDeathStep = 1;
inline constexpr int kPlayerShotCooldown = 21;
inline constexpr int kPlayerSpecialCooldown = 22;
inline constexpr int kPlayerSwingPhase = 23;  // PlayerSwingPhase
inline constexpr int kPlayerSwingFrame = 24;

enum PlayerSwingPhase : int32_t {
  kSwingReady = 0,
  kSwingSwinging = 1,
  kSwingFinished = 2,
};

// The field the ship may move in; it stops on these lines.
inline constexpr float kPlayerFieldX = 9.5f;
inline constexpr float kPlayerFieldZ = 6.5f;

inline constexpr int32_t kNewShipGauge = 20000;
inline constexpr int32_t kChainCountMax = 18;

// The three actions the key mapping puts on the pad's buttons, as held
// states (not presses).
struct ActionButtons {
  bool fighter = false;
  bool armer = false;
  bool special = false;
  bool operator==(const ActionButtons&) const = default;
};
// FIGHTER, ARMER and SP_ATK from their KEY_MAPPING buttons; both form
// buttons together are the special when SP_SYNC is 0. A key value outside
// 0-8 never counts as held.
ActionButtons DecodeActionButtons(int32_t inputWord);

class CEnemyPlayer : public CEnemyRender3D, public ShipFace {
 public:
  // Builds the ship and its part tree, sets gPlayer and starts a new game:
  // 3 ships, score 0.
  CEnemyPlayer();
  ~CEnemyPlayer() override;

  void CollideWithTargets(HitListEntry& entry, HitList& targets) override;
  void Move() override;

  void ResetForNewGame();
  // Into play: state 3, motion and angles 0, 180 frames of invincibility.
  // The entry flight ends with it, and the first area's launch calls it.
  void BeginPlay();
  // x + dx within +-9.5 and z + dz within +-6.5, ends included.
  bool CanShiftBy(float dx, float dz) const;
  // A harmful touch of the object (its root owner decides): the first of a
  // ship's two hits is absorbed, the second starts the death sequence.
  void TakeHit(CEnemyGlobal* object);

  // Gauge, chain, multiplier (PlayerGauge.cpp); adding to the gauge is the
  // face's (ShipFace::AddGauge).
  // Every frame of play: grows by the difficulty unless the special is held.
  void UpdateGauge(int32_t inputWord);
  // A chain kill: returns the bonus step 0-8.
  int32_t AddChain();
  // Every frame in every state: the chain breaks and the multiplier decays.
  void UpdateChain();

  // Parts of the frame, in the order Move runs them.
  void SetUpRespawn();
  void MoveEntry();
  void MovePlay();
  void MoveDeath();
  void SetVelocityFromInput(int32_t inputWord);
  void ClampToField();
  void TurnTowardsAim();

  // The form routines by rules type (PlayerForms.cpp).
  void MoveFighterShotLaser(int32_t inputWord);
  void MoveFighterShotRifle(int32_t inputWord);
  void MoveArmerSaberRifle(int32_t inputWord);
  void MoveArmerSaberMissile(int32_t inputWord);
  void TransformToArmer();
  void TransformToFighter();
  void UpdateBusterRifle(bool held);

  float transformBlend = 0.0f;  // 0 fighter pose, 1 armer pose
  float bank = 0.0f;            // -1 to 1 steering; up to +-3.4444 in a roll
  float pitchLean = 0.0f;       // -1 to 1, armer only
  float swingProgress = 0.0f;   // saber swing, also the rifle's charge glow
  int32_t swingKind = 0;        // 0 none, 1 to 3 the combo's swing
  float aimAngle = 0.0f;        // half-turns; the yaw follows it
  int32_t rifleLevel = 0;       // 0 to 8
  int32_t enteredPlay = 0;
  int32_t invincibility = 0;  // frames
  int32_t powerLevel = 0;     // gauge / 10000
  int32_t liveNormalShots = 0;
  int32_t shotWaveRow = 0;  // 0 to 15, one step per volley
  int32_t launcherIndex = 0;
  int32_t comboCount = 0;
  int32_t comboWindow = 0;
  int32_t rollState = 0;  // -1 or 1 while rolling
  int32_t flickWindow = 0;
  int32_t flickDirection = 0;  // a direction bit
  int32_t chainCount = 0;
  int32_t chainTimer = 0;
  uint8_t hitThisFrame = 0;  // set by the weapons that hold the multiplier up
  ObjectRef<> lastSaberTarget;

 private:
  void FireVolley();
  void StepInvincibility();
  void StepBankAndRoll(int32_t inputWord);
  void StepArmerLean(int32_t inputWord);
  void StepSaber(int32_t inputWord, bool aimByStick);
  void CountDownCooldowns();
  void AbsorbHit();
};

// Every frame in every state, after the chain: one extra ship per frame for
// each score threshold passed, at most six a game.
void CheckExtend();

// The ORIGINAL armer's saber target: the root of the nearest object (in
// x-z) whose root takes shot damage, lives, is a saber target and is in the
// play area; null when none.
CEnemyGlobal* FindSaberTarget(const CEnemyPlayer& player);

// The ship when gPlayer is one, else null.
CEnemyPlayer* GetPlayerShip();
