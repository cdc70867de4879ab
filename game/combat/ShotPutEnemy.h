#pragma once
// The shot emitter: an invisible child that an enemy hangs at an offset on
// one of its parts to fire from there. Kinds 0 to 4 fire while their owner
// raises its fire word (kWorkIntFireWord); kinds 5 to 7 fire by themselves on
// a timer until their parent raises its stop word (kWorkIntStopWord). Every
// kind aims by its parent's emitter aim angle (kWorkFloatEmitterAim), rides
// the parent and dies with it.
#include <cstdint>

#include "game/objects/EnemyRender.h"

enum ShotEmitterKind : int32_t {
  kEmitAimed = 0,      // a bullet every frame the owner fires
  kEmitFan = 1,        // three bullets a frame
  kEmitOrb = 2,        // a spinning orb at the ship
  kEmitLaser = 3,      // a straight laser
  kEmitBeam = 4,       // a beam: warns dim for a second, flares, holds, fades
  kEmitSpreadCw = 5,   // pairs of bullets, the spread turning one way ...
  kEmitSpreadCcw = 6,  // ... or the other
  kEmitTriple = 7,     // three needles every eighth frame
};

// Work data.
inline constexpr int kEmitterFrame = 0;       // int
inline constexpr int kEmitterState = 1;       // int: the beam's, 0 idle, 1 firing, 2 spent
inline constexpr int kEmitterBeamLength = 2;  // int: the beam's segment count
inline constexpr int kEmitterBeamBright = 2;  // float

class CEneyShotPutEnemy : public CEnemyRender3D {
 public:
  // Hung on `parent` (which is also its owner) at the offset in the
  // parent's frame. The speed is that of the bullets, orbs and lasers; the
  // angle offsets the aim of kinds 5 to 7.
  CEneyShotPutEnemy(CEnemyGlobal* parent, int32_t kind, float offsetX, float offsetY, float offsetZ, float speed,
                    float angle);

  void Move() override;

  int32_t kind;
  float angle;  // half-turns
  float speed;
  plat::Vector3 offset;

 private:
  void FireBeam(float aim);
  void FireSpread(float aim);
  void FireTriple(float aim);
  bool OnThePlayPlane() const;
};
