#pragma once
// The game-object base. Everything that exists in play derives from it
// through one of the drawable bases; its 30 virtual operations stay in this
// order (the 31st, last, serves only the tests' state hash), and the object
// data keep the order other code relies on (the work floats and ints are
// addressed by index).
//
// Objects are made with new; the constructor appends them to object list A
// (layer 0) or B (layer 1). Their creator never deletes them: KillObject
// marks them and the object pass deletes them at the end of the frame.
#include <cstdint>

#include "game/objects/ObjectLink.h"
#include "game/system/EnemyBase.h"
#include "game/system/HitListFwd.h"
#include "platform/gfx/d3d/D3dxMath.h"

class ObjectRefBase;

// The shot-hit and blast-hit words: what a family of player weapons does to
// the object.
enum HitFlagValue : int32_t {
  kHitNone = 0,
  kHitTakesDamage = 256,
  kHitBlocks = 512,  // touched (sparks, stops, bursts) but never damaged
};

// The player-harm group: what touching the object does to the ship.
enum PlayerHarmGroup : int32_t {
  kHarmNone = 0,
  kHarmAttack = 1,  // an enemy attack
  kHarmBody = 2,    // an enemy body
};

// Work words of an enemy that its shot emitters read.
inline constexpr int kWorkIntFireWord = 16;      // non-zero while the owner wants its emitters to fire
inline constexpr int kWorkIntStopWord = 10;      // non-zero ends the emitters that fire on their own timer
inline constexpr int kWorkFloatEmitterAim = 16;  // the emitters' aim angle, half-turns

// The state an object keeps in typed members of its own class (counts,
// phases, timers, flags, a kind it rewrites) rather than in the common
// record, as 32-bit words: the tests' running state hash folds them with
// the record (tests/harness/StateDigest.h). Nothing in the game reads them.
class OwnStateWords {
 public:
  static constexpr int kCapacity = 24;
  void Add(int32_t value) { Put(static_cast<uint32_t>(value)); }
  void Add(bool value) { Put(value ? 1u : 0u); }
  // Out of line: the bit cast's header would weigh on every object source.
  void Add(float value);
  void Add(const plat::Vector3& value) {
    Add(value.x);
    Add(value.y);
    Add(value.z);
  }
  // Past kCapacity the words are counted but not kept: the hash refuses them.
  int Count() const { return count_; }
  const uint32_t* Words() const { return words_; }
  // For the next object: the hash takes every object's through one.
  void Clear() { count_ = 0; }

 private:
  void Put(uint32_t word) {
    if (count_ < kCapacity) words_[count_] = word;
    ++count_;
  }
  uint32_t words_[kCapacity] = {};
  int count_ = 0;
};

// Which weapons and harm groups an object answers to; all four 0 keeps it
// out of the target list.
struct HitFlags {
  int32_t shotHit = 0;
  int32_t blastHit = 0;
  int32_t third = 0;
  int32_t playerHarm = 0;
  bool Any() const { return shotHit != 0 || blastHit != 0 || third != 0 || playerHarm != 0; }
};

class CEnemyGlobal : public CEnemyBase {
 public:
  explicit CEnemyGlobal(uint8_t layer);
  ~CEnemyGlobal() override;

  virtual void CollideWithTargets(HitListEntry& entry, HitList& targets);
  virtual void CollideAmongTargets(HitListEntry& entry, HitList& targets);
  virtual void DeleteSelf();
  virtual void ApplyVelocity() = 0;
  virtual void Move() = 0;
  virtual void CheckOffScreen() = 0;
  virtual float GetX() const;
  virtual float GetY() const;
  virtual float GetZ() const;
  virtual plat::Vector3 GetPosition() const;
  virtual float GetRotationX() const;
  virtual float GetRotationY() const;
  virtual float GetRotationZ() const;
  virtual float GetPitch() const;
  virtual float GetYaw() const;
  virtual float GetRoll() const;
  virtual void SetPitch(float pitch);
  virtual void SetYaw(float yaw);
  virtual void SetRoll(float roll);
  virtual float GetScale() const;
  virtual plat::Matrix GetWorldMatrix() const;
  virtual void CheckDeath();
  virtual void PrepareBillboard();
  virtual void ApplyParentTransform();
  virtual void Draw() = 0;
  virtual void DrawCollisionBox();
  virtual void InheritHitFlash();
  // Adds the object's own typed state (OwnStateWords); most keep none.
  virtual void AddOwnState(OwnStateWords& /*words*/) const {}

  bool IsDead() const { return dead != 0; }
  // The sound-effect slot, panned to where the object is.
  void Sound(int32_t slot) const;

  uint8_t layer;           // 0 list A, 1 list B; fixed at construction
  uint8_t listChoice = 1;  // 0 hitter list, 1 target list
  int32_t updateMode = 2;  // 0 never moves, 1 only while owner or parent exists, 2 free
  ObjectLink ownerLink;
  ObjectLink parentLink;
  float workFloat[32] = {};
  int32_t workInt[32] = {};  // 0 the frame counter, 1 the state, by convention
  float angularVelocityX = 0.0f, angularVelocityY = 0.0f, angularVelocityZ = 0.0f;  // rotation X, Y, Z
  float velocityX = 0.0f, velocityY = 0.0f, velocityZ = 0.0f;
  float yawVelocity = 0.0f, pitchVelocity = 0.0f, rollVelocity = 0.0f;
  float velocity2DX = 0.0f, velocity2DY = 0.0f;
  int32_t life = 1;
  int32_t armour = 0;
  int32_t attackPower = 0;
  int32_t points = 0;
  int32_t beamStop = 0;   // 1 = enemy beams end at this object
  int32_t glowLevel = 0;  // 0 off, 1-4 glow sizes
  uint8_t collideAmong = 0;
  uint8_t bladeHit = 0;  // cleared for list A at the start of every pass
  uint8_t rifleHit = 0;
  uint8_t dead = 0;
  int32_t hitMark = 0;  // once-per-attack mark of the player's weapons
  float halfExtentX = 0.0f, halfExtentY = 0.7f, halfExtentZ = 0.0f;
  HitFlags hitFlags;
  int32_t hitFlash = 0;  // 1 draws the object flashed this frame
  // Picks what a dying 3D object spawns; elsewhere also called its explosion kind.
  int32_t destructionClass = 0;  // a DestructionClass
  uint8_t homingTarget = 0;
  uint8_t saberTarget = 0;
  uint8_t bladeStop = 0;
  uint8_t runDuringHitStop = 0;
  uint8_t runWhilePaused = 0;
  int32_t clearWord = 0;
  uint8_t chainByte = 1;
  uint8_t wideClear = 0;

 private:
  friend class ObjectRefBase;
  ObjectRefBase* refs_ = nullptr;  // weak references to this object
};
