/*
 * Forwards explosions to the death spawns, dropping their velocity; making an effect holder does
 * nothing.
 */
#include "game/combat/PendingEffects.h"

#include "game/objects/DeathSpawns.h"

void MakeExplosion(int32_t kind, const CEnemyRender3D& at, plat::Vector3) { GetDeathSpawns().Explosion(kind, at); }

void MakeEffectHolder(CEnemyGlobal*, int32_t, plat::Vector3, plat::Vector3, float, int32_t, plat::Vector3) {}
