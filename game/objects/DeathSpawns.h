#pragma once
// What a dying 3D object leaves behind (explosions, gauge items, return
// bullets, effects) goes through this one interface, so the object model
// does not depend on the combat objects. The installed spawner makes the
// real objects; the default one only leaves a short-lived marker where the
// object died.
#include <cstdint>

#include "platform/gfx/d3d/D3dxMath.h"

class CEnemyGlobal;
class CEnemyRender3D;

class DeathSpawns {
 public:
  virtual ~DeathSpawns() = default;
  // An explosion of the kind at the dying object's position with its
  // velocity (kinds 13 to 17 also take its rotation).
  virtual void Explosion(int32_t kind, const CEnemyRender3D& dying);
  // A gauge item (item kind 0) with the given x and z velocity.
  virtual void GaugeItem(plat::Vector3 position, float velocityX, float velocityZ);
  // An enemy bullet of the kind from the bullet pool; heading in half-turns.
  virtual void EnemyBullet(int32_t kind, plat::Vector3 position, float heading, float speed);
  // A common effect of the kind placed in the parent, without velocity.
  virtual void CommonEffect(int32_t kind, CEnemyGlobal* parent, plat::Vector3 position, int32_t parameter);
};

DeathSpawns& GetDeathSpawns();
// Null puts the default back. Returns the previous spawner.
DeathSpawns* SetDeathSpawns(DeathSpawns* spawns);
// True while the default is in place.
bool DefaultDeathSpawnsInPlace();
