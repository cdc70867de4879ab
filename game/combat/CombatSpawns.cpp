#include "game/combat/CombatSpawns.h"

#include "game/combat/EnemyItem.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/EnemyRender.h"

void CombatDeathSpawns::Explosion(int32_t kind, const CEnemyRender3D& dying) { Explode(kind, dying); }

void CombatDeathSpawns::GaugeItem(plat::Vector3 position, float velocityX, float velocityZ) {
  new CEnemyItem(kItemGauge, position.x, position.y, position.z, velocityX, velocityZ);
}

void CombatDeathSpawns::EnemyBullet(int32_t kind, plat::Vector3 position, float heading, float speed) {
  FireBullet(kind, position, heading, speed);
}

void CombatDeathSpawns::CommonEffect(int32_t kind, CEnemyGlobal* parent, plat::Vector3 position, int32_t parameter) {
  new CEnemyEffectCommon(parent, kind, position.x, position.y, position.z, 0.0f, 0.0f, 0.0f, parameter, 0.0f);
}

DeathSpawns& GetCombatDeathSpawns() {
  static CombatDeathSpawns spawns;
  return spawns;
}
