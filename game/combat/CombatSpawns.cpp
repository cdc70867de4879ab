#include "game/combat/CombatSpawns.h"

#include "game/combat/EnemyEffectCommon.h"
#include "game/combat/NormalAttack.h"

void CombatDeathSpawns::EnemyBullet(int32_t kind, plat::Vector3 position, float heading, float speed) {
  // Null when the bullet pool is out of memory: that bullet is not fired.
  static_cast<void>(new CENormalAttack(kind, position.x, position.z, heading, speed));
}

void CombatDeathSpawns::CommonEffect(int32_t kind, CEnemyGlobal* parent, plat::Vector3 position, int32_t parameter) {
  new CEnemyEffectCommon(parent, kind, position.x, position.y, position.z, 0.0f, 0.0f, 0.0f, parameter, 0.0f);
}

DeathSpawns& GetCombatDeathSpawns() {
  static CombatDeathSpawns spawns;
  return spawns;
}
