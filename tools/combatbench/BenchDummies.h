#pragma once
// Stand-ins for the enemies of the areas, to test and show the combat and
// player work before any area has its own: a dummy enemy whose every word
// that the weapons and the ship read can be set, and three kinds built on
// it: a turret that fires on a timer, an owner for shot emitters that drives
// their fire, aim and stop words, and the presets of a reflector (stops
// enemy beams) and a rammer (hurts the ship by touch).
#include <cstdint>
#include <functional>

#include "game/objects/DestructionClass.h"
#include "game/objects/EnemyGlobal.h"
#include "game/objects/EnemyRender.h"
#include "platform/gfx/d3d/D3dxMath.h"

enum class DummyMotion : int32_t {
  kStill = 0,
  kSway = 1,  // side to side across its start point
  kRam = 2,   // at the player; back in at the top once past the bottom edge
};

struct DummySpec {
  plat::Vector3 position{0.0f, 0.0f, 6.0f};
  DummyMotion motion = DummyMotion::kStill;
  float speed = 0.1f;   // of the sway and the ram, per frame
  int32_t model = 202;  // an enemy model of area 1's resources
  float scale = 1.0f;
  float halfExtent = 1.0f;  // x and z; y keeps the object default
  int32_t life = 10;
  int32_t armour = 0;
  int32_t points = 100;
  uint8_t chainByte = 1;
  int32_t shotHit = kHitTakesDamage;
  int32_t blastHit = kHitTakesDamage;
  int32_t harmGroup = kHarmBody;
  uint8_t homingTarget = 1;
  uint8_t saberTarget = 1;
  uint8_t bladeStop = 0;
  int32_t beamStop = 0;
  int32_t destructionClass = kDestroyExplosion1;
};

// Stops enemy beams (beam-stop word 1) and blocks the player's shots.
DummySpec ReflectorSpec(plat::Vector3 position);
// Flies at the ship and hurts it by touch (player-harm group 2).
DummySpec RammerSpec(plat::Vector3 position);

class CBenchDummy : public CEnemyRender3D {
 public:
  explicit CBenchDummy(const DummySpec& setup);
  void Move() override;

  int32_t Frame() const { return workInt[0]; }

  DummySpec setup;
};

// Fires every `interval` frames (the first time on its first frame). The
// pattern is the fire hook's; without one it fires one bullet of the kind at
// the ship through the death spawns' enemy bullet, which leaves a marker
// until the enemy bullets exist.
class CBenchTurret : public CBenchDummy {
 public:
  using FireHook = std::function<void(CBenchTurret&)>;

  CBenchTurret(const DummySpec& setup, int32_t bulletKind, float bulletSpeed, int32_t interval,
               FireHook fire = nullptr);
  void Move() override;

  // Heading from the turret to the ship (to the field's centre without a
  // ship), in half-turns.
  float AimAtPlayer() const;

  int32_t bulletKind;
  float bulletSpeed;
  int32_t interval;
  int32_t shots = 0;
  FireHook fire;
};

// How an emitter owner drives the words its shot emitters read.
struct OwnerScript {
  int32_t fireFrames = 30;   // fire word 1 for this many frames ...
  int32_t pauseFrames = 30;  // ... then 0 for this many, over and over
  bool aimAtPlayer = true;   // else the aim starts at `aim` and turns by `aimTurn` a frame
  float aim = 0.0f;          // half-turns
  float aimTurn = 0.0f;
  int32_t stopAfter = -1;  // frame from which the stop word is 1; -1 never
};

class CBenchEmitterOwner : public CBenchDummy {
 public:
  CBenchEmitterOwner(const DummySpec& setup, const OwnerScript& script);
  void Move() override;

  int32_t FireWord() const { return workInt[kWorkIntFireWord]; }
  int32_t StopWord() const { return workInt[kWorkIntStopWord]; }
  float Aim() const { return workFloat[kWorkFloatEmitterAim]; }

  OwnerScript script;
};

// A turret's fire hook: a ring of `count` bullets of its kind and speed,
// evenly spread from heading 0.
CBenchTurret::FireHook RingFire(int32_t count);

// A dummy boss whose life runs down by one every `drainEvery` frames, for
// its life gauge to follow; at 0 it dies by its destruction class.
class CBenchBoss : public CBenchDummy {
 public:
  CBenchBoss(const DummySpec& setup, int32_t drainEvery);
  void Move() override;

  int32_t drainEvery;
};

// Draws the collision boxes of an object and of everything it owns, as
// outlines over the frame; goes with the object.
class CBenchBoxOutlines : public CEnemyRenderBB {
 public:
  explicit CBenchBoxOutlines(CEnemyGlobal* owner);
  void Move() override {}
  void Draw() override;
};
