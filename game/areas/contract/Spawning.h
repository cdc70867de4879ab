#pragma once
// Spawning and bullets: the enemy map with its factory interface; the enemy bullets (FireBullet), lasers, homing
// lasers, beams, missiles, shot emitters, weapon pods, special attacks, items, hit-box children (CEnemyDamageObject)
// and the paths that lasers and flights follow.
//
// Each enemy and boss file offers one make function that `new`s its object
// (which enters the object lists itself; the object pass deletes it once
// KillObject has marked it; nobody else deletes it). The area's factory
// (game/areas/common/FactoryTable.h) calls the make functions for the enemy
// map's ids; the stage controller calls them at its frames.
//
// One of the area contract's topic headers (Objects.h says how they are used).
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/EnemyWeapons.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/combat/ShotPutEnemy.h"
#include "game/combat/SpAttack.h"
#include "game/combat/TrailPath.h"
#include "game/scenes/EnemyMap.h"
