#pragma once
// The death spawner of the game: what a dying object leaves behind, made of
// the combat objects that exist (enemy bullets, common effects). Explosions
// and items keep the object model's stand-in marker until they arrive.
#include "game/objects/DeathSpawns.h"

class CombatDeathSpawns : public DeathSpawns {
 public:
  void EnemyBullet(int32_t kind, plat::Vector3 position, float heading, float speed) override;
  void CommonEffect(int32_t kind, CEnemyGlobal* parent, plat::Vector3 position, int32_t parameter) override;
};

// The one the game puts in place while it runs (CzetUserApplication).
DeathSpawns& GetCombatDeathSpawns();
