#pragma once
// The death spawner of the game: what a dying object leaves behind, made of
// the real combat objects (explosions, gauge items, enemy bullets, common
// effects).
#include "game/objects/DeathSpawns.h"

class CombatDeathSpawns : public DeathSpawns {
 public:
  void Explosion(int32_t kind, const CEnemyRender3D& dying) override;
  void GaugeItem(plat::Vector3 position, float velocityX, float velocityZ) override;
  void EnemyBullet(int32_t kind, plat::Vector3 position, float heading, float speed) override;
  void CommonEffect(int32_t kind, CEnemyGlobal* parent, plat::Vector3 position, int32_t parameter) override;
};

// The one the game puts in place while it runs (CzetUserApplication).
DeathSpawns& GetCombatDeathSpawns();
