#pragma once
// What every player weapon's hit routine shares: the damage a hit does to
// the enemy that actually loses life (the root owner of the part that was
// touched), the two ways a kill scores (the chain and the multiplier), and
// the nearest-target search of the homing weapons.
#include <cstdint>

#include "game/system/HitList.h"

class CEnemyGlobal;

// The weapon's box and the target's overlap, strictly on every axis.
bool HitBoxesOverlap(const HitListEntry& weapon, const HitListEntry& target);

// Attack power of the weapon minus the root's armour, taken from its life
// when above 0 (a hit never heals); the root is drawn flashed this frame
// either way.
void ApplyWeaponDamage(const CEnemyGlobal& weapon, CEnemyGlobal& root);

// The shot, the laser and the missile burst hold the multiplier up for the
// frame whenever they reach a living enemy, blockers included.
void MarkPlayerHitThisFrame();

// A kill by a chain weapon (normal shot, homing laser, the APPENDIX rifle):
// the root's points, and for a chain enemy the ship's chain step, its bonus,
// a pop-up at the touched part and the voice.
void ScoreChainKill(const CEnemyGlobal& root, const CEnemyGlobal& touched);

// A kill by a multiplier weapon (missile burst, saber, the ORIGINAL rifle):
// the root's points times the whole multiplier (2 to 16) with a pop-up at
// the root. An enemy worth 0 points scores nothing and shows nothing.
// Returns the multiplier used, 0 when nothing was scored.
int32_t ScoreMultiplierKill(const CEnemyGlobal& root);

// The root of the nearest enemy a homing weapon may lock on: a living root
// that takes shot damage (256 exactly), is a homing target and lies in the
// play area. Nearest by x alone, measured to the part, not the root; the
// first in list order wins a tie, and nothing 1000 or more away is chosen.
// Null when there is none.
CEnemyGlobal* FindNearestEnemy(const CEnemyGlobal& searcher);
